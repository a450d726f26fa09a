// The line a controller writes, worked out in the test from its message text
// and the text form the controller showed.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// `text` formatted with `textForm` as argument 0, without the line feed.
std::string ExpectedLine(std::string_view text, const std::string& textForm);

}  // namespace testing_support
