/*
 * Sends Objective-C messages to instances of registered classes and checks what reaches the
 * managed side. A message to an object that has no managed partner yet must create and bind one,
 * through the default constructor for init and through the constructor from a handle for other
 * messages; later messages must use the same partner. Counters and lists at file level record
 * constructor runs, handler runs and calls to the superclass's init. They grow across tests, so
 * the tests compare differences or clear them first.
 */
#include "Bridge/Trampolines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Bridge/ObjectMap.h"
#include "Foundation/NSException.h"
#include "Foundation/NSObject.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "WatchKit/WKExtensionDelegate.h"
#include "WatchKit/WKInterfaceController.h"
#include "platform/Bridge/RecordingController.h"
#include "platform/Bridge/RegisterOnce.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

using Foundation::NativeHandle;
using Foundation::Send;
using Foundation::ToImp;

TEST(Trampolines, EachMessageRunsItsHandlerOnTheBoundObjectInTheOrderSent) {
  // RecordingController has no default constructor, so its managed object has to be built from the
  // native handle.
  id native = New(RecordingController::RegisteredClass());
  for (const char* selector :
       {"awakeWithContext:", "willActivate", "didDeactivate", "conformsToProtocol:", "willActivate",
        "willActivate", "didDeactivate"}) {
    SendAnswered(native, selector);
  }
  // Seven messages give six entries, since conformsToProtocol: is answered without running a
  // handler. The shared_ptr that BoundTo returns lives to the end of the statement, long enough
  // for HandlersRun.
  EXPECT_EQ(RecordingController::BoundTo(native)->HandlersRun(),
            (std::vector<std::string>{"Awake", "WillActivate", "DidDeactivate", "WillActivate",
                                      "WillActivate", "DidDeactivate"}));
  Release(native);
}

// -- init ------------------------------------------------------------------------

// The -init of InitCounted's native superclass answers another object than its
// receiver, so that a result can be traced to it.
std::vector<id> superclassInits;
id superclassInitAnswer = nil;

// Hands out the fixture's object without retaining it, so the fixture stays its sole owner and
// callers must not release the result.
id SuperclassInit(id self, SEL) {
  superclassInits.push_back(self);
  return superclassInitAnswer;
}

Class InitSpyClass() {
  // Static because a class name can be registered just once in a process.
  static const Class cls = MakeNativeClass("TrampolinesTest_InitSpy", Foundation::NSObjectClass(),
                                           {{"init", ToImp(SuperclassInit), "@@:"}});
  return cls;
}

std::atomic<int> defaultConstructions{0};
std::atomic<int> handleConstructions{0};

// Counts its two constructors apart, so a test can tell by which route an object was made.
// NativeClass names the spy class, which puts SuperclassInit directly above the registered class's
// own init.
class InitCounted : public Foundation::NSObject {
 public:
  InitCounted() { ++defaultConstructions; }
  explicit InitCounted(NativeHandle handle) : NSObject(handle) { ++handleConstructions; }

  static Class NativeClass() { return InitSpyClass(); }
};

class TrampolineInit : public ::testing::Test {
 protected:
  void SetUp() override {
    cls_ = RegisterOnce<InitCounted>("TrampolinesTest_InitCounted");
    // A fresh plain object for each test, distinct from the receivers, so that returning it cannot
    // be mistaken for returning the receiver.
    superclassInitAnswer = New(Foundation::NSObjectClass());
    superclassInits.clear();
  }

  void TearDown() override { Release(superclassInitAnswer); }

  static id Init(id native) { return Send<id>(native, sel_registerName("init")); }

  Class cls_ = Nil;
};

TEST_F(TrampolineInit, AnUnboundReceiverGetsItsObjectFromTheDefaultConstructorAndIsReturned) {
  // Alloc sends no init, so the receiver is still unbound when the init under test arrives.
  id native = Alloc(cls_);
  const int defaults = defaultConstructions;
  const int fromHandles = handleConstructions;

  EXPECT_EQ(Init(native), native);
  EXPECT_EQ(defaultConstructions, defaults + 1);
  EXPECT_EQ(handleConstructions, fromHandles);
  // For an unbound receiver the superclass's init is not called at all; the default constructor
  // does the binding instead.
  EXPECT_TRUE(superclassInits.empty());
  const auto bound = Bridge::Find(native);
  // An assertion rather than an expectation, because the next lines dereference the pointer.
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(typeid(*bound), typeid(InitCounted));
  EXPECT_EQ(bound->Handle().pointer, native);
  // One retain comes from the allocation and one is held by the managed object.
  EXPECT_EQ(RetainCount(native), 2u);
  Release(native);
}

TEST_F(TrampolineInit, ABoundReceiverRunsNoConstructorAndReturnsWhatTheSuperclassInitReturns) {
  const struct {
    const char* what;
    // Both routes leave a bound receiver, but through different constructors: the first runs the
    // default one, the second the one from a handle.
    std::function<void(id)> bind;
  } cases[] = {
      {"bound by an earlier init", [](id native) { Init(native); }},
      {"bound from its handle by an earlier message",
       [](id native) { SendAnswered(native, "conformsToProtocol:"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    id native = Alloc(cls_);
    c.bind(native);
    const auto bound = Bridge::Find(native);
    // Read after the binding step, which runs a constructor itself; from here on neither counter
    // may move.
    const int defaults = defaultConstructions;
    const int fromHandles = handleConstructions;
    // Drops the receiver recorded in the pass before, so the list must end up holding exactly this
    // one.
    superclassInits.clear();

    EXPECT_EQ(Init(native), superclassInitAnswer);
    EXPECT_EQ(superclassInits, std::vector<id>{native});
    EXPECT_EQ(defaultConstructions, defaults);
    EXPECT_EQ(handleConstructions, fromHandles);
    EXPECT_EQ(Bridge::Find(native), bound);
    Release(native);
  }
}

// -- A class whose objects come from init alone --------------------------------

std::atomic<int> initOnlyHandlerRuns{0};

// Has no constructor from a handle, so a message that reaches an unbound instance has no way to
// create the managed object.
class InitOnlyController : public WatchKit::WKInterfaceController {
 public:
  InitOnlyController() = default;
  void WillActivate() override { ++initOnlyHandlerRuns; }
};

TEST(Trampolines, ANativeObjectThatCannotBeBoundRaisesTheNativeExceptionAndRunsNoHandler) {
  const Class cls = RegisterOnce<InitOnlyController>("TrampolinesTest_InitOnly");
  // One message that has no handler of its own and one that has: both need a bound object, so both
  // must fail in the same way.
  for (const char* selector : {"conformsToProtocol:", "willActivate"}) {
    SCOPED_TRACE(selector);
    id native = Alloc(cls);
    const int runs = initOnlyHandlerRuns;
    try {
      SendAnswered(native, selector);
      ADD_FAILURE() << "no exception";
    } catch (const Foundation::NSException& raised) {
      // For willActivate the reason must begin "-[TrampolinesTest_InitOnly willActivate]: cannot
      // bind ", so the text names the class and the message that failed.
      EXPECT_THAT(raised.Reason(),
                  ::testing::StartsWith(std::string("-[TrampolinesTest_InitOnly ") + selector +
                                        "]: cannot bind "));
      EXPECT_THAT(raised.Reason(), ::testing::HasSubstr("TrampolinesTest_InitOnly"));
    }
    EXPECT_EQ(initOnlyHandlerRuns, runs);
    // The failed message must not leave a half-made binding behind, or the init that follows would
    // take the path for bound receivers and construct nothing.
    EXPECT_EQ(Bridge::Find(native), nullptr);

    // init binds it, and from then on it answers.
    Send<id>(native, sel_registerName("init"));
    SendAnswered(native, "willActivate");
    EXPECT_EQ(initOnlyHandlerRuns, runs + 1);
    Release(native);
  }
}

// -- conformsToProtocol: -----------------------------------------------------------

class InitOnlyDelegate : public WatchKit::WKExtensionDelegate {
 public:
  InitOnlyDelegate() = default;
};

TEST(Trampolines, ConformsToProtocolAnswersForTheRegisteredClass) {
  const struct {
    const char* what;
    Class cls;
    BOOL conforms;
  } cases[] = {
      {"a controller", RecordingController::RegisteredClass(), NO},
      {"an extension delegate", RegisterOnce<InitOnlyDelegate>("TrampolinesTest_Delegate"), YES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New rather than Alloc: the delegate has no constructor from a handle, so this message could
    // not bind a bare allocation.
    id native = New(c.cls);
    EXPECT_EQ(Send<BOOL>(native, sel_registerName("conformsToProtocol:"),
                         WatchKit::WKExtensionDelegateProtocol()),
              c.conforms);
    Release(native);
  }
}

}  // namespace
}  // namespace testing_support
