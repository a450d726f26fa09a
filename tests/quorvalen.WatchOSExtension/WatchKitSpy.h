// Stands in for WatchKit's own implementations, to see what reaches them.
//
// Install() replaces -awakeWithContext:, -willActivate and -didDeactivate of
// WKInterfaceController, once per process and before any message, since the
// runtime may not carry a replacement into a dispatch table it has already
// installed. (It replaces no -init: replacing a method that a subclass also
// defines, such as -init, can hide the subclass's own methods in this runtime.)
// The replacements record each call and, like WatchKit's own, show nothing.
#pragma once

#include <objc/runtime.h>

#include <optional>
#include <string>
#include <vector>

#include "Foundation/NSException.h"

namespace extension_tests {

struct WatchKitCall {
  std::string selector;
  id receiver;
  id context;            // of awakeWithContext:
  bool controllerBound;  // whether the receiver had its controller object then
  long outputOffset;     // bytes on standard output then, when it is a captured file
};

class WatchKitSpy {
 public:
  static void Install();

  // The calls that reached WatchKit's own methods since the last Take().
  static std::vector<WatchKitCall> Take();

  // The next awakeWithContext: that reaches WatchKit raises `exception`.
  static void RaiseOnNextAwake(Foundation::NSException exception);
};

}  // namespace extension_tests
