#include "Foundation/NativeNSObject.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Foundation/NSException.h"
#include "Foundation/ObjCMessage.h"

namespace {

using Foundation::Send;

id NewObject() {
  return Send<id>(
      Send<id>(reinterpret_cast<id>(Foundation::NSObjectClass()), sel_registerName("alloc")),
      sel_registerName("init"));
}

unsigned long RetainCount(id object) {
  return Send<unsigned long>(object, sel_registerName("retainCount"));
}

TEST(NativeNSObject, CountsRetainsAndDeallocatesOnTheLastRelease) {
  const std::size_t before = Foundation::LiveNativeObjects();
  id object = NewObject();
  EXPECT_EQ(RetainCount(object), 1u);
  EXPECT_EQ(Foundation::LiveNativeObjects(), before + 1);

  EXPECT_EQ(Send<id>(object, sel_registerName("retain")), object);
  EXPECT_EQ(RetainCount(object), 2u);
  Send(object, sel_registerName("release"));
  EXPECT_EQ(RetainCount(object), 1u);
  EXPECT_EQ(Foundation::LiveNativeObjects(), before + 1);

  Send(object, sel_registerName("release"));
  EXPECT_EQ(Foundation::LiveNativeObjects(), before);
}

TEST(NativeNSObject, DescribesItselfAsFoundationDoes) {
  id object = NewObject();
  const std::string description = Send<const char*>(object, sel_registerName("description"));
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(object));
  EXPECT_EQ(description, std::string("<NSObject: ") + address + ">");
  Send(object, sel_registerName("release"));
}

TEST(NativeNSObject, AMessageNobodyAnswersRaisesTheNativeException) {
  id object = NewObject();
  try {
    Send(object, sel_registerName("noSuchMessage"));
    ADD_FAILURE() << "no exception";
  } catch (const Foundation::NSException& raised) {
    EXPECT_EQ(raised.Name(), "NSInvalidArgumentException");
    EXPECT_TRUE(std::regex_match(
        raised.Reason(),
        std::regex(
            R"(-\[NSObject noSuchMessage\]: unrecognized selector sent to instance 0x[0-9a-f]+)")))
        << raised.Reason();
  }
  Send(object, sel_registerName("release"));
}

}  // namespace
