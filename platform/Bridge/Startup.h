// Start-up of the extension's process.
#pragma once

extern "C" {
// The entry point of the extension: runs it with WatchKit's main and returns
// its exit status.
int bridge_watchextension_main(int argc, char** argv);
}

namespace Bridge {

inline constexpr const char* kExecutableName = "quorvalenWatchOSExtension";

// What the process needs before any message: a closed standard output must
// never end it, so SIGPIPE is ignored and the write's error is dropped.
void StartExtensionLaunchMode();

// Makes `kExecutableName` the first argument, starts extension launch mode,
// registers the declared classes and returns `watchKitMain(argc, argv)`.
// A registration failure is reported on standard error, and returns EXIT_FAILURE.
int RunExtension(int argc, char** argv, int (*watchKitMain)(int, char**));

}  // namespace Bridge
