/*
 * Checks how native objects get their managed objects: from the first message they answer, from
 * being passed as an argument, or from GetOrCreate. A new native object is unbound, which Find
 * shows as null; from there the tests compare identities, constructions and retain counts, and
 * read back what the recording controller noted. A registered object stays bound while its native
 * owner holds it, a plain one only while something managed holds its wrapper.
 */
#include "Bridge/ObjectMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Foundation/NSObject.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "platform/Bridge/RecordingController.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

using Foundation::NSObject;

// The last entry is a query and not a handler: it binds the object as the others do but adds
// nothing to HandlersRun.
const char* const kAnsweredMessages[] = {"awakeWithContext:", "willActivate", "didDeactivate",
                                         "conformsToProtocol:"};

void Awake(id native, id context) {
  Foundation::Send(native, sel_registerName("awakeWithContext:"), context);
}

class ObjectMapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RecordingController::RegisteredClass(); }

  static id NewController() { return New(RecordingController::RegisteredClass()); }
};

TEST_F(ObjectMapTest, TheFirstMessageMakesTheManagedObjectFromTheHandleAndLaterOnesReuseIt) {
  // Each message takes a turn as the first one to a new object, since each must be able to make
  // the managed object.
  for (const char* first : kAnsweredMessages) {
    SCOPED_TRACE(first);
    id native = NewController();
    const std::size_t made = RecordingController::Constructions();
    EXPECT_EQ(Bridge::Find(native), nullptr);

    SendAnswered(native, first);
    auto bound = RecordingController::BoundTo(native);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Handle().pointer, native);
    EXPECT_EQ(RecordingController::Constructions(), made + 1);

    for (const char* later : kAnsweredMessages) SendAnswered(native, later);
    EXPECT_EQ(RecordingController::Constructions(), made + 1);
    EXPECT_EQ(RecordingController::BoundTo(native), bound);
    // The four later messages run three handlers. A first message with a handler makes that 4,
    // while conformsToProtocol: leaves it at 3. The std::string makes the comparison one of text
    // and not of pointers.
    EXPECT_EQ(bound->HandlersRun().size(), first == std::string("conformsToProtocol:") ? 3u : 4u);

    // Dropped before the native release, so that no managed reference keeps the pair alive into
    // the next round.
    bound.reset();
    Release(native);
  }
}

TEST_F(ObjectMapTest, RetainAndReleaseMakeNoManagedObject) {
  id native = NewController();
  const std::size_t made = RecordingController::Constructions();
  const std::size_t managedBefore = NSObject::LiveObjects();
  // The count goes to 2 and back to 1 with no managed object to follow it, and the last release
  // then ends the native object without making one.
  Retain(native);
  Release(native);
  EXPECT_EQ(Bridge::Find(native), nullptr);
  Release(native);
  EXPECT_EQ(RecordingController::Constructions(), made);
  EXPECT_EQ(NSObject::LiveObjects(), managedBefore);
}

TEST_F(ObjectMapTest, TwoNativeObjectsHaveTwoManagedObjects) {
  id first = NewController();
  id second = NewController();
  const std::size_t made = RecordingController::Constructions();
  SendAnswered(first, "willActivate");
  SendAnswered(second, "willActivate");

  const auto firstBound = Bridge::Find(first);
  const auto secondBound = Bridge::Find(second);
  // ASSERT ends the test here on a null, where EXPECT would go on to read Handle() through it.
  ASSERT_NE(firstBound, nullptr);
  ASSERT_NE(secondBound, nullptr);
  EXPECT_NE(firstBound, secondBound);
  EXPECT_EQ(firstBound->Handle().pointer, first);
  EXPECT_EQ(secondBound->Handle().pointer, second);
  EXPECT_EQ(RecordingController::Constructions(), made + 2);
  Release(first);
  Release(second);
}

// -- Object arguments ----------------------------------------------------------

TEST_F(ObjectMapTest, AnObjectArgumentReachesTheHandlerAsTheManagedObjectOfItsNativeObject) {
  // A native subclass that nothing maps is made as its nearest mapped class.
  static const Class unmappedSubclass = MakeNativeClass(
      "ObjectMapTest_Unmapped", WatchKit::WKUserNotificationInterfaceControllerClass(), {});
  const struct {
    const char* what;
    // Called when its row is reached, so a row's native object exists for that row alone.
    std::function<id()> make;
    std::string type;
  } cases[] = {
      {"nil", [] { return nil; }, ""},
      {"a registered class's", [] { return NewController(); },
       "testing_support.RecordingController"},
      {"a plain NSObject", [] { return New(Foundation::NSObjectClass()); }, "Foundation.NSObject"},
      {"a WatchKit class's", [] { return New(WatchKit::WKInterfaceControllerClass()); },
       "WatchKit.WKInterfaceController"},
      {"an unmapped subclass's", [] { return New(unmappedSubclass); },
       "WatchKit.WKUserNotificationInterfaceController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    id receiver = NewController();
    id context = c.make();
    Awake(receiver, context);
    const auto runs = RecordingController::BoundTo(receiver)->Runs();
    ASSERT_EQ(runs.size(), 1u);
    // A plain object's wrapper has ended with the handler by now, so the recorded pointer is
    // compared with null and not followed.
    EXPECT_EQ(runs[0].context == nullptr, context == nil);
    EXPECT_EQ(runs[0].contextNative, context);
    EXPECT_EQ(runs[0].contextType, c.type);
    Release(receiver);
    if (context != nil) Release(context);
  }
}

TEST_F(ObjectMapTest, ARegisteredArgumentWithNoManagedObjectGetsOneMadeFromItsHandleAndBound) {
  id receiver = NewController();
  id context = NewController();
  // Binds the receiver first, so that the count taken next can rise only by the argument's managed
  // object.
  SendAnswered(receiver, "willActivate");
  const std::size_t made = RecordingController::Constructions();

  Awake(receiver, context);
  const auto contextBound = RecordingController::BoundTo(context);
  ASSERT_NE(contextBound, nullptr);
  EXPECT_EQ(RecordingController::BoundTo(receiver)->Runs().back().context, contextBound.get());
  EXPECT_EQ(RecordingController::Constructions(), made + 1);

  SendAnswered(context, "willActivate");
  // Being an argument ran none of the context's own handlers, so its list holds this one message.
  EXPECT_EQ(contextBound->HandlersRun(), std::vector<std::string>{"WillActivate"});
  EXPECT_EQ(RecordingController::Constructions(), made + 1);
  Release(receiver);
  Release(context);
}

TEST_F(ObjectMapTest, APlainNativeObjectHasOneWrapperWhileItLivesAndItsRetainEndsWithIt) {
  id receiver = NewController();
  id context = New(Foundation::NSObjectClass());
  SendAnswered(receiver, "willActivate");
  const auto bound = RecordingController::BoundTo(receiver);
  const std::size_t managedBefore = NSObject::LiveObjects();

  // Nothing holds the wrapper past the handler.
  Awake(receiver, context);
  EXPECT_EQ(Bridge::Find(context), nullptr);
  EXPECT_EQ(RetainCount(context), 1u);
  EXPECT_EQ(NSObject::LiveObjects(), managedBefore);

  // The wrapper takes a retain of its own: the count goes from 1 to 2, and back to 1 once held is
  // dropped.
  auto held = Bridge::GetOrCreate(context);
  EXPECT_EQ(RetainCount(context), 2u);
  Awake(receiver, context);
  Awake(receiver, context);
  const auto runs = bound->Runs();
  // The last two runs came while held was alive, so both must have been given that same wrapper.
  // The Awake before them had another, which ended with its handler.
  EXPECT_EQ(runs[runs.size() - 2].context, held.get());
  EXPECT_EQ(runs[runs.size() - 1].context, held.get());
  EXPECT_EQ(Bridge::Find(context), held);

  held.reset();
  EXPECT_EQ(Bridge::Find(context), nullptr);
  EXPECT_EQ(RetainCount(context), 1u);
  EXPECT_EQ(NSObject::LiveObjects(), managedBefore);
  Release(context);
  Release(receiver);
}

}  // namespace
}  // namespace testing_support
