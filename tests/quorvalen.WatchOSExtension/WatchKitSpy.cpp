/*
 * Swaps three WKInterfaceController methods for recorders. A message that reaches one of them goes
 * through Record into a list shared by the process, which Take hands out and empties.
 * RaiseOnNextAwake leaves an exception in the same state for AwakeWithContext to throw. One mutex
 * guards both.
 */
#include "WatchKitSpy.h"

#include <unistd.h>

#include <mutex>
#include <utility>

#include "Bridge/ObjectMap.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"

namespace extension_tests {
namespace {

struct State {
  std::mutex lock;
  std::vector<WatchKitCall> calls;
  std::optional<Foundation::NSException> awakeRaises;
};

State& Spy() {
  static State state;
  return state;
}

void Record(SEL selector, id receiver, id context) {
  State& spy = Spy();
  // lseek by 0 from the current position moves nothing and returns the offset; on a pipe or socket
  // it fails and -1 is stored.
  WatchKitCall call{sel_getName(selector), receiver, context, Bridge::Find(receiver) != nullptr,
                    lseek(STDOUT_FILENO, 0, SEEK_CUR)};
  const std::lock_guard hold(spy.lock);
  spy.calls.push_back(std::move(call));
}

void AwakeWithContext(id self, SEL cmd, id context) {
  Record(cmd, self, context);
  State& spy = Spy();
  // Swapping with an empty optional takes the exception and clears it, so it is raised once. The
  // throw comes after the block, with the mutex released and the call already recorded.
  std::optional<Foundation::NSException> raise;
  {
    const std::lock_guard hold(spy.lock);
    raise.swap(spy.awakeRaises);
  }
  if (raise) throw *raise;
}

void Lifecycle(id self, SEL cmd) { Record(cmd, self, nil); }

bool Inherits(Class cls, Class base) {
  for (; cls != Nil; cls = class_getSuperclass(cls)) {
    if (cls == base) return true;
  }
  return false;
}

// Installs the dispatch table of `base` and of every class below it so far.
void InstallDispatchTables(Class base) {
  // The first call, with no buffer, only returns the number of classes.
  std::vector<Class> classes(static_cast<std::size_t>(objc_getClassList(nullptr, 0)));
  objc_getClassList(classes.data(), static_cast<int>(classes.size()));
  for (Class cls : classes) {
    if (!Inherits(cls, base)) continue;
    // The object gets no init; the messages to it are what makes the runtime install the class's
    // table, and release balances alloc.
    id object = Foundation::Send<id>(reinterpret_cast<id>(cls), sel_registerName("alloc"));
    Foundation::Send<unsigned long>(object, sel_registerName("retainCount"));
    Foundation::Send(object, sel_registerName("release"));
  }
}

void RebuildDispatchTables(id, SEL) {}

}  // namespace

void WatchKitSpy::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    using Foundation::ToImp;
    Class controller = WatchKit::WKInterfaceControllerClass();
    InstallDispatchTables(controller);
    class_replaceMethod(controller, sel_registerName("awakeWithContext:"), ToImp(AwakeWithContext),
                        "v@:@");
    class_replaceMethod(controller, sel_registerName("willActivate"), ToImp(Lifecycle), "v@:");
    class_replaceMethod(controller, sel_registerName("didDeactivate"), ToImp(Lifecycle), "v@:");
    class_addMethod(controller, sel_registerName("watchKitSpyInstalled"),
                    ToImp(RebuildDispatchTables), "v@:");
  });
}

std::vector<WatchKitCall> WatchKitSpy::Take() {
  const std::lock_guard hold(Spy().lock);
  return std::exchange(Spy().calls, {});
}

void WatchKitSpy::RaiseOnNextAwake(Foundation::NSException exception) {
  const std::lock_guard hold(Spy().lock);
  Spy().awakeRaises = std::move(exception);
}

}  // namespace extension_tests
