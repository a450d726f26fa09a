/*
 * Sends messages to native InterfaceController objects and checks the C++ controller behind them,
 * the lines it writes and the calls that reach WatchKit. The class inherits init, so a new native
 * object has no controller; the first message that needs one makes it, and later messages find the
 * same one. Most tests capture standard output around the messages and compare it with the
 * expected lines, while the spy and the live counters show the rest. Those are shared by the whole
 * process, so a test releases the objects it makes.
 */
#include "InterfaceController.h"

#include <atomic>
#include <thread>
#include <vector>

#include "Bridge/GCHandle.h"
#include "ExtensionTest.h"
#include "Foundation/NativeNSObject.h"
#include "WatchKit/NativeClasses.h"

namespace extension_tests {
namespace {

using quorvalen::WatchOSExtension::InterfaceController;

constexpr const char* kClass = "InterfaceController";

class InterfaceControllerTest : public ExtensionTest {};

TEST_F(InterfaceControllerTest, InitIsWatchKitsOwn) {
  // Equal Method pointers mean that the lookup ends at WatchKit's entry: the class adds no init of
  // its own.
  EXPECT_EQ(class_getInstanceMethod(objc_getClass(kClass), Selector("init")),
            class_getInstanceMethod(WatchKit::WKInterfaceControllerClass(), Selector("init")));
}

struct FirstMessage {
  const char* selector;
  std::string_view text;  // of the line it writes; empty for none
};

class FirstMessageTest : public InterfaceControllerTest,
                         public ::testing::WithParamInterface<FirstMessage> {};

TEST_P(FirstMessageTest, MakesTheControllerFromTheHandleAndWritesWithIt) {
  id native = New(kClass);
  // New has already run init, so this shows that init makes no controller and that the message
  // below is what does.
  ASSERT_EQ(Controller(native), nullptr);
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();

  const std::string output = OutputOf([&] {
    const SEL selector = Selector(GetParam().selector);
    // Empty text stands for conformsToProtocol:, the one case that takes a protocol and returns a
    // value. This class does not adopt the delegate's protocol, so the answer is NO.
    if (GetParam().text.empty()) {
      EXPECT_FALSE(Send<BOOL>(native, selector, WatchKit::WKExtensionDelegateProtocol()));
    } else if (std::string_view(GetParam().selector) == "awakeWithContext:") {
      // The method has an object argument, so nil must be passed outright; leaving it out would
      // call the method with the wrong signature.
      Send(native, selector, nil);
    } else {
      Send(native, selector);
    }
  });

  const auto controller = Controller(native);
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(dynamic_cast<InterfaceController*>(controller.get()), nullptr);
  // Just the controller is added; nothing else made while answering may stay alive.
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore + 1);
  EXPECT_EQ(output, GetParam().text.empty()
                        ? ""
                        : ExpectedLine(GetParam().text, Description(native)) + "\n");
  Release(native);
}

INSTANTIATE_TEST_SUITE_P(EachMessage, FirstMessageTest,
                         ::testing::Values(FirstMessage{"awakeWithContext:", kAwakeText},
                                           FirstMessage{"willActivate", kWillActivateText},
                                           FirstMessage{"didDeactivate", kDidDeactivateText},
                                           FirstMessage{"conformsToProtocol:", ""}));

TEST_F(InterfaceControllerTest, RetainAndReleaseMakeNoController) {
  id native = New(kClass);
  Send<id>(native, Selector("retain"));
  // The retain above made the count two, so this release leaves the object alive and it can still
  // be asked about its controller.
  Release(native);
  EXPECT_EQ(Controller(native), nullptr);
  Release(native);
}

TEST_F(InterfaceControllerTest, EveryMessageInAnyOrderWritesOneLineWithTheSameController) {
  id native = New(kClass);
  std::shared_ptr<Foundation::NSObject> first;
  const std::string output = OutputOf([&] {
    Send(native, Selector("didDeactivate"));
    // The first message has made the controller by now. Holding it keeps its address from being
    // reused, so the comparison below really proves that it is the same object.
    first = Controller(native);
    Send(native, Selector("didDeactivate"));
    Send(native, Selector("willActivate"));
    Send(native, Selector("willActivate"));
    Send(native, Selector("awakeWithContext:"), nil);
    Send(native, Selector("awakeWithContext:"), nil);
  });

  EXPECT_EQ(Controller(native), first);
  const std::string self = Description(native);
  EXPECT_EQ(output,
            ExpectedLine(kDidDeactivateText, self) + "\n" + ExpectedLine(kDidDeactivateText, self) +
                "\n" + ExpectedLine(kWillActivateText, self) + "\n" +
                ExpectedLine(kWillActivateText, self) + "\n" + ExpectedLine(kAwakeText, self) +
                "\n" + ExpectedLine(kAwakeText, self) + "\n");
  // Gives up the test's share first, so that the controller can end together with its native
  // object.
  first.reset();
  Release(native);
}

TEST_F(InterfaceControllerTest, TwoNativeObjectsHaveTwoControllersWhoseLinesDifferInTheArgument) {
  id one = New(kClass);
  id two = New(kClass);
  const std::string output = OutputOf([&] {
    Send(one, Selector("willActivate"));
    Send(two, Selector("willActivate"));
  });

  // Both native objects are still alive here, so the two controllers cannot have shared one
  // address in turn.
  EXPECT_NE(Controller(one), Controller(two));
  EXPECT_EQ(output, ExpectedLine(kWillActivateText, Description(one)) + "\n" +
                        ExpectedLine(kWillActivateText, Description(two)) + "\n");
  Release(one);
  Release(two);
}

TEST_F(InterfaceControllerTest, AwakePassesTheContextToWatchKitFirstAndThenWritesItsLine) {
  id native = New(kClass);
  id context = New("NSObject");
  // Captured by hand because the spy notes how much had been written when each WatchKit call came,
  // and the text is compared with those offsets.
  testing_support::CapturedStdout captured;
  Send(native, Selector("awakeWithContext:"), nil);
  Send(native, Selector("awakeWithContext:"), context);
  captured.Restore();

  const std::vector<WatchKitCall> calls = WatchKitSpy::Take();
  ASSERT_EQ(calls.size(), 2u);
  const std::string line = ExpectedLine(kAwakeText, Description(native)) + "\n";
  // Constructor, WatchKit's awake, line; then WatchKit's awake, line.
  EXPECT_TRUE(calls[0].controllerBound);
  EXPECT_EQ(calls[0].receiver, native);
  EXPECT_EQ(calls[0].context, nil);
  // Nothing had been written when WatchKit's awake ran, so the controller's line came after it.
  EXPECT_EQ(calls[0].outputOffset, 0);
  EXPECT_EQ(calls[1].context, context);
  // One line had been written by the second call. If the line with its feed has 60 characters, the
  // offset must be 60; a controller that wrote before calling WatchKit would give 120.
  EXPECT_EQ(calls[1].outputOffset, static_cast<long>(line.size()));
  EXPECT_EQ(captured.Text(), line + line);
  Release(context);
  Release(native);
}

TEST_F(InterfaceControllerTest, AContextOfARegisteredClassGetsItsOwnControllerFromItsHandle) {
  id native = New(kClass);
  id context = New(kClass);
  OutputOf([&] { Send(native, Selector("awakeWithContext:"), context); });

  // The context got no message from the test itself; being passed as an argument was enough to
  // make its controller.
  EXPECT_NE(Controller(context), nullptr);
  EXPECT_NE(Controller(context), Controller(native));
  const std::vector<WatchKitCall> calls = WatchKitSpy::Take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].context, context);
  Release(context);
  Release(native);
}

TEST_F(InterfaceControllerTest, APlainContextIsWrappedOnlyForTheMessage) {
  id native = New(kClass);
  id context = New("NSObject");
  // Both native objects exist already, so the difference counts only what the message leaves
  // alive.
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();
  OutputOf([&] { Send(native, Selector("awakeWithContext:"), context); });

  // The controller stays, bound to its native object; the wrapper has ended.
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore + 1);
  // Back at the one reference that New gave: the message has kept no hold on the context.
  EXPECT_EQ(RetainCount(context), 1u);
  Release(context);
  Release(native);
}

// A native subclass whose description the test controls: the controller's
// text form comes from it.
enum class DescriptionMode { kNull, kRaises, kNormal };
// A plain function serves as the method and cannot see the fixture, so the mode is global and
// TearDown has to reset it.
std::atomic<DescriptionMode> descriptionMode{DescriptionMode::kNormal};

const char* ControlledDescription(id self, SEL cmd) {
  switch (descriptionMode.load()) {
    case DescriptionMode::kNull:
      return nullptr;
    case DescriptionMode::kRaises:
      throw Foundation::NSException("DescriptionException", "no description today");
    case DescriptionMode::kNormal:
      break;
  }
  // kClass is the parent of the class that has this method, so the lookup passes this function by
  // and finds the inherited description.
  return Foundation::SendSuper<const char*>(self, objc_getClass(kClass), cmd);
}

// Registers the subclass on the first call and returns its name, which New takes. A class name can
// be registered only once in a process, hence the static.
const char* ControlledClass() {
  static const char* const name = [] {
    Class cls = objc_allocateClassPair(objc_getClass(kClass), "ControlledDescriptionController", 0);
    // The encoding *@: describes a method that returns a C string and takes no argument beyond
    // receiver and selector.
    class_addMethod(cls, sel_registerName("description"), Foundation::ToImp(ControlledDescription),
                    "*@:");
    objc_registerClassPair(cls);
    return "ControlledDescriptionController";
  }();
  return name;
}

class ControlledDescriptionTest : public InterfaceControllerTest {
 protected:
  // Runs even when an assertion ends the test early, so a null or raising description cannot leak
  // into the next one.
  void TearDown() override { descriptionMode = DescriptionMode::kNormal; }
};

TEST_F(ControlledDescriptionTest, WithoutADescriptionTheLineShowsTheControllersFullClassName) {
  id native = New(ControlledClass());
  descriptionMode = DescriptionMode::kNull;
  const std::string output = OutputOf([&] { Send(native, Selector("willActivate")); });
  // A null description is no error: the line is still written, with the full class name where the
  // text form would stand.
  EXPECT_EQ(
      output,
      ExpectedLine(kWillActivateText, "quorvalen.WatchOSExtension.InterfaceController") + "\n");
  Release(native);
}

TEST_F(ControlledDescriptionTest, AFailingLineLeavesWatchKitsAwakeDoneAndReachesTheSender) {
  id native = New(ControlledClass());
  descriptionMode = DescriptionMode::kRaises;
  const Raised raised = RaisedBy([&] { Send(native, Selector("awakeWithContext:"), nil); });
  // The description is fetched before any of the line goes out, so not even its beginning appears.
  EXPECT_EQ(raised.output, "");
  EXPECT_EQ(raised.exception.Name(), "DescriptionException");
  EXPECT_EQ(raised.exception.Reason(), "no description today");
  // WatchKit's awake ran before the line was attempted, and the later failure does not take it
  // back.
  EXPECT_EQ(WatchKitSpy::Take().size(), 1u);

  descriptionMode = DescriptionMode::kNormal;
  // The exception has not damaged the binding: the same native object goes on writing its lines.
  EXPECT_EQ(OutputOf([&] { Send(native, Selector("willActivate")); }),
            ExpectedLine(kWillActivateText, Description(native)) + "\n");
  Release(native);
}

TEST_F(InterfaceControllerTest, AFailingWatchKitAwakeLeavesNoLineAndReachesTheSender) {
  id native = New(kClass);
  // The exception is meant for one awake only; the second one below must succeed on the same
  // object.
  WatchKitSpy::RaiseOnNextAwake(Foundation::NSException("WatchKitException", "awake failed"));
  const Raised raised = RaisedBy([&] { Send(native, Selector("awakeWithContext:"), nil); });
  // The line is written only after WatchKit's awake has returned, so an exception from there
  // leaves the output empty.
  EXPECT_EQ(raised.output, "");
  EXPECT_EQ(raised.exception.Name(), "WatchKitException");
  EXPECT_EQ(raised.exception.Reason(), "awake failed");

  EXPECT_EQ(OutputOf([&] { Send(native, Selector("awakeWithContext:"), nil); }),
            ExpectedLine(kAwakeText, Description(native)) + "\n");
  Release(native);
}

TEST_F(InterfaceControllerTest, TheControllerLivesWhileNativeCodeRetainsItsObject) {
  const std::size_t nativeBefore = Foundation::LiveNativeObjects();
  const std::size_t handlesBefore = Bridge::GCHandleTable::Shared().Live();
  id native = New(kClass);
  OutputOf([&] { Send(native, Selector("willActivate")); });
  // A weak pointer, so that the test can watch the controller without keeping it alive.
  std::weak_ptr<Foundation::NSObject> controller = Controller(native);
  Send<id>(native, Selector("retain"));

  Release(native);
  EXPECT_FALSE(controller.expired());
  // One handle serves the native object and its controller, however often the object is retained.
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handlesBefore + 1);

  Release(native);
  // New and retain made two references, and this was the second release: controller, native object
  // and handle all go with it.
  EXPECT_TRUE(controller.expired());
  EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore);
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handlesBefore);
}

TEST_F(InterfaceControllerTest, ReleaseDesignerOutletsChangesNothing) {
  id native = New(kClass);
  OutputOf([&] { Send(native, Selector("willActivate")); });
  // The static cast relies on willActivate having made the controller just before; without a first
  // message Controller would give null.
  auto controller = std::static_pointer_cast<InterfaceController>(Controller(native));
  const unsigned long retains = RetainCount(native);

  EXPECT_EQ(OutputOf([&] {
              // Called twice, so that a repeat is covered as well: no output, no change to the
              // retain count, and later messages still work.
              controller->ReleaseDesignerOutlets();
              controller->ReleaseDesignerOutlets();
            }),
            "");
  EXPECT_EQ(RetainCount(native), retains);
  EXPECT_EQ(OutputOf([&] { Send(native, Selector("didDeactivate")); }),
            ExpectedLine(kDidDeactivateText, Description(native)) + "\n");
  controller.reset();
  Release(native);
}

TEST_F(InterfaceControllerTest, RacingFirstMessagesMakeOneController) {
  id native = New(kClass);
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();
  constexpr int kThreads = 16;
  const std::string output = OutputOf([&] {
    // The threads wait on this flag, so that their first messages fall as close together as
    // possible instead of following the order in which the threads start.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        Send(native, Selector("willActivate"));
      });
    }
    go = true;
    // All must have finished before the capture ends, or late lines would miss it; the flag they
    // refer to is also local to this block.
    for (std::thread& thread : threads) thread.join();
  });

  // Sixteen threads may each find no controller at first, yet only one may remain.
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore + 1);
  std::string expected;
  for (int i = 0; i < kThreads; ++i)
    expected += ExpectedLine(kWillActivateText, Description(native)) + "\n";
  // The sixteen lines are identical, so the order of the threads does not matter, but a lost line
  // or two lines mixed together would show.
  EXPECT_EQ(output, expected);
  Release(native);
}

}  // namespace
}  // namespace extension_tests
