// The managed runtime's exceptions. Every failure that managed code raises is
// an Exception; the Objective-C boundary turns one that escapes a handler into
// the native exception.
#pragma once

#include <stdexcept>

namespace System {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A format text that is not valid for the arguments given.
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace System
