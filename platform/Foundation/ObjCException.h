// A native exception as managed code sees it: raised inside a call from
// managed code into native code, it comes out as this managed exception, and
// the Objective-C boundary turns it back into the same native exception.
#pragma once

#include <utility>

#include "Foundation/NSException.h"
#include "System/Exception.h"

namespace Foundation {

class ObjCException : public System::Exception {
 public:
  explicit ObjCException(NSException native)
      : Exception(native.what()), native_(std::move(native)) {}

  const NSException& Native() const { return native_; }

 private:
  NSException native_;
};

// Runs `call`, a call from managed code into native code.
template <class Call>
decltype(auto) CallNative(Call&& call) {
  try {
    return call();
  } catch (const NSException& native) {
    throw ObjCException(native);
  }
}

}  // namespace Foundation
