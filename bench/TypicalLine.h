// The line the extension writes most: a controller's willActivate line, about
// fifty bytes with the controller's text form in it.
#pragma once

#include <objc/objc.h>

#include <string>

namespace bench {

// The bytes, line feed included, that willActivate to `controller` writes.
// REQUIRES: `controller` is a native InterfaceController with its controller object.
std::string WillActivateLine(id controller);

}  // namespace bench
