// The managed binding of WatchKit's WKUserNotificationInterfaceController, the
// controller of a notification's interface.
#pragma once

#include "WatchKit/WKInterfaceController.h"

namespace WatchKit {

class WKUserNotificationInterfaceController : public WKInterfaceController {
 public:
  // Binds to the existing native object `handle`; allocates nothing.
  explicit WKUserNotificationInterfaceController(Foundation::NativeHandle handle);

  static Class NativeClass();

 protected:
  // Binds to the receiver of the `init` that is creating this object.
  WKUserNotificationInterfaceController() = default;
};

}  // namespace WatchKit
