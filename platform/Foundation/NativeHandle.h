// The pointer of a native object as managed code carries it: opaque, never
// dereferenced outside the platform.
#pragma once

namespace Foundation {

struct NativeHandle {
  void* pointer = nullptr;

  friend bool operator==(NativeHandle, NativeHandle) = default;
};

}  // namespace Foundation
