/*
 * Checks what a native sender gets when a handler throws, with one table row for each kind of
 * exception. Each row binds a fresh controller, arms it with the fault, sends the row's message
 * and compares the name and reason of the NSException that arrives. The fault is then cleared and
 * the same message sent again, to show that the failure left the binding whole.
 */
#include "Bridge/Boundary.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Bridge/RuntimeException.h"
#include "Foundation/NSException.h"
#include "Foundation/ObjCException.h"
#include "System/Exception.h"
#include "platform/Bridge/RecordingController.h"
#include "support/NativeObjects.h"

namespace testing_support {
namespace {

// The reason expected of a translated exception: the receiver and selector go in front, as in
// "-[Name willActivate]: index 3". The native exceptions in the table keep their own reason,
// without this prefix.
std::string Reason(const char* selector, const char* what) {
  return std::string("-[") + RecordingController::kObjectiveCName + " " + selector + "]: " + what;
}

TEST(Boundary, AnExceptionThatEscapesAHandlerReachesTheSenderAsTheNativeException) {
  const struct {
    const char* what;
    const char* selector;
    std::function<void()> fault;
    std::string name;
    std::string reason;
  } cases[] = {
      {"a managed exception", "willActivate",
       [] { throw System::FormatException("unmatched '}' in format text"); },
       "System.FormatException", Reason("willActivate", "unmatched '}' in format text")},
      {"a failure of the bridge", "didDeactivate",
       [] { throw Bridge::RuntimeException("lost the handle"); }, "Bridge.RuntimeException",
       Reason("didDeactivate", "lost the handle")},
      {"a standard exception", "awakeWithContext:", [] { throw std::out_of_range("index 3"); },
       "std.out_of_range", Reason("awakeWithContext:", "index 3")},
      {"anything else", "willActivate", [] { throw 42; }, "UnknownException",
       Reason("willActivate", "an unknown exception")},
      {"the native exception that an ObjCException carries", "didDeactivate",
       [] {
         throw Foundation::ObjCException(
             Foundation::NSException("NSRangeException", "index 3 beyond bounds [0 .. 2]"));
       },
       "NSRangeException", "index 3 beyond bounds [0 .. 2]"},
      {"a native exception itself", "awakeWithContext:",
       [] { throw Foundation::NSException("NSGenericException", "raised in native code"); },
       "NSGenericException", "raised in native code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    id native = New(RecordingController::RegisteredClass());
    // The first message makes the managed object, so that there is one to arm with the fault.
    SendAnswered(native, "willActivate");
    const auto bound = RecordingController::BoundTo(native);
    bound->FailWith(c.fault);
    try {
      SendAnswered(native, c.selector);
      ADD_FAILURE() << "no exception";
    } catch (const Foundation::NSException& raised) {
      EXPECT_EQ(raised.Name(), c.name);
      EXPECT_EQ(raised.Reason(), c.reason);
    }

    // The object still answers, on the same managed object.
    bound->FailWith(nullptr);
    SendAnswered(native, c.selector);
    // Three runs: the willActivate that bound the object, the message that threw and the one after
    // it. A handler that throws is still counted.
    EXPECT_EQ(bound->HandlersRun().size(), 3u);
    EXPECT_EQ(RecordingController::BoundTo(native), bound);
    Release(native);
  }
}

}  // namespace
}  // namespace testing_support
