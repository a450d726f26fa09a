// The Objective-C boundary: the one place where a C++ exception meets a native
// sender. Every function that the runtime can call runs its body inside Guard.
#pragma once

#include <objc/runtime.h>

#include <utility>

namespace Bridge {

// Raises the exception in flight as the native NSException, with a reason that
// names the message: "-[Class selector]: what went wrong". A native exception
// passes unchanged, and so does the one a managed ObjCException carries.
// REQUIRES: called from a catch handler.
[[noreturn]] void RaiseNative(Class receiverClass, SEL selector);

// Runs `body` for the message `selector` sent to `self`.
template <class Body>
decltype(auto) Guard(id self, SEL selector, Body&& body) {
  // Taken first: a release may have freed `self` by the time anything throws.
  const Class receiverClass = object_getClass(self);
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    RaiseNative(receiverClass, selector);
  }
}

}  // namespace Bridge
