/*
 * Sends messages to native NotificationController objects and checks three results: which C++
 * controller is bound to the object, what is written to standard output, and what reaches
 * WatchKit's own methods. A test makes the object with Alloc, which leaves it without init, or
 * with New, looks up its controller through Controller(native), captures output with OutputOf and
 * ends by releasing the object.
 */
#include "NotificationController.h"

#include "ExtensionTest.h"
#include "WatchKit/NativeClasses.h"

namespace extension_tests {
namespace {

using quorvalen::WatchOSExtension::NotificationController;

constexpr const char* kClass = "NotificationController";

class NotificationControllerTest : public ExtensionTest {};

TEST_F(NotificationControllerTest, InitMakesTheControllerAndReturnsItsReceiver) {
  id native = Alloc(kClass);
  // Counted after alloc, so the one extra object expected below is the controller that init makes.
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();
  id result = nil;
  EXPECT_EQ(OutputOf([&] { result = Send<id>(native, Selector("init")); }), "");

  EXPECT_EQ(result, native);
  const auto controller = Controller(native);
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(dynamic_cast<NotificationController*>(controller.get()), nullptr);
  EXPECT_EQ(controller->Handle().pointer, native);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore + 1);
  Release(native);
}

TEST_F(NotificationControllerTest, ASecondInitMakesNothingAndGoesToWatchKitsInit) {
  id native = New(kClass);
  const auto controller = Controller(native);
  // Counted when the first init has already made its controller, so a second init must leave the
  // number unchanged.
  const std::size_t liveBefore = Foundation::NSObject::LiveObjects();

  EXPECT_EQ(Send<id>(native, Selector("init")), native);
  EXPECT_EQ(Controller(native), controller);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), liveBefore);
  Release(native);
}

class WithoutInitTest
    : public NotificationControllerTest,
      public ::testing::WithParamInterface<std::pair<const char*, std::string_view>> {};

TEST_P(WithoutInitTest, AFirstMessageMakesTheControllerFromTheHandleAndWritesWithIt) {
  const auto& [selector, text] = GetParam();
  id native = Alloc(kClass);
  // No init is sent, so this message itself has to lead to a bound controller.
  const std::string output = OutputOf([&] { Send(native, Selector(selector)); });

  const auto controller = Controller(native);
  ASSERT_NE(controller, nullptr);
  EXPECT_NE(dynamic_cast<NotificationController*>(controller.get()), nullptr);
  EXPECT_EQ(output, ExpectedLine(text, Description(native)) + "\n");
  Release(native);
}

INSTANTIATE_TEST_SUITE_P(EachMessage, WithoutInitTest,
                         ::testing::Values(std::pair{"willActivate", kWillActivateText},
                                           std::pair{"didDeactivate", kDidDeactivateText}));

TEST_F(NotificationControllerTest, EveryLaterMessageRunsOnTheControllerThatInitMade) {
  id native = New(kClass);
  const auto controller = Controller(native);
  const std::string output = OutputOf([&] {
    // Repeats, and didDeactivate before willActivate, show that a line is written per message
    // whatever came before: four messages, four lines in the order sent.
    Send(native, Selector("didDeactivate"));
    Send(native, Selector("didDeactivate"));
    Send(native, Selector("willActivate"));
    Send(native, Selector("willActivate"));
  });

  EXPECT_EQ(Controller(native), controller);
  const std::string self = Description(native);
  EXPECT_EQ(output, ExpectedLine(kDidDeactivateText, self) + "\n" +
                        ExpectedLine(kDidDeactivateText, self) + "\n" +
                        ExpectedLine(kWillActivateText, self) + "\n" +
                        ExpectedLine(kWillActivateText, self) + "\n");
  Release(native);
}

TEST_F(NotificationControllerTest, ItWritesTheInterfaceControllersTextsWithItself) {
  id notification = New(kClass);
  id interface = New("InterfaceController");
  for (const auto& [selector, text] : {std::pair{"willActivate", kWillActivateText},
                                       std::pair{"didDeactivate", kDidDeactivateText}}) {
    // Both objects get the same selector within one capture, so the two lines share their text and
    // differ only in the description of the receiver.
    const std::string output = OutputOf([&] {
      Send(interface, Selector(selector));
      Send(notification, Selector(selector));
    });
    EXPECT_EQ(output, ExpectedLine(text, Description(interface)) + "\n" +
                          ExpectedLine(text, Description(notification)) + "\n");
  }
  Release(interface);
  Release(notification);
}

TEST_F(NotificationControllerTest, AwakeWithContextGoesToWatchKitAndWritesNothing) {
  id native = New(kClass);
  EXPECT_EQ(OutputOf([&] { Send(native, Selector("awakeWithContext:"), nil); }), "");
  const std::vector<WatchKitCall> calls = WatchKitSpy::Take();
  // Fatal, because calls[0] exists only when the spy recorded a call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].selector, "awakeWithContext:");
  Release(native);
}

TEST_F(NotificationControllerTest, ReleaseDesignerOutletsChangesNothing) {
  id native = New(kClass);
  // The cast is unchecked at run time; it relies on the class bound to this native object, which
  // the init test checks with dynamic_cast.
  auto controller = std::static_pointer_cast<NotificationController>(Controller(native));
  const unsigned long retains = RetainCount(native);
  EXPECT_EQ(OutputOf([&] { controller->ReleaseDesignerOutlets(); }), "");
  EXPECT_EQ(RetainCount(native), retains);
  // Drops this test's reference first, so it does not keep the controller alive past the release
  // of the native object.
  controller.reset();
  Release(native);
}

}  // namespace
}  // namespace extension_tests
