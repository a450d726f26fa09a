/*
 * Prepares the process in a fixed order and then hands control to the main function it was given:
 * arguments first, then signal handling, then class registration.
 */
#include "Bridge/Startup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Bridge/Registrar.h"
#include "Bridge/RuntimeException.h"
#include "WatchKit/Main.h"

namespace Bridge {

void StartExtensionLaunchMode() { std::signal(SIGPIPE, SIG_IGN); }

int RunExtension(int argc, char** argv, int (*watchKitMain)(int, char**)) {
  static std::string name = kExecutableName;
  char* named[] = {name.data(), nullptr};
  // With argc 0 there may be no argument slot to overwrite, so a one-entry, null-terminated array
  // stands in for argv.
  if (argc < 1) {
    argc = 1;
    argv = named;
  } else {
    argv[0] = name.data();
  }
  StartExtensionLaunchMode();
  try {
    RegisterDeclaredClasses();
  } catch (const RuntimeException& error) {
    std::fprintf(stderr, "%s: %s\n", kExecutableName, error.what());
    return EXIT_FAILURE;
  }
  return watchKitMain(argc, argv);
}

}  // namespace Bridge

int bridge_watchextension_main(int argc, char** argv) {
  return Bridge::RunExtension(argc, argv, WatchKit::Main);
}
