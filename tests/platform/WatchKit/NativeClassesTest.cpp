/*
 * Checks that the accessors for two WatchKit controller classes and one protocol return what the
 * Objective-C runtime holds under those names. The class tests walk one table, first comparing
 * names and superclasses, then sending init to a fresh instance of each class. The protocol tests
 * compare a class that adopts the protocol with NSObject, which does not.
 */
#include "WatchKit/NativeClasses.h"

#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <string>

#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

using Foundation::NSObjectClass;
using Foundation::Send;
using WatchKit::WKExtensionDelegateProtocol;
using WatchKit::WKInterfaceControllerClass;
using WatchKit::WKUserNotificationInterfaceControllerClass;

// Holds the accessors rather than their results, so no class is looked up while the table is
// initialized.
struct ControllerClass {
  const char* name;
  Class (*cls)();
  Class (*superclass)();
};

const ControllerClass kControllerClasses[] = {
    {"WKInterfaceController", WKInterfaceControllerClass, NSObjectClass},
    {"WKUserNotificationInterfaceController", WKUserNotificationInterfaceControllerClass,
     WKInterfaceControllerClass},
};

TEST(WatchKitNativeClasses, AreRegisteredByNameUnderTheirSuperclasses) {
  for (const ControllerClass& c : kControllerClasses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(objc_getClass(c.name), c.cls());
    EXPECT_EQ(class_getSuperclass(c.cls()), c.superclass());
  }
}

TEST(WatchKitNativeClasses, WatchKitsOwnInitReturnsTheReceiver) {
  for (const ControllerClass& c : kControllerClasses) {
    SCOPED_TRACE(c.name);
    id allocated = Alloc(c.cls());
    // An Objective-C init may return another object than its receiver. Here it must not, and the
    // Release below relies on that by using the allocated pointer.
    EXPECT_EQ(Send<id>(allocated, sel_registerName("init")), allocated);
    Release(allocated);
  }
}

TEST(WKExtensionDelegateProtocol, IsKnownByItsName) {
  EXPECT_STREQ(protocol_getName(WKExtensionDelegateProtocol()), "WKExtensionDelegate");
}

TEST(WKExtensionDelegateProtocol, AClassThatAdoptsItConformsAndNSObjectDoesNot) {
  // Static, so that running the test again in one process reuses the class: the runtime takes a
  // class name only once.
  static const Class adopter = MakeNativeClass("NativeClassesTest_Delegate", NSObjectClass(), {},
                                               WKExtensionDelegateProtocol());
  const struct {
    const char* what;
    Class cls;
    BOOL conforms;
  } cases[] = {
      {"NSObject", NSObjectClass(), NO},
      {"an adopter", adopter, YES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Asked in two ways: the runtime function looks at the class alone, while the
    // conformsToProtocol: message also considers superclasses.
    EXPECT_EQ(class_conformsToProtocol(c.cls, WKExtensionDelegateProtocol()), c.conforms);
    id object = New(c.cls);
    EXPECT_EQ(
        Send<BOOL>(object, sel_registerName("conformsToProtocol:"), WKExtensionDelegateProtocol()),
        c.conforms);
    Release(object);
  }
}

}  // namespace
}  // namespace testing_support
