// Typed calls through the GNU Objective-C runtime: a message is a lookup and a
// call of the implementation found, with the receiver and selector first.
#pragma once

#include <objc/message.h>
#include <objc/runtime.h>

namespace Foundation {

// An implementation function as the runtime stores it.
template <class Function>
IMP ToImp(Function* function) {
  return reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(function));
}

template <class Result, class... Args>
Result CallImp(IMP implementation, id receiver, SEL selector, Args... args) {
  using Typed = Result (*)(id, SEL, Args...);
  return reinterpret_cast<Typed>(reinterpret_cast<void (*)()>(implementation))(receiver, selector,
                                                                               args...);
}

// [receiver selector args...]
template <class Result = void, class... Args>
Result Send(id receiver, SEL selector, Args... args) {
  return CallImp<Result>(objc_msg_lookup(receiver, selector), receiver, selector, args...);
}

// The message to `receiver` with the lookup starting at class `start`, as a
// call to super does.
template <class Result = void, class... Args>
Result SendSuper(id receiver, Class start, SEL selector, Args... args) {
  objc_super super{receiver, start};
  return CallImp<Result>(objc_msg_lookup_super(&super, selector), receiver, selector, args...);
}

}  // namespace Foundation
