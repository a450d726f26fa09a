// The texts of the lines the controllers write, each formatted with the
// controller that writes it.
#pragma once

#include <string_view>

namespace quorvalen::WatchOSExtension {

inline constexpr std::string_view kAwakeText = "{0} awoke";
inline constexpr std::string_view kWillActivateText = "{0} will activate";
inline constexpr std::string_view kDidDeactivateText = "{0} did deactivate";

}  // namespace quorvalen::WatchOSExtension
