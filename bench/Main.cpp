// One benchmark program for the line and message paths. The lines go to
// /dev/null, so that the floor is the cost of write(2) itself; the report goes
// to standard error.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "Bridge/Registrar.h"

int main(int argc, char** argv) {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) return EXIT_FAILURE;
  // As start-up does, before any thread sends a message.
  Bridge::RegisterDeclaredClasses();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  // The library's own reporter writes to standard output; this one writes to
  // standard error, in colour only on a terminal, as the library's would.
  benchmark::ConsoleReporter reporter(isatty(STDERR_FILENO)
                                          ? benchmark::ConsoleReporter::OO_ColorTabular
                                          : benchmark::ConsoleReporter::OO_Tabular);
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
