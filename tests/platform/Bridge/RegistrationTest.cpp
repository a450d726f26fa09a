/*
 * Checks the native classes that the bridge builds from managed C++ ones. The small classes below
 * differ in their constructors and handler overrides; the first test registers them and reads the
 * results back through the Objective-C runtime, comparing methods, ivars, protocols and superclass
 * with a table. The other tests cover a name that is already in use and the mapping from managed
 * names to Objective-C ones. Registered classes stay for the life of the process, so the tests go
 * through RegisterOnce and can run in any order.
 */
#include "Bridge/Registration.h"

#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Bridge/Registrar.h"
#include "Bridge/RuntimeException.h"
#include "Foundation/NativeNSObject.h"
#include "System/TypeName.h"
#include "WatchKit/NativeClasses.h"
#include "WatchKit/WKExtensionDelegate.h"
#include "WatchKit/WKInterfaceController.h"
#include "WatchKit/WKUserNotificationInterfaceController.h"
#include "platform/Bridge/RegisterOnce.h"

namespace testing_support {
namespace {

using Foundation::NativeHandle;

// The full case: a public default constructor is expected to give an init, and each of the three
// overrides its own message.
class EveryHandlerController : public WatchKit::WKInterfaceController {
 public:
  EveryHandlerController() = default;
  explicit EveryHandlerController(NativeHandle handle) : WKInterfaceController(handle) {}
  void Awake(Foundation::NSObject*) override {}
  void WillActivate() override {}
  void DidDeactivate() override {}
};

// Leaves Awake alone, so awakeWithContext: must be missing from the native class although the
// other two messages are there.
class NotificationLikeController : public WatchKit::WKUserNotificationInterfaceController {
 public:
  NotificationLikeController() = default;
  explicit NotificationLikeController(NativeHandle handle)
      : WKUserNotificationInterfaceController(handle) {}
  void WillActivate() override {}
  void DidDeactivate() override {}
};

// Awake and WillActivate are inherited from a class that declares them.
class DeactivateOnlyController : public EveryHandlerController {
 public:
  // With no default constructor there must be no init. The native superclass is still expected to
  // be WKInterfaceController's class, not one made for EveryHandlerController.
  explicit DeactivateOnlyController(NativeHandle handle) : EveryHandlerController(handle) {}
  void DidDeactivate() override {}
};

// Its default constructor exists but cannot be called from outside, which must count as having
// none: the table expects no init for it.
class ProtectedDefaultController : public WatchKit::WKInterfaceController {
 public:
  explicit ProtectedDefaultController(NativeHandle handle) : WKInterfaceController(handle) {}

 protected:
  ProtectedDefaultController() = default;
};

// The reverse of the controllers without init: a default constructor and no constructor from a
// handle. It is also the one case that must adopt a protocol.
class Delegate : public WatchKit::WKExtensionDelegate {
 public:
  Delegate() = default;
};

// Never registered: it comes second to a name that is taken.
class SecondComer : public WatchKit::WKInterfaceController {
 public:
  using WKInterfaceController::WKInterfaceController;
};

// The runtime lists just the methods that the class itself adds, not inherited ones, which is what
// lets the test tell an override from an inherited handler. The array belongs to the caller, so
// the names are copied into strings before it is freed. For an empty list the runtime returns
// null, which free accepts.
std::vector<std::string> OwnMethods(Class cls) {
  unsigned int count = 0;
  Method* methods = class_copyMethodList(cls, &count);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count; ++i) names.push_back(sel_getName(method_getName(methods[i])));
  std::free(methods);
  return names;
}

std::vector<std::string> OwnIvars(Class cls) {
  unsigned int count = 0;
  Ivar* ivars = class_copyIvarList(cls, &count);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count; ++i) names.push_back(ivar_getName(ivars[i]));
  std::free(ivars);
  return names;
}

std::vector<Protocol*> OwnProtocols(Class cls) {
  unsigned int count = 0;
  Protocol** protocols = class_copyProtocolList(cls, &count);
  // Copies the pointers out before the array is freed. With no protocols this is a null pointer
  // and a count of 0, a valid empty range.
  std::vector<Protocol*> adopted(protocols, protocols + count);
  std::free(protocols);
  return adopted;
}

// The exported methods, then the platform's bookkeeping ones.
std::vector<std::string> Methods(std::vector<std::string> exported) {
  // The order matters, because the result is compared as a vector with the runtime's list.
  // Methods({"didDeactivate"}) gives seven names with didDeactivate first; Methods({}) gives the
  // six below.
  exported.insert(exported.end(), {"release", "retain", "bridgeGetGCHandle",
                                   "bridgeSetGCHandle:", "conformsToProtocol:", ".cxx_destruct"});
  return exported;
}

TEST(Registrar, GivesEachClassTheShapeThatItsManagedClassDeclares) {
  const struct {
    const char* name;
    // A function rather than a class, so that registration happens inside the loop, under the
    // trace that names the case.
    Class (*registered)();
    Class (*superclass)();
    std::vector<std::string> methods;
    std::vector<Protocol*> protocols;
  } cases[] = {
      {"RegistrationTest_EveryHandler",
       [] { return RegisterOnce<EveryHandlerController>("RegistrationTest_EveryHandler"); },
       WatchKit::WKInterfaceControllerClass,
       Methods({"init", "awakeWithContext:", "willActivate", "didDeactivate"}),
       {}},
      {"RegistrationTest_NotificationLike",
       [] { return RegisterOnce<NotificationLikeController>("RegistrationTest_NotificationLike"); },
       WatchKit::WKUserNotificationInterfaceControllerClass,
       Methods({"init", "willActivate", "didDeactivate"}),
       {}},
      {"RegistrationTest_DeactivateOnly",
       [] { return RegisterOnce<DeactivateOnlyController>("RegistrationTest_DeactivateOnly"); },
       WatchKit::WKInterfaceControllerClass,
       Methods({"didDeactivate"}),
       {}},
      {"RegistrationTest_ProtectedDefault",
       [] { return RegisterOnce<ProtectedDefaultController>("RegistrationTest_ProtectedDefault"); },
       WatchKit::WKInterfaceControllerClass,
       Methods({}),
       {}},
      {"RegistrationTest_Delegate",
       [] { return RegisterOnce<Delegate>("RegistrationTest_Delegate"); },
       Foundation::NSObjectClass,
       Methods({"init"}),
       {WatchKit::WKExtensionDelegateProtocol()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Class cls = c.registered();
    // The runtime must find the very same class under the requested name, so a lookup by string
    // and the returned pointer agree.
    EXPECT_EQ(objc_getClass(c.name), cls);
    EXPECT_EQ(class_getSuperclass(cls), c.superclass());
    EXPECT_EQ(OwnMethods(cls), c.methods);
    // The one instance variable the bridge adds; an extra one, or a missing one, fails the
    // comparison.
    EXPECT_EQ(OwnIvars(cls), std::vector<std::string>{"__managedObjectGCHandle"});
    EXPECT_EQ(OwnProtocols(cls), c.protocols);
  }
}

TEST(Registrar, RefusesANameThatIsTaken) {
  // Returns the existing class if the test above has already run, and registers it otherwise, so
  // this test also works alone.
  const Class own = RegisterOnce<EveryHandlerController>("RegistrationTest_EveryHandler");
  // Covers both origins of a taken name: a class registered through the bridge, and native classes
  // that were there without it.
  for (const Class taken : {own, WatchKit::WKInterfaceControllerClass(),
                            static_cast<Class>(Foundation::NSObjectClass())}) {
    const std::string name = class_getName(taken);
    SCOPED_TRACE(name);
    try {
      Bridge::RegisterClass(Bridge::DescribeClass<SecondComer>(name));
      ADD_FAILURE() << "no exception";
    } catch (const Bridge::RuntimeException& refused) {
      EXPECT_EQ(refused.what(), "an Objective-C class named " + name + " is already registered");
    }
    // A refused registration must leave the name with its former owner.
    EXPECT_EQ(objc_getClass(name.c_str()), taken);
  }
}

// Dots are replaced one for one, without merging neighbours or trimming the end: "a..b." has three
// dots and becomes "a__b_". A name without dots comes back unchanged.
TEST(ObjectiveCName, TurnsEveryDotIntoAnUnderscore) {
  const struct {
    std::string fullName;
    std::string expected;
  } cases[] = {
      {"quorvalen.WatchOSExtension.ExtensionDelegate",
       "quorvalen_WatchOSExtension_ExtensionDelegate"},
      {System::FullTypeName<WatchKit::WKUserNotificationInterfaceController>(),
       "WatchKit_WKUserNotificationInterfaceController"},
      {"InterfaceController", "InterfaceController"},
      {"a..b.", "a__b_"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullName);
    EXPECT_EQ(Bridge::ObjectiveCName(c.fullName), c.expected);
  }
}

}  // namespace
}  // namespace testing_support
