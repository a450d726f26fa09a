// The model class of the WKExtensionDelegate protocol. A subclass's native
// class is an NSObject that adopts the protocol; the model itself is not in the
// native superclass chain.
#pragma once

#include "Foundation/NSObject.h"

namespace WatchKit {

class WKExtensionDelegate : public Foundation::NSObject {
 public:
  static Protocol* AdoptedProtocol();

 protected:
  // Binds to the receiver of the `init` that is creating this object.
  WKExtensionDelegate() = default;
};

}  // namespace WatchKit
