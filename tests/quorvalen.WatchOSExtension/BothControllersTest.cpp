// What the interface controller and the notification controller share.
#include "ExtensionTest.h"

namespace extension_tests {
namespace {

class BothControllersTest : public ExtensionTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(BothControllersTest, WillActivateAndDidDeactivateNeverReachWatchKit) {
  id native = New(GetParam());
  // The capture only keeps the two lines out of the test's own output; its text is not looked at.
  OutputOf([&] {
    Send(native, Selector("willActivate"));
    Send(native, Selector("didDeactivate"));
  });
  // The fixture emptied the spy before the test, so a call found here could come only from this
  // test's object.
  EXPECT_TRUE(WatchKitSpy::Take().empty());
  Release(native);
}

INSTANTIATE_TEST_SUITE_P(EachController, BothControllersTest,
                         ::testing::Values("InterfaceController", "NotificationController"));

}  // namespace
}  // namespace extension_tests
