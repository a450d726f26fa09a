// ThreadSanitizer sees nothing inside the Objective-C runtime: these tests
// show by their results that racing messages bind, count and free correctly.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "Bridge/GCHandle.h"
#include "Bridge/ObjectMap.h"
#include "Foundation/NSObject.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"
#include "platform/Bridge/RecordingController.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

constexpr int kThreads = 16;

// Runs `body` on kThreads threads that all start at once.
void OnThreadsAtOnce(const std::function<void()>& body) {
  std::latch start(kThreads);
  // Declared after the latch, so the threads are joined before the latch is destroyed. The
  // function returns once every body has finished, and checks that follow it see the final counts.
  std::vector<std::jthread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      // Holds each thread until all 16 have arrived, which makes the bodies overlap as far as they
      // can.
      start.arrive_and_wait();
      body();
    });
  }
}

class ObjectMapConcurrency : public ::testing::Test {
 protected:
  // The class is registered, and its dispatch tables installed, before any
  // thread sends a message.
  static void SetUpTestSuite() {
    Release(New(RecordingController::RegisteredClass()));
    Release(New(Foundation::NSObjectClass()));
  }

  static id NewController() { return New(RecordingController::RegisteredClass()); }
};

TEST_F(ObjectMapConcurrency, RacingFirstMessagesToOneNativeObjectMakeOneManagedObject) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    id native = NewController();
    const std::size_t made = RecordingController::Constructions();
    // Several of the 16 messages may find the object unbound, yet they must settle on one managed
    // object. A spare one would show in Constructions even if it were dropped at once, and a
    // message handled elsewhere would be missing from HandlersRun.
    OnThreadsAtOnce([native] { SendAnswered(native, "willActivate"); });
    EXPECT_EQ(RecordingController::Constructions(), made + 1);
    EXPECT_EQ(RecordingController::BoundTo(native)->HandlersRun().size(),
              static_cast<std::size_t>(kThreads));
    Release(native);
  }
}

TEST_F(ObjectMapConcurrency, ThreadsCyclingTheirOwnObjectsLeaveNothingAlive) {
  const std::size_t native = Foundation::LiveNativeObjects();
  const std::size_t managed = Foundation::NSObject::LiveObjects();
  const std::size_t handles = Bridge::GCHandleTable::Shared().Live();
  const std::size_t made = RecordingController::Constructions();
  const std::size_t ended = RecordingController::Destructions();
  constexpr std::size_t kCycles = 200;

  OnThreadsAtOnce([] {
    for (std::size_t cycle = 0; cycle < kCycles; ++cycle) {
      id controller = NewController();
      id context = New(Foundation::NSObjectClass());
      // The plain context gets a wrapper for the length of the handler, so a wrapper left behind
      // would show in the managed count below.
      Foundation::Send(controller, sel_registerName("awakeWithContext:"), context);
      SendAnswered(controller, "willActivate");
      // Moves the bound controller's count from 2 to 3 and back while the other threads work in
      // the same handle table.
      Retain(controller);
      Release(controller);
      SendAnswered(controller, "didDeactivate");
      Release(context);
      Release(controller);
    }
  });

  EXPECT_EQ(Foundation::LiveNativeObjects(), native);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), managed);
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handles);
  // 16 threads of 200 cycles make 3200 controllers, and as many must end.
  EXPECT_EQ(RecordingController::Constructions() - made, kThreads * kCycles);
  EXPECT_EQ(RecordingController::Destructions() - ended, kThreads * kCycles);
}

TEST_F(ObjectMapConcurrency, RacingRetainsAndReleasesLeaveTheHandleFollowingTheFinalCount) {
  const struct {
    const char* what;
    bool nativeOwnerKeepsIt;
  } cases[] = {
      {"kept by its native owner", true},
      {"kept by managed code alone", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t native = Foundation::LiveNativeObjects();
    const std::size_t ended = RecordingController::Destructions();
    id controller = NewController();
    SendAnswered(controller, "willActivate");
    auto held = RecordingController::BoundTo(controller);
    // Gives up the test's own retain. The managed object's retain is then the last, and held keeps
    // that object.
    if (!c.nativeOwnerKeepsIt) Release(controller);

    // Each thread leaves the count as it found it. In the first case it moves up from 2 and native
    // code stays an owner throughout; in the second it moves up from 1, so the passes cross the
    // point where the handle starts or stops keeping the managed object.
    OnThreadsAtOnce([controller] {
      for (int i = 0; i < 500; ++i) {
        Retain(controller);
        Release(controller);
      }
    });
    EXPECT_EQ(RetainCount(controller), c.nativeOwnerKeepsIt ? 2u : 1u);

    // With a native owner the handle must still keep the managed object, so nothing ends here.
    // Without one, held was the last thing keeping it.
    held.reset();
    EXPECT_EQ(RecordingController::Destructions(), ended + (c.nativeOwnerKeepsIt ? 0 : 1));
    if (c.nativeOwnerKeepsIt) Release(controller);
    EXPECT_EQ(RecordingController::Destructions(), ended + 1);
    EXPECT_EQ(Foundation::LiveNativeObjects(), native);
  }
}

}  // namespace
}  // namespace testing_support
