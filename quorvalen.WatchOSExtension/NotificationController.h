/*
 * A notification controller that overrides two handlers and inherits Awake; unlike the interface
 * controller, it can also be made without a handle.
 */
#pragma once

#include "WatchKit/WKUserNotificationInterfaceController.h"

namespace quorvalen::WatchOSExtension {

class NotificationController : public WatchKit::WKUserNotificationInterfaceController {
 public:
  explicit NotificationController(Foundation::NativeHandle handle);
  NotificationController();

  void WillActivate() override;
  void DidDeactivate() override;
  void ReleaseDesignerOutlets();
};

}  // namespace quorvalen::WatchOSExtension
