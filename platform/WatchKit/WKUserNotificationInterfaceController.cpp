/*
 * Passes the native handle up to the interface controller's binding and names the native class
 * this binding stands for.
 */
#include "WatchKit/WKUserNotificationInterfaceController.h"

#include "WatchKit/NativeClasses.h"

namespace WatchKit {

WKUserNotificationInterfaceController::WKUserNotificationInterfaceController(
    Foundation::NativeHandle handle)
    : WKInterfaceController(handle) {}

Class WKUserNotificationInterfaceController::NativeClass() {
  return WKUserNotificationInterfaceControllerClass();
}

}  // namespace WatchKit
