// A line's way out, against the floor of a raw write(2) of the same bytes.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>

#include "Bridge/ObjectMap.h"
#include "MessageTexts.h"
#include "NativeControllers.h"
#include "System/Console.h"
#include "TypicalLine.h"

namespace bench {
namespace {

// The floor. Each thread writes the line of a controller of its own, as each
// thread of WillActivateOnOwnController sends to its own.
void RawWrite(benchmark::State& state) {
  const AwakeInterfaceControllers own(1);
  const std::string line = WillActivateLine(own.front());
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(STDOUT_FILENO, line.data(), line.size()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawWrite)->UseRealTime()->Threads(1)->Threads(16);

// What willActivate's handler does: ask the native object for the controller's
// text form, format the line, check its UTF-8 and write it.
void ConsoleWriteLine(benchmark::State& state) {
  const AwakeInterfaceControllers own(1);
  const auto controller = Bridge::Find(own.front());
  for (auto _ : state) {
    System::Console::WriteLine(quorvalen::WatchOSExtension::kWillActivateText, controller.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ConsoleWriteLine)->UseRealTime();

}  // namespace
}  // namespace bench
