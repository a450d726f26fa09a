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
#include "Foundation/NSException.h"
#include "Foundation/NSObject.h"
#include "Foundation/ObjCMessage.h"
#include "MessageTexts.h"
#include "WatchKitSpy.h"
#include "support/CapturedStdout.h"
#include "support/ExpectedLine.h"
#include "support/NativeObjects.h"

namespace extension_tests {

using Foundation::Send;
using quorvalen::WatchOSExtension::kAwakeText;
using quorvalen::WatchOSExtension::kDidDeactivateText;
using quorvalen::WatchOSExtension::kWillActivateText;
using testing_support::Alloc;
using testing_support::Description;
using testing_support::ExpectedLine;
using testing_support::New;
using testing_support::Release;
using testing_support::RetainCount;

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

  // What `send` raised to its sender, or a failure if nothing, and what it wrote.
  struct Raised {
    Foundation::NSException exception;
    std::string output;
  };
  template <class Send>
  static Raised RaisedBy(Send&& send) {
    testing_support::CapturedStdout captured;
    try {
      send();
    } catch (const Foundation::NSException& raised) {
      captured.Restore();
      return {raised, captured.Text()};
    }
    captured.Restore();
    ADD_FAILURE() << "no native exception";
    return {Foundation::NSException("", ""), captured.Text()};
  }
};

}  // namespace extension_tests
