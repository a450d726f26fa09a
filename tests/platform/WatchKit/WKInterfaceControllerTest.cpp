/*
 * Checks that the binding's Awake, WillActivate and DidDeactivate deliver their message to
 * WatchKit's own method even though the native object's class overrides it. The fixture swaps
 * those three methods of the WatchKit class for spies, makes one native object of the overriding
 * subclass, and puts the originals back at the end. Spies and overrides append to the same list,
 * so comparing the whole list shows where a message landed and that nothing else ran on the way.
 * The last test swaps in a method that throws, to follow an exception from native code back
 * through the binding.
 */
#include "WatchKit/WKInterfaceController.h"

#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Foundation/NSException.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCException.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

using Foundation::NativeHandle;
using Foundation::ToImp;
using WatchKit::WKInterfaceControllerClass;

// A message that reached a native implementation: WatchKit's own (through the
// spies below) or the native subclass's.
struct Reached {
  std::string where;
  std::string selector;
  id receiver;
  id context;
  friend bool operator==(const Reached&, const Reached&) = default;
};

// The functions below run as method implementations and get no pointer to the fixture, so they
// record here. The list outlives a test and has to be cleared before each case.
std::vector<Reached> reached;

void WatchKitAwake(id self, SEL cmd, id context) {
  reached.push_back({"WatchKit", sel_getName(cmd), self, context});
}

void WatchKitLifecycle(id self, SEL cmd) {
  reached.push_back({"WatchKit", sel_getName(cmd), self, nil});
}

void RaisingAwake(id, SEL, id) {
  throw Foundation::NSException("NSInternalInconsistencyException", "the interface is not loaded");
}

void SubclassAwake(id self, SEL cmd, id context) {
  reached.push_back({"subclass", sel_getName(cmd), self, context});
}

void SubclassLifecycle(id self, SEL cmd) {
  reached.push_back({"subclass", sel_getName(cmd), self, nil});
}

// The native class of an extension's controller answers the messages itself:
// the binding's members must pass them past it, to WatchKit's own.
Class ExtensionControllerClass() {
  // Class names are unique in the runtime, so the class is made on the first call and the same one
  // is handed to later tests.
  static const Class cls =
      MakeNativeClass("WKInterfaceControllerTest_Controller", WKInterfaceControllerClass(),
                      {{"awakeWithContext:", ToImp(SubclassAwake), "v@:@"},
                       {"willActivate", ToImp(SubclassLifecycle), "v@:"},
                       {"didDeactivate", ToImp(SubclassLifecycle), "v@:"}});
  return cls;
}

// Spies on WatchKit's own methods for the length of one test. The spies are
// installed before the test's first message to the classes, as the runtime's
// dispatch tables need.
class WKInterfaceControllerBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    reached.clear();
    for (Spy& spy : spies_) {
      // class_replaceMethod returns the implementation it displaces, which TearDown needs to undo
      // the swap.
      spy.original = class_replaceMethod(
          WKInterfaceControllerClass(), sel_registerName(spy.selector), spy.replacement, spy.types);
    }
    native_ = New(ExtensionControllerClass());
  }

  void TearDown() override {
    Release(native_);
    for (const Spy& spy : spies_) {
      // The swap changed a class that the whole process shares; left in place, the spies would
      // also take the messages of later tests.
      class_replaceMethod(WKInterfaceControllerClass(), sel_registerName(spy.selector),
                          spy.original, spy.types);
    }
  }

  struct Spy {
    const char* selector;
    IMP replacement;
    const char* types;
    // Null until SetUp has swapped the method.
    IMP original = nullptr;
  };
  // Each encoding must agree with the signature of its spy: v@:@ is a void method with receiver,
  // selector and one object argument, v@: the same without the argument.
  Spy spies_[3] = {
      {"awakeWithContext:", ToImp(WatchKitAwake), "v@:@"},
      {"willActivate", ToImp(WatchKitLifecycle), "v@:"},
      {"didDeactivate", ToImp(WatchKitLifecycle), "v@:"},
  };
  id native_ = nil;
};

TEST_F(WKInterfaceControllerBinding, AwakePassesTheContextsNativeObjectToWatchKitsOwn) {
  id contextNative = New(Foundation::NSObjectClass());
  // A wrapper must arrive as the very pointer it was built from, and a null C++ pointer as nil.
  const struct {
    const char* what;
    std::unique_ptr<Foundation::NSObject> context;
    id expected;
  } cases[] = {
      {"a context", std::make_unique<Foundation::NSObject>(NativeHandle{contextNative}),
       contextNative},
      {"no context", nullptr, nil},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the second case would compare two records with the one it expects.
    reached.clear();
    WatchKit::WKInterfaceController controller(NativeHandle{native_});
    controller.Awake(c.context.get());
    // Ordinary dispatch on the receiver would find the override first and leave a "subclass"
    // record here.
    EXPECT_EQ(reached,
              (std::vector<Reached>{{"WatchKit", "awakeWithContext:", native_, c.expected}}));
  }
  Release(contextNative);
}

TEST_F(WKInterfaceControllerBinding, WillActivateAndDidDeactivateReachWatchKitsOwn) {
  const struct {
    const char* selector;
    void (WatchKit::WKInterfaceController::*member)();
  } cases[] = {
      {"willActivate", &WatchKit::WKInterfaceController::WillActivate},
      {"didDeactivate", &WatchKit::WKInterfaceController::DidDeactivate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selector);
    reached.clear();
    WatchKit::WKInterfaceController controller(NativeHandle{native_});
    (controller.*c.member)();
    // The nil is what the lifecycle spy stores for a message that carries no context.
    EXPECT_EQ(reached, (std::vector<Reached>{{"WatchKit", c.selector, native_, nil}}));
  }
}

TEST_F(WKInterfaceControllerBinding, ANativeExceptionFromWatchKitsAwakeComesOutAsObjCException) {
  // This displaces the spy, not WatchKit's method: the original was saved in SetUp, so TearDown
  // still restores the right one.
  class_replaceMethod(WKInterfaceControllerClass(), sel_registerName("awakeWithContext:"),
                      ToImp(RaisingAwake), "v@:@");
  WatchKit::WKInterfaceController controller(NativeHandle{native_});
  try {
    controller.Awake(nullptr);
    // Reached only if Awake returns normally; without it, a swallowed exception would let the test
    // pass.
    ADD_FAILURE() << "no exception";
  } catch (const Foundation::ObjCException& raised) {
    EXPECT_EQ(raised.Native().Name(), "NSInternalInconsistencyException");
    EXPECT_EQ(raised.Native().Reason(), "the interface is not loaded");
  }
}

}  // namespace
}  // namespace testing_support
