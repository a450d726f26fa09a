/*
 * Writes a line when the notification's controller activates and when it deactivates, and passes
 * neither message on to WatchKit. It is registered under the storyboard's class name for it.
 */
#include "NotificationController.h"

#include "Bridge/Registration.h"
#include "MessageTexts.h"
#include "System/Console.h"

namespace quorvalen::WatchOSExtension {

static const Bridge::Registration<NotificationController> registration{"NotificationController"};

NotificationController::NotificationController(Foundation::NativeHandle handle)
    : WKUserNotificationInterfaceController(handle) {}

// Usable only while an init is under way, since the base takes its native object from that.
NotificationController::NotificationController() : WKUserNotificationInterfaceController() {}

void NotificationController::WillActivate() { System::Console::WriteLine(kWillActivateText, this); }

void NotificationController::DidDeactivate() {
  System::Console::WriteLine(kDidDeactivateText, this);
}

void NotificationController::ReleaseDesignerOutlets() {}

}  // namespace quorvalen::WatchOSExtension
