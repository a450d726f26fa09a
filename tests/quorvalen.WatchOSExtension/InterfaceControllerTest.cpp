#include "InterfaceController.h"

#include <gtest/gtest.h>

#include <string>

#include "Bridge/Registrar.h"
#include "Foundation/ObjCMessage.h"
#include "MessageTexts.h"
#include "support/CapturedStdout.h"

namespace {

using Foundation::Send;
using testing_support::CapturedStdout;

class InterfaceControllerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Bridge::RegisterDeclaredClasses(); }

  // A native interface controller as WatchKit makes it: alloc and WatchKit's own init.
  static id NewNative() {
    Class cls = objc_getClass("InterfaceController");
    return Send<id>(Send<id>(reinterpret_cast<id>(cls), sel_registerName("alloc")),
                    sel_registerName("init"));
  }

  static std::string Description(id native) {
    return Send<const char*>(native, sel_registerName("description"));
  }
};

TEST_F(InterfaceControllerTest, WillActivateWritesItsLineWithTheController) {
  id native = NewNative();
  CapturedStdout captured;
  Send(native, sel_registerName("willActivate"));
  captured.Restore();

  EXPECT_EQ(captured.Text(), Description(native) + " will activate\n");
  Send(native, sel_registerName("release"));
}

}  // namespace
