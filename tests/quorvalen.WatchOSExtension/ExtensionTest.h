// What every test of the extension's classes starts from: the classes
// registered as start-up registers them, WatchKit's own methods spied on, and
// helpers to look at a class as the runtime sees it.
#pragma once

#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <memory>
#include <string>
#include <vector>

#include "Bridge/ObjectMap.h"
#include "Foundation/NSObject.h"
#include "WatchKitSpy.h"
#include "support/CapturedStdout.h"
#include "support/NativeMessages.h"

namespace extension_tests {

class ExtensionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override { WatchKitSpy::Take(); }

  static SEL Selector(const char* name) { return sel_registerName(name); }
  // The class's own methods, in the order of its method list.
  static std::vector<std::string> MethodNames(Class cls);
  static std::vector<std::string> ProtocolNames(Class cls);
  // The methods that the platform adds to every class it registers.
  static const std::vector<std::string>& BookkeepingMethods();

  // Lines written while `send` ran, each with its line feed.
  template <class Send>
  static std::string OutputOf(Send&& send) {
    testing_support::CapturedStdout captured;
    send();
    captured.Restore();
    return captured.Text();
  }

  static std::shared_ptr<Foundation::NSObject> Controller(id native) {
    return Bridge::Find(native);
  }
};

}  // namespace extension_tests
