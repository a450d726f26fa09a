// A failure of the bridge itself, such as a native object it cannot bind.
#pragma once

#include "System/Exception.h"

namespace Bridge {

class RuntimeException : public System::Exception {
 public:
  using Exception::Exception;
};

}  // namespace Bridge
