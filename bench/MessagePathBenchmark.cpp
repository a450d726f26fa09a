// Lifecycle messages sent through objc_msg_lookup, as WatchKit sends them, to
// the extension's native controllers; each line goes to /dev/null.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Foundation/ObjCMessage.h"
#include "NativeControllers.h"

namespace bench {
namespace {

using Foundation::Send;

// With range(0) controllers live, each with its controller object, the loop
// goes round the same few of them at every count: only the count changes, so a
// cost that grows with it is the bridge's, not the cache's.
void WillActivate(benchmark::State& state) {
  const AwakeInterfaceControllers live(static_cast<std::size_t>(state.range(0)));
  const std::vector<id> targets = live.Spread(std::min<std::size_t>(live.size(), 16));
  const SEL willActivate = sel_registerName("willActivate");
  std::size_t next = 0;
  for (auto _ : state) {
    Send(targets[next], willActivate);
    if (++next == targets.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WillActivate)->ArgName("live")->Arg(1)->Arg(1'000)->Arg(100'000)->UseRealTime();

// The handler hands the message to WatchKit's own awakeWithContext: first.
void AwakeWithNilContext(benchmark::State& state) {
  const AwakeInterfaceControllers own(1);
  const SEL awakeWithContext = sel_registerName("awakeWithContext:");
  for (auto _ : state) Send(own.front(), awakeWithContext, nil);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AwakeWithNilContext)->UseRealTime();

// A native controller's whole life: alloc and WatchKit's init; the first
// willActivate, which makes the controller object from the native handle (the
// class's factory found under the creation lock, a GC handle, the object's own
// native retain) before it writes its line; and the release, which ends the
// controller object, deallocates the native one and frees the handle.
void FirstMessage(benchmark::State& state) {
  const AllocInitRelease sel;
  const SEL willActivate = sel_registerName("willActivate");
  Class cls = objc_getClass("InterfaceController");
  for (auto _ : state) {
    id native = Make(sel, cls);
    Send(native, willActivate);
    Send(native, sel.release);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FirstMessage)->UseRealTime();

// The extension's init makes the controller object through the default
// constructor; the release ends both objects. No line.
void NotificationControllerLife(benchmark::State& state) {
  const AllocInitRelease sel;
  Class cls = objc_getClass("NotificationController");
  for (auto _ : state) Send(Make(sel, cls), sel.release);
}
BENCHMARK(NotificationControllerLife)->UseRealTime();

// Each thread sends to a controller of its own: they share only the console
// and the runtime. Lines per second are those of all threads together.
void WillActivateOnOwnController(benchmark::State& state) {
  const AwakeInterfaceControllers own(1);
  const SEL willActivate = sel_registerName("willActivate");
  for (auto _ : state) Send(own.front(), willActivate);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WillActivateOnOwnController)->UseRealTime()->Threads(1)->Threads(16);

}  // namespace
}  // namespace bench
