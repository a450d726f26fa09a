// The process's main function, as the platform's build tool generates it for
// an extension.
#include "Bridge/Startup.h"

int main(int argc, char** argv) { return bridge_watchextension_main(argc, argv); }
