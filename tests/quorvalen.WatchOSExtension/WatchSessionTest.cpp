// WatchKit's main with the extension's classes, in this process.
#include "Bridge/GCHandle.h"
#include "ExtensionTest.h"
#include "Foundation/NSException.h"
#include "Foundation/NativeNSObject.h"
#include "WatchKit/Main.h"

namespace extension_tests {
namespace {

class WatchSessionTest : public ExtensionTest {};

TEST_F(WatchSessionTest, RunsTheSessionAndLeavesNothingAlive) {
  // Native objects, managed objects and GC handles are counted apart. Each count has to return to
  // its starting value, so anything still alive from before the session does not matter.
  const std::size_t nativeBefore = Foundation::LiveNativeObjects();
  const std::size_t managedBefore = Foundation::NSObject::LiveObjects();
  const std::size_t handlesBefore = Bridge::GCHandleTable::Shared().Live();
  // Not 0, so the status check below passes only if Main returned 0.
  int status = -1;

  const std::string output = OutputOf([&] { status = WatchKit::Main(0, nullptr); });

  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 5) << output;
  EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), managedBefore);
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handlesBefore);
}

TEST_F(WatchSessionTest, AnUncaughtNativeExceptionIsReportedAndFailsTheSession) {
  WatchKitSpy::RaiseOnNextAwake(Foundation::NSException("WatchKitException", "awake failed"));
  // Captures descriptor 2 while OutputOf captures standard output, so the report and the
  // controllers' lines are checked apart.
  testing_support::CapturedStdout errors(testing_support::CapturedStdout::Kind::kFile, 2);
  int status = -1;
  const std::string output = OutputOf([&] { status = WatchKit::Main(0, nullptr); });
  // Puts descriptor 2 back before the checks; the captured bytes stay readable through Text().
  errors.Restore();

  EXPECT_EQ(status, EXIT_FAILURE);
  EXPECT_EQ(output, "");
  EXPECT_EQ(errors.Text(),
            "WatchKit: terminating on uncaught exception WatchKitException: awake failed\n");
}

}  // namespace
}  // namespace extension_tests
