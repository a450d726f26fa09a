/*
 * Follows the extension delegate's Objective-C class from alloc to its last release. Its own init
 * makes the C++ controller: before it no controller can be bound, and afterwards the same one is
 * found until the native object ends. The tests send messages as native code would, then look up
 * the controller and compare live counts taken before and after. Those counts belong to the whole
 * process, so only their differences mean anything, and each test releases the native object it
 * made.
 */
#include "ExtensionDelegate.h"

#include "Bridge/GCHandle.h"
#include "ExtensionTest.h"
#include "Foundation/NativeNSObject.h"
#include "WatchKit/NativeClasses.h"

namespace extension_tests {
namespace {

using quorvalen::WatchOSExtension::ExtensionDelegate;

constexpr const char* kClass = "quorvalen_WatchOSExtension_ExtensionDelegate";

class ExtensionDelegateTest : public ExtensionTest {};

TEST_F(ExtensionDelegateTest, ItConformsToTheProtocolYetAnswersNoneOfItsMessages) {
  Class cls = objc_getClass(kClass);
  EXPECT_TRUE(class_conformsToProtocol(cls, WatchKit::WKExtensionDelegateProtocol()));
  for (const char* message :
       {"applicationDidFinishLaunching", "applicationDidBecomeActive",
        "applicationWillResignActive", "applicationWillEnterForeground",
        "applicationDidEnterBackground", "handleBackgroundTasks:", "handleUserActivity:",
        "handleActivity:", "deviceOrientationDidChange", "handleRemoteNotification:"}) {
    // The lookup includes superclasses, so NSObject must not answer these messages either.
    EXPECT_FALSE(class_respondsToSelector(cls, Selector(message))) << message;
  }
}

TEST_F(ExtensionDelegateTest, TheFirstInitMakesOneControllerAndReturnsItsReceiver) {
  id native = Alloc(kClass);
  // Counted after alloc, so the difference below is what init alone adds.
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();
  id result = nil;
  EXPECT_EQ(OutputOf([&] { result = Send<id>(native, Selector("init")); }), "");

  EXPECT_EQ(result, native);
  const auto delegate = Controller(native);
  ASSERT_NE(delegate, nullptr);
  // The map hands out the base type; the cast shows that the object made is really the delegate.
  EXPECT_NE(dynamic_cast<ExtensionDelegate*>(delegate.get()), nullptr);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore + 1);
  Release(native);
}

TEST_F(ExtensionDelegateTest, ASecondInitMakesNothingAndGoesToNSObjectsInit) {
  id native = Send<id>(Alloc(kClass), Selector("init"));
  const auto delegate = Controller(native);
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();

  EXPECT_EQ(OutputOf([&] { EXPECT_EQ(Send<id>(native, Selector("init")), native); }), "");
  // The count alone would miss a controller swapped for a new one. The pointer held since the
  // first init settles it, since a live object's address cannot be reused.
  EXPECT_EQ(Controller(native), delegate);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore);
  Release(native);
}

// An allocated object that has not had init has no controller, and conformsToProtocol: cannot make
// one for it; the failure reaches the sender as a native exception.
TEST_F(ExtensionDelegateTest, ConformsToProtocolBeforeInitReportsThatItCannotBind) {
  id native = Alloc(kClass);
  const Raised raised = RaisedBy([&] {
    Send<BOOL>(native, Selector("conformsToProtocol:"), WatchKit::WKExtensionDelegateProtocol());
  });
  EXPECT_EQ(raised.output, "");
  EXPECT_EQ(raised.exception.Name(), "Bridge.RuntimeException");
  // Only the start of the reason is fixed; what follows "cannot bind" is left open.
  EXPECT_TRUE(raised.exception.Reason().starts_with("-[" + std::string(kClass) +
                                                    " conformsToProtocol:]: cannot bind"))
      << raised.exception.Reason();
  EXPECT_EQ(Controller(native), nullptr);

  // The failed attempt must leave no half-made binding: init still works, and the same question
  // now gets its answer.
  EXPECT_EQ(Send<id>(native, Selector("init")), native);
  EXPECT_TRUE(
      Send<BOOL>(native, Selector("conformsToProtocol:"), WatchKit::WKExtensionDelegateProtocol()));
  Release(native);
}

TEST_F(ExtensionDelegateTest, TheDelegateEndsWithItsLastNativeRelease) {
  const std::size_t nativeBefore = Foundation::LiveNativeObjects();
  const std::size_t managedBefore = Foundation::NSObject::LiveObjects();
  const std::size_t handlesBefore = Bridge::GCHandleTable::Shared().Live();
  // The release gives up the only reference. No shared pointer from Controller is held here, since
  // one would keep the C++ object alive and spoil the count.
  Release(Send<id>(Alloc(kClass), Selector("init")));
  EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), managedBefore);
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handlesBefore);
}

}  // namespace
}  // namespace extension_tests
