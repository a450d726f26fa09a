// What WatchKit reads from the watch app's storyboard, which lies outside the
// extension: the Objective-C classes of the controllers it instantiates.
#pragma once

namespace WatchKit::WatchAppStoryboard {

inline constexpr const char* kInterfaceControllerClass = "InterfaceController";
inline constexpr const char* kNotificationControllerClass = "NotificationController";

}  // namespace WatchKit::WatchAppStoryboard
