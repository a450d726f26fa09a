/*
 * Answers each life-cycle message by writing a line formatted with the controller, and is
 * registered with the bridge under the class name that the storyboard holds.
 */
#include "InterfaceController.h"

#include "Bridge/Registration.h"
#include "MessageTexts.h"
#include "System/Console.h"

namespace quorvalen::WatchOSExtension {

static const Bridge::Registration<InterfaceController> registration{"InterfaceController"};

InterfaceController::InterfaceController(Foundation::NativeHandle handle)
    : WKInterfaceController(handle) {}

void InterfaceController::Awake(Foundation::NSObject* context) {
  // Awake is the one handler here that also passes its message on to WatchKit.
  WKInterfaceController::Awake(context);
  System::Console::WriteLine(kAwakeText, this);
}

void InterfaceController::WillActivate() { System::Console::WriteLine(kWillActivateText, this); }

void InterfaceController::DidDeactivate() { System::Console::WriteLine(kDidDeactivateText, this); }

void InterfaceController::ReleaseDesignerOutlets() {}

}  // namespace quorvalen::WatchOSExtension
