/*
 * Checks how a managed NSObject is tied to its native object. A binding holds one retain, taken by
 * either constructor and given back on destruction; the tests follow this through retain counts
 * and live-object counters. The default constructor takes its native object from the InitScope
 * open on the current thread, and each scope serves one construction. The remaining tests cover
 * the text form, which comes from the native description, with native classes made here whose
 * description returns null or raises.
 */
#include "Foundation/NSObject.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Foundation/NSException.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCException.h"
#include "Foundation/ObjCMessage.h"
#include "System/Exception.h"
#include "support/NativeObjects.h"

namespace testing_support {

// Outside the anonymous namespace, so that its full type name is known.
class Textless : public Foundation::NSObject {
 public:
  using NSObject::NSObject;
};

namespace {

using Foundation::NativeHandle;
using Foundation::NSObject;
using Foundation::NSObjectClass;
using Foundation::Send;
using Foundation::ToImp;

// Made as the platform makes an object for `init`.
class MadeByInit : public Foundation::NSObject {
 public:
  MadeByInit() = default;
};

// Null stands for "no description" and sends AppendTextForm to its fallback, the managed type's
// name.
const char* NoDescription(id, SEL) { return nullptr; }

// Raises in the native way, with an NSException; the caller of AppendTextForm must see it wrapped
// in an ObjCException.
const char* RaisingDescription(id, SEL) {
  throw Foundation::NSException("NSInternalInconsistencyException", "no text for this object");
}

Class WithDescription(const char* name, const char* (*description)(id, SEL)) {
  return MakeNativeClass(name, NSObjectClass(), {{"description", ToImp(description), "*@:"}});
}

Class DescriptionlessClass() {
  // Static, so that the class name is registered just once however often the tests ask for it.
  static const Class cls = WithDescription("NSObjectTest_Descriptionless", NoDescription);
  return cls;
}

Class RaisingDescriptionClass() {
  static const Class cls = WithDescription("NSObjectTest_RaisingDescription", RaisingDescription);
  return cls;
}

// Starts from text that is already there, so a method that overwrote its argument instead of
// appending to it would lose the prefix and fail the comparisons.
std::string TextForm(const NSObject& object) {
  std::string text = "text: ";
  object.AppendTextForm(text);
  return text;
}

TEST(NSObjectBinding, HoldsOneNativeRetainForAsLongAsItLives) {
  id native = New(NSObjectClass());
  // Both counters cover the process, so the test compares with starting values. The native one is
  // read after New and therefore already includes this object.
  const std::size_t nativeBefore = Foundation::LiveNativeObjects();
  const std::size_t managedBefore = NSObject::LiveObjects();
  {
    const NSObject managed(NativeHandle{native});
    EXPECT_EQ(managed.Handle().pointer, native);
    EXPECT_EQ(RetainCount(native), 2u);
    EXPECT_EQ(NSObject::LiveObjects(), managedBefore + 1);

    // Gives up the test's own reference. The count goes from 2 to 1, and the binding's retain
    // alone now keeps the native object alive.
    Release(native);
    EXPECT_EQ(RetainCount(native), 1u);
    EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore);
  }
  EXPECT_EQ(NSObject::LiveObjects(), managedBefore);
  // Destroying the binding released the last retain and freed the native object, which is why no
  // Release follows here.
  EXPECT_EQ(Foundation::LiveNativeObjects(), nativeBefore - 1);
}

TEST(NSObjectBinding, TextFormIsTheNativeDescription) {
  id native = New(NSObjectClass());
  {
    const NSObject managed(NativeHandle{native});
    EXPECT_EQ(TextForm(managed),
              std::string("text: ") + Send<const char*>(native, sel_registerName("description")));
  }
  Release(native);
}

TEST(NSObjectBinding, TextFormIsTheManagedTypesFullNameWhereTheNativeObjectGivesNoDescription) {
  const struct {
    const char* what;
    // Takes the handle and returns the object through the base type, so each case can pick its own
    // managed class. The expected text shows that the name must come from the object's dynamic
    // type.
    std::function<std::unique_ptr<NSObject>(NativeHandle)> wrap;
    std::string expected;
  } cases[] = {
      {"the binding itself", [](NativeHandle h) { return std::make_unique<NSObject>(h); },
       "text: Foundation.NSObject"},
      {"a managed subclass", [](NativeHandle h) { return std::make_unique<Textless>(h); },
       "text: testing_support.Textless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    id native = New(DescriptionlessClass());
    // The wrapper is a temporary that dies at the end of this statement, so its retain is gone
    // before the test releases its own.
    EXPECT_EQ(TextForm(*c.wrap(NativeHandle{native})), c.expected);
    Release(native);
  }
}

TEST(NSObjectBinding, ANativeExceptionFromTheDescriptionComesOutAsObjCException) {
  id native = New(RaisingDescriptionClass());
  {
    const NSObject managed(NativeHandle{native});
    try {
      TextForm(managed);
      ADD_FAILURE() << "no exception";
    } catch (const Foundation::ObjCException& raised) {
      // The name and the reason must survive the wrapping unchanged; Native() gives access to the
      // exception as it was raised.
      EXPECT_EQ(raised.Native().Name(), "NSInternalInconsistencyException");
      EXPECT_EQ(raised.Native().Reason(), "no text for this object");
    }
  }
  Release(native);
}

TEST(NSObjectBinding, TheDefaultConstructorBindsToTheReceiverOfItsInitScope) {
  id outer = New(NSObjectClass());
  id inner = New(NSObjectClass());
  {
    const NSObject::InitScope outerScope(outer);
    {
      const NSObject::InitScope innerScope(inner);
      // Declared after the scope and so destroyed before it. While it lives, inner has two
      // retains: the test's and this object's.
      const MadeByInit made;
      EXPECT_EQ(made.Handle().pointer, inner);
      EXPECT_EQ(RetainCount(inner), 2u);
    }
    // The inner scope gives back the receiver that it stood in front of.
    const MadeByInit made;
    EXPECT_EQ(made.Handle().pointer, outer);
    EXPECT_EQ(RetainCount(outer), 2u);
  }
  // Opening a scope leaves no retain behind: once the managed objects are gone, both counts are
  // back to the test's own reference.
  EXPECT_EQ(RetainCount(outer), 1u);
  EXPECT_EQ(RetainCount(inner), 1u);
  Release(outer);
  Release(inner);
}

TEST(NSObjectBinding, TheDefaultConstructorThrowsWithNoReceiverToBindTo) {
  id native = New(NSObjectClass());
  const struct {
    const char* what;
    std::function<void()> construct;
  } cases[] = {
      {"outside any scope", [] { const MadeByInit made; }},
      {"after the scope has ended",
       [native] {
         { const NSObject::InitScope scope(native); }
         const MadeByInit made;
       }},
      {"a second time in the same scope",
       [native] {
         const NSObject::InitScope scope(native);
         const MadeByInit first;
         // The first object has used up the scope's receiver, so this one throws. Unwinding then
         // destroys `first`, which restores the counts checked after each case.
         const MadeByInit second;
       }},
      {"on a thread other than the scope's",
       [native] {
         const NSObject::InitScope scope(native);
         std::exception_ptr thrown;
         // An exception that left the thread's function would end the process, so it is caught
         // there and carried across as an exception_ptr. The join makes it readable here, and
         // rethrowing puts it where EXPECT_THROW can see it. If nothing was thrown, the pointer
         // stays null and the expectation fails.
         std::thread other([&thrown] {
           try {
             const MadeByInit made;
           } catch (...) {
             thrown = std::current_exception();
           }
         });
         other.join();
         if (thrown) std::rethrow_exception(thrown);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t managedBefore = NSObject::LiveObjects();
    EXPECT_THROW(c.construct(), System::Exception);
    // A constructor that throws must leave nothing behind: no object in the live count and no
    // retain on the native one.
    EXPECT_EQ(NSObject::LiveObjects(), managedBefore);
    EXPECT_EQ(RetainCount(native), 1u);
  }
  Release(native);
}

}  // namespace
}  // namespace testing_support
