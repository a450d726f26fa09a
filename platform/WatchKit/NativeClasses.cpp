/*
 * Builds WatchKit's controller classes and its delegate protocol through the Objective-C runtime.
 * Each is held in a function-local static, so the first call makes it and later calls return the
 * same one. A class is allocated, given its methods and then registered. The notification
 * controller asks for the interface controller's class as its superclass, which registers that one
 * first.
 */
#include "WatchKit/NativeClasses.h"

#include <objc/runtime.h>

#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"

namespace WatchKit {
namespace {

using Foundation::ToImp;

// Leaves the class unregistered, so that the caller can add more methods. The encoding "@@:" says
// that init returns an object and takes self and the selector.
Class Define(Class superclass, const char* name, IMP init) {
  Class cls = objc_allocateClassPair(superclass, name, 0);
  class_addMethod(cls, sel_registerName("init"), init, "@@:");
  return cls;
}

// Names the superclass outright: self may be of a subclass, and the superclass of its class could
// lead back to this same method.
id InterfaceControllerInit(id self, SEL cmd) {
  return Foundation::SendSuper<id>(self, Foundation::NSObjectClass(), cmd);
}

id NotificationControllerInit(id self, SEL cmd) {
  return Foundation::SendSuper<id>(self, WKInterfaceControllerClass(), cmd);
}

void AwakeWithContext(id, SEL, id) {}
void Lifecycle(id, SEL) {}

Class RegisterInterfaceController() {
  Class cls =
      Define(Foundation::NSObjectClass(), "WKInterfaceController", ToImp(InterfaceControllerInit));
  class_addMethod(cls, sel_registerName("awakeWithContext:"), ToImp(AwakeWithContext), "v@:@");
  class_addMethod(cls, sel_registerName("willActivate"), ToImp(Lifecycle), "v@:");
  class_addMethod(cls, sel_registerName("didDeactivate"), ToImp(Lifecycle), "v@:");
  objc_registerClassPair(cls);
  return cls;
}

Class RegisterNotificationController() {
  Class cls = Define(WKInterfaceControllerClass(), "WKUserNotificationInterfaceController",
                     ToImp(NotificationControllerInit));
  objc_registerClassPair(cls);
  return cls;
}

// The runtime has no call that makes a protocol; a protocol is an object of
// its Protocol class, known by the name it holds.
Protocol* MakeProtocol(const char* name) {
  Class protocolClass = objc_getClass("Protocol");
  id protocol = class_createInstance(protocolClass, 0);
  // The ivar takes the pointer and not a copy, so the name must outlive the protocol, as a string
  // literal does.
  Ivar nameIvar = class_getInstanceVariable(protocolClass, "protocol_name");
  *reinterpret_cast<const char**>(reinterpret_cast<char*>(protocol) + ivar_getOffset(nameIvar)) =
      name;
  return protocol;
}

}  // namespace

Class WKInterfaceControllerClass() {
  static const Class cls = RegisterInterfaceController();
  return cls;
}

Class WKUserNotificationInterfaceControllerClass() {
  static const Class cls = RegisterNotificationController();
  return cls;
}

Protocol* WKExtensionDelegateProtocol() {
  static Protocol* const protocol = MakeProtocol("WKExtensionDelegate");
  return protocol;
}

}  // namespace WatchKit
