/*
 * Drives one extension from start to finish with Objective-C messages: it finds the delegate's
 * class by protocol and the controllers' classes by name, then sends each object its messages in a
 * fixed order. RunSession does this work, and Main turns the two kinds of exception it catches
 * into a line on stderr and a failing exit code. The extension's classes must be in the runtime
 * before Main looks for them, since nothing here registers them.
 */
#include "WatchKit/Main.h"

#include <objc/runtime.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "Foundation/NSException.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "WatchKit/WatchAppStoryboard.h"

namespace WatchKit {
namespace {

using Foundation::Send;

struct Selectors {
  SEL alloc = sel_registerName("alloc");
  SEL init = sel_registerName("init");
  SEL release = sel_registerName("release");
  SEL awakeWithContext = sel_registerName("awakeWithContext:");
  SEL willActivate = sel_registerName("willActivate");
  SEL didDeactivate = sel_registerName("didDeactivate");
};

// A failure of WatchKit's own, outside any message.
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asks the runtime for the number of classes first and then for the classes. The first adopter in
// the runtime's order is taken, so a second one would be passed over.
Class DelegateClass() {
  std::vector<Class> classes(static_cast<std::size_t>(objc_getClassList(nullptr, 0)));
  classes.resize(static_cast<std::size_t>(
      objc_getClassList(classes.data(), static_cast<int>(classes.size()))));
  for (Class cls : classes) {
    if (class_conformsToProtocol(cls, WKExtensionDelegateProtocol())) return cls;
  }
  throw SessionError("no class adopts WKExtensionDelegate");
}

Class StoryboardClass(const char* name) {
  Class cls = objc_getClass(name);
  // Checked here because a message to Nil does nothing, and the session would run on without its
  // controller.
  if (cls == Nil)
    throw SessionError(std::string("the storyboard's class ") + name + " is not registered");
  return cls;
}

id Make(const Selectors& sel, Class cls) {
  return Send<id>(Send<id>(reinterpret_cast<id>(cls), sel.alloc), sel.init);
}

void RunSession(const Selectors& sel) {
  id delegate = Make(sel, DelegateClass());

  id interface = Make(sel, StoryboardClass(WatchAppStoryboard::kInterfaceControllerClass));
  Send(interface, sel.awakeWithContext, nil);
  Send(interface, sel.willActivate);
  Send(interface, sel.didDeactivate);
  Send(interface, sel.release);

  id notification = Make(sel, StoryboardClass(WatchAppStoryboard::kNotificationControllerClass));
  Send(notification, sel.willActivate);
  Send(notification, sel.didDeactivate);
  Send(notification, sel.release);

  // Released last, so the delegate is alive for the whole life of both controllers.
  Send(delegate, sel.release);
}

}  // namespace

int Main(int, char**) {
  try {
    RunSession(Selectors{});
  } catch (const Foundation::NSException& uncaught) {
    std::fprintf(stderr, "WatchKit: terminating on uncaught exception %s\n", uncaught.what());
    return EXIT_FAILURE;
  } catch (const SessionError& error) {
    std::fprintf(stderr, "WatchKit: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return 0;
}

}  // namespace WatchKit
