// Many lifetimes in a row leave nothing behind.
#include <fcntl.h>
#include <unistd.h>

#include "Bridge/GCHandle.h"
#include "ExtensionTest.h"
#include "Foundation/NativeNSObject.h"

namespace extension_tests {
namespace {

class LifetimeTest : public ExtensionTest {
 protected:
  // Standard output to /dev/null while the lifetimes run.
  void SetUp() override {
    // This override replaces the base version, so the spy is emptied only because it is called
    // here.
    ExtensionTest::SetUp();
    // Keeps a second descriptor for the real output; after the dup2 below it is the only way back
    // to it.
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    ASSERT_GE(null, 0);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  void TearDown() override {
    // Must happen before saved_ is closed, and lets the results of later tests be seen again.
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

TEST_F(LifetimeTest, AMillionControllerLifetimesLeaveNothingAlive) {
  const SEL alloc = Selector("alloc");
  const SEL init = Selector("init");
  const SEL willActivate = Selector("willActivate");
  const SEL didDeactivate = Selector("didDeactivate");
  const SEL release = Selector("release");
  const id interface = reinterpret_cast<id>(objc_getClass("InterfaceController"));
  const id notification = reinterpret_cast<id>(objc_getClass("NotificationController"));
  const auto cycle = [&] {
    // Both objects are alive at once within a cycle, so at most two handles are in use at a time.
    id first = Send<id>(Send<id>(interface, alloc), init);
    Send(first, willActivate);
    id second = Send<id>(Send<id>(notification, alloc), init);
    Send(second, didDeactivate);
    Send(first, release);
    Send(second, release);
  };
  Bridge::GCHandleTable& handles = Bridge::GCHandleTable::Shared();
  const std::size_t nativeBefore = Foundation::LiveNativeObjects();
  const std::size_t managedBefore = Foundation::NSObject::LiveObjects();
  const std::size_t handlesBefore = handles.Live();
  // This first cycle lets the handle table grow to what one cycle needs before its capacity is
  // noted.
  cycle();
  const std::size_t capacity = handles.Capacity();

  // Starts at 1 because one cycle has run already: 499,999 more make 500,000, and with two
  // controllers each that is a million lifetimes.
  for (int i = 1; i < 500'000; ++i) cycle();

  EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore);
  EXPECT_EQ(Foundation::NSObject::LiveObjects(), managedBefore);
  EXPECT_EQ(handles.Live(), handlesBefore);
  // Live counts alone would not show a table that grows with each lifetime; an unchanged capacity
  // means that freed handles are used again.
  EXPECT_EQ(handles.Capacity(), capacity);
}

}  // namespace
}  // namespace extension_tests
