// Stands in for WatchKit's own implementations, to see what reaches them.
//
// Install() replaces -awakeWithContext:, -willActivate and -didDeactivate of
// WKInterfaceController, once per process, after the extension's classes are
// registered. The replacements record each call and, like WatchKit's own, show
// nothing.
//
// This runtime carries a replaced method into dispatch tables unreliably: a
// table installed before the replacement keeps the old method for inherited
// selectors, and one installed after it may take the replaced method in place
// of a subclass's own. What works: install the tables of the classes below
// first, replace, then add a method to the replaced class, which makes the
// runtime rebuild the tables below it. Install() does that.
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
