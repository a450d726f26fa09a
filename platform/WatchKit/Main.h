// WatchKit's main function, which runs the extension.
#pragma once

namespace WatchKit {

// Runs one watch session on the calling thread:
//   1. alloc and init of the extension's delegate, the registered class that
//      adopts WKExtensionDelegate;
//   2. the storyboard's interface controller: alloc, init, awakeWithContext:
//      with nil, willActivate, didDeactivate, release;
//   3. the storyboard's notification controller: alloc, init, willActivate,
//      didDeactivate, release;
//   4. release of the delegate.
// Returns 0. A native exception that reaches it, or a class it cannot find, is
// reported on standard error and ends the session with EXIT_FAILURE.
int Main(int argc, char** argv);

}  // namespace WatchKit
