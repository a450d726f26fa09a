/*
 * Checks the behaviour that the native NSObject class gives its instances: reference counting,
 * init, description, the exception for an unknown message, the destruct chain and protocol
 * conformance. The tests talk to objects through real message sends and build small class
 * hierarchies where inheritance matters. Deallocation is observed from outside, through the
 * process-wide count of live objects and a list that the destruct methods fill in.
 */
#include "Foundation/NativeNSObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/NSException.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

using Foundation::NSObjectClass;
using Foundation::Send;
using Foundation::ToImp;

TEST(NativeNSObject, CountsRetainsAndDeallocatesOnTheLastRelease) {
  // A starting value rather than zero, since other objects may be alive in the process.
  const std::size_t before = Foundation::LiveNativeObjects();
  id object = New(NSObjectClass());
  EXPECT_EQ(RetainCount(object), 1u);
  EXPECT_EQ(Foundation::LiveNativeObjects(), before + 1);

  // retain must return its receiver, so that a caller can use the result in place of the object.
  EXPECT_EQ(Send<id>(object, sel_registerName("retain")), object);
  EXPECT_EQ(RetainCount(object), 2u);
  Send(object, sel_registerName("release"));
  EXPECT_EQ(RetainCount(object), 1u);
  EXPECT_EQ(Foundation::LiveNativeObjects(), before + 1);

  Send(object, sel_registerName("release"));
  // The object is gone after the second release, so the check uses the counter and no longer
  // touches the pointer.
  EXPECT_EQ(Foundation::LiveNativeObjects(), before);
}

TEST(NativeNSObject, InitReturnsTheReceiver) {
  id allocated = Alloc(NSObjectClass());
  EXPECT_EQ(Send<id>(allocated, sel_registerName("init")), allocated);
  Release(allocated);
}

TEST(NativeNSObject, DescribesItselfAsFoundationDoes) {
  id object = New(NSObjectClass());
  const std::string description = Send<const char*>(object, sel_registerName("description"));
  char address[32];
  // The description must show the address as %p prints it, so the expected text is made by the
  // same formatter instead of being spelled out.
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(object));
  EXPECT_EQ(description, std::string("<NSObject: ") + address + ">");
  Release(object);
}

TEST(NativeNSObject, AMessageNobodyAnswersRaisesTheNativeException) {
  id object = New(NSObjectClass());
  try {
    Send(object, sel_registerName("noSuchMessage"));
    ADD_FAILURE() << "no exception";
  } catch (const Foundation::NSException& raised) {
    EXPECT_EQ(raised.Name(), "NSInvalidArgumentException");
    // The address changes from run to run, so it is matched as a run of hex digits. regex_match
    // must cover the entire text, which also rules out anything after the address.
    EXPECT_TRUE(std::regex_match(
        raised.Reason(),
        std::regex(
            R"(-\[NSObject noSuchMessage\]: unrecognized selector sent to instance 0x[0-9a-f]+)")))
        << raised.Reason();
  }
  Release(object);
}

// -- -dealloc and .cxx_destruct ----------------------------------------------

// Which class's .cxx_destruct ran, and the class of the object it ran on: read
// from the object itself, so that a destruct run after the free is caught by
// AddressSanitizer.
using DestructRun = std::pair<std::string, std::string>;
std::vector<DestructRun> destructRuns;

// Records a fixed tag for the method and, beside it, the class of the object. The two differ when
// a subclass instance reaches this method.
void DestructBase(id self, SEL) {
  destructRuns.emplace_back("base", class_getName(object_getClass(self)));
}

void DestructLeaf(id self, SEL) {
  destructRuns.emplace_back("leaf", class_getName(object_getClass(self)));
}

// NSObject <- Base (own .cxx_destruct) <- Middle (inherits Base's) <- Leaf (own).
struct DestructChain {
  Class base;
  Class middle;
  Class leaf;
};

// Built once, because the names can be registered just once, and from the top down, because each
// class needs its superclass to exist. Middle is given no methods, so it has no destruct of its
// own.
const DestructChain& Chain() {
  static const DestructChain chain = [] {
    Class base = MakeNativeClass("NativeNSObjectTest_DestructBase", NSObjectClass(),
                                 {{".cxx_destruct", ToImp(DestructBase), "v@:"}});
    Class middle = MakeNativeClass("NativeNSObjectTest_DestructMiddle", base, {});
    Class leaf = MakeNativeClass("NativeNSObjectTest_DestructLeaf", middle,
                                 {{".cxx_destruct", ToImp(DestructLeaf), "v@:"}});
    return DestructChain{base, middle, leaf};
  }();
  return chain;
}

// Dealloc must run the destruct methods that each class itself declares, from the object's class
// upwards. An ordinary lookup at every level would find Base's method for Middle and again for
// Base, and run it twice. The table therefore expects one entry for a Middle object, and for a
// Leaf object "leaf" before "base", both with Leaf as the object's class.
TEST(NativeNSObject, DeallocRunsEachOwnDestructOnceMostDerivedFirstBeforeTheFree) {
  const struct {
    const char* what;
    Class cls;
    std::vector<DestructRun> expected;
  } cases[] = {
      {"a class with its own", Chain().base, {{"base", "NativeNSObjectTest_DestructBase"}}},
      {"a class that inherits it", Chain().middle, {{"base", "NativeNSObjectTest_DestructMiddle"}}},
      {"two levels below NSObject",
       Chain().leaf,
       {{"leaf", "NativeNSObjectTest_DestructLeaf"}, {"base", "NativeNSObjectTest_DestructLeaf"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Foundation::LiveNativeObjects();
    id object = New(c.cls);
    // Drops the entries of the pass before, so that the comparison sees this object's destruct
    // calls alone.
    destructRuns.clear();
    Release(object);
    EXPECT_EQ(destructRuns, c.expected);
    EXPECT_EQ(Foundation::LiveNativeObjects(), before);
  }
}

// -- -conformsToProtocol: ----------------------------------------------------

TEST(NativeNSObject, ConformsToTheProtocolsOfItsClassAndOfItsSuperclasses) {
  // The runtime cannot make a protocol; WatchKit's is the platform's one.
  Protocol* protocol = WatchKit::WKExtensionDelegateProtocol();
  // Static, so that running the test again in the same process does not try to register the names
  // a second time.
  static const Class adopter =
      MakeNativeClass("NativeNSObjectTest_Adopter", NSObjectClass(), {}, protocol);
  // Made without a protocol of its own, so a YES for its instances has to come from the
  // superclass.
  static const Class heir = MakeNativeClass("NativeNSObjectTest_AdoptersHeir", adopter, {});
  const struct {
    const char* what;
    Class cls;
    BOOL conforms;
  } cases[] = {
      {"NSObject, which adopts nothing", NSObjectClass(), NO},
      {"a class that adopts it", adopter, YES},
      {"a class whose superclass adopts it", heir, YES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    id object = New(c.cls);
    EXPECT_EQ(Send<BOOL>(object, sel_registerName("conformsToProtocol:"), protocol), c.conforms);
    Release(object);
  }
}

}  // namespace
}  // namespace testing_support
