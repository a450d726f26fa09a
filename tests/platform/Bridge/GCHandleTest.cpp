/*
 * Follows the ownership of a native object and its managed object as native and managed owners
 * come and go. The managed object holds one retain on the native one, and a GC handle keeps the
 * managed object alive while native code holds a retain too. The fixture notes the live counts as
 * each test begins, and ExpectAlive compares against them, so what other tests left behind does
 * not matter.
 */
#include "Bridge/GCHandle.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "Bridge/ObjectMap.h"
#include "Foundation/NSObject.h"
#include "Foundation/NativeNSObject.h"
#include "platform/Bridge/RecordingController.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

// What lives: native objects, managed objects, GC handles, and the recording
// controllers made and ended, as deltas from when the test began.
class Ownership : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RecordingController::RegisteredClass(); }

  static id NewBound() {
    id native = New(RecordingController::RegisteredClass());
    SendAnswered(native, "willActivate");
    return native;
  }

  // A bound pair adds one to each tally. Its handle counts even while managed code alone keeps the
  // pair.
  void ExpectAlive(std::size_t controllers) const {
    EXPECT_EQ(Foundation::LiveNativeObjects(), native_ + controllers);
    EXPECT_EQ(Foundation::NSObject::LiveObjects(), managed_ + controllers);
    EXPECT_EQ(Bridge::GCHandleTable::Shared().Live(), handles_ + controllers);
    EXPECT_EQ(RecordingController::Constructions() - RecordingController::Destructions(),
              made_ - ended_ + controllers);
  }

 private:
  const std::size_t native_ = Foundation::LiveNativeObjects();
  const std::size_t managed_ = Foundation::NSObject::LiveObjects();
  const std::size_t handles_ = Bridge::GCHandleTable::Shared().Live();
  const std::size_t made_ = RecordingController::Constructions();
  const std::size_t ended_ = RecordingController::Destructions();
};

TEST_F(Ownership, TheManagedObjectLivesUntilTheLastNativeOwnerReleases) {
  id native = NewBound();
  // One retain is the test's own, from New, and the other is the managed object's.
  EXPECT_EQ(RetainCount(native), 2u);
  ExpectAlive(1);

  Retain(native);
  Release(native);
  ExpectAlive(1);
  EXPECT_NE(Bridge::Find(native), nullptr);

  // The count falls from 2 to 1, which leaves just the managed object's retain. The handle then no
  // longer holds that object, and both objects end.
  Release(native);
  ExpectAlive(0);
}

TEST_F(Ownership, AManagedReferenceKeepsTheManagedObjectAfterTheNativeOwnerReleases) {
  id native = NewBound();
  auto held = RecordingController::BoundTo(native);
  Release(native);
  EXPECT_EQ(RetainCount(native), 1u);
  ExpectAlive(1);

  held.reset();
  ExpectAlive(0);
}

TEST_F(Ownership, TheHandleFollowsRetainsAndReleasesAcrossTheOwnedBoundary) {
  id native = NewBound();
  auto held = RecordingController::BoundTo(native);
  Release(native);
  for (int crossing = 0; crossing < 4; ++crossing) {
    SCOPED_TRACE(crossing);
    // Retained by native code again: the handle alone keeps the managed object.
    Retain(native);
    held.reset();
    ExpectAlive(1);
    held = RecordingController::BoundTo(native);
    ASSERT_NE(held, nullptr);

    // Released: only managed code keeps it.
    Release(native);
    EXPECT_EQ(RetainCount(native), 1u);
    ExpectAlive(1);
  }
  held.reset();
  ExpectAlive(0);
}

TEST_F(Ownership, FreedHandlesAreReused) {
  // One cycle goes first, so that the table has already made room for one live object when its
  // capacity is read. Handles that were not reused could then show as growth over the 100 cycles.
  Release(NewBound());
  const std::size_t capacity = Bridge::GCHandleTable::Shared().Capacity();
  for (int cycle = 0; cycle < 100; ++cycle) Release(NewBound());
  EXPECT_EQ(Bridge::GCHandleTable::Shared().Capacity(), capacity);
  ExpectAlive(0);
}

}  // namespace
}  // namespace testing_support
