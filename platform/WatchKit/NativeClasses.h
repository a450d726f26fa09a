// WatchKit's native classes and protocol, registered with the runtime on first
// use. Thread-safe.
#pragma once

#include <objc/objc.h>

namespace WatchKit {

// An NSObject. WatchKit's own -init, -awakeWithContext:, -willActivate and
// -didDeactivate show nothing: the watch's screen is not part of this world.
Class WKInterfaceControllerClass();

// A WKInterfaceController, with WatchKit's own -init.
Class WKUserNotificationInterfaceControllerClass();

// The extension-delegate protocol. All its messages are optional, so it lists none.
Protocol* WKExtensionDelegateProtocol();

}  // namespace WatchKit
