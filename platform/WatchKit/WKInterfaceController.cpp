/*
 * Forwards the life-cycle messages from the managed object to WatchKit's own native methods. Each
 * member hands its cached selector and the object's native handle to one helper, which sends the
 * message inside CallNative.
 */
#include "WatchKit/WKInterfaceController.h"

#include "Foundation/ObjCException.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"

namespace WatchKit {
namespace {

// The message to WatchKit's own implementation, past the extension's class.
template <class... Args>
void SendToWatchKit(Foundation::NativeHandle handle, const SEL& selector, Args... args) {
  Foundation::CallNative([&] {
    // The lookup starts at WatchKit's class. An ordinary send would find the extension's own
    // method first, whose handler may call back into this member and so recurse.
    Foundation::SendSuper(static_cast<id>(handle.pointer), WKInterfaceControllerClass(), selector,
                          args...);
  });
}

}  // namespace

WKInterfaceController::WKInterfaceController(Foundation::NativeHandle handle) : NSObject(handle) {}

void WKInterfaceController::Awake(Foundation::NSObject* context) {
  static const SEL awake = sel_registerName("awakeWithContext:");
  SendToWatchKit(Handle(), awake,
                 context != nullptr ? static_cast<id>(context->Handle().pointer) : nil);
}

void WKInterfaceController::WillActivate() {
  static const SEL willActivate = sel_registerName("willActivate");
  SendToWatchKit(Handle(), willActivate);
}

void WKInterfaceController::DidDeactivate() {
  static const SEL didDeactivate = sel_registerName("didDeactivate");
  SendToWatchKit(Handle(), didDeactivate);
}

Class WKInterfaceController::NativeClass() { return WKInterfaceControllerClass(); }

}  // namespace WatchKit
