// The cost of one output line, against the floor of a raw write(2) of the same
// bytes. Standard output goes to /dev/null for the whole run.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "System/CompositeFormat.h"
#include "System/Console.h"

namespace {

constexpr std::string_view kText = "{0} will activate";

// Formats as a controller's native description does.
class Controller : public System::Object {
 public:
  void AppendTextForm(std::string& out) const override {
    out += "<InterfaceController: 0x55d2c4a1e2f0>";
  }
};

const Controller controller;

std::string TypicalLine() {
  std::string line;
  System::AppendFormatted(line, kText, &controller);
  return line + '\n';
}

void RawWrite(benchmark::State& state) {
  const std::string line = TypicalLine();
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(STDOUT_FILENO, line.data(), line.size()));
  }
}
BENCHMARK(RawWrite);

void ConsoleWriteLine(benchmark::State& state) {
  for (auto _ : state) System::Console::WriteLine(kText, &controller);
}
BENCHMARK(ConsoleWriteLine);

}  // namespace

// The lines go to /dev/null; the report goes to standard error.
int main(int argc, char** argv) {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) return EXIT_FAILURE;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
