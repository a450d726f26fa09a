// GC handles tie each native object of a registered class to its managed
// object. A handle holds the managed object strongly while native code retains
// the native object, and weakly otherwise: the managed object then lives only
// as long as managed code holds it, and its end gives back its own native
// retain, which deallocates the native object and frees the handle.
//
// Thread-safe. Never drop a managed object while holding a handle's lock or the
// table's: its destructor releases the native object, which may free handles.
#pragma once

#include <objc/objc.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "Foundation/NSObject.h"

namespace Bridge {

class GCHandle {
 public:
  // The managed object, or null once it has ended.
  std::shared_ptr<Foundation::NSObject> Target() const;

  // Holds the target strongly when `native`, the target's native object, has
  // more retains than the target's own. Returns the strong reference the handle
  // let go of, if any: dropping it may deallocate `native` and free this handle.
  [[nodiscard]] std::shared_ptr<Foundation::NSObject> FollowRetainCount(id native);

 private:
  friend class GCHandleTable;

  mutable std::mutex lock_;
  std::weak_ptr<Foundation::NSObject> weak_;
  std::shared_ptr<Foundation::NSObject> strong_;
};

// Where handles live: freed handles are reused, so the table grows only to the
// largest number of handles ever live at once.
class GCHandleTable {
 public:
  static GCHandleTable& Shared();

  // A handle that holds `target` weakly.
  GCHandle* Allocate(const std::shared_ptr<Foundation::NSObject>& target);
  // Frees `handle`, dropping what it held after it has let go of every lock.
  void Free(GCHandle* handle);

  std::size_t Live() const;
  // Handles ever made: the high-water mark of live ones.
  std::size_t Capacity() const;

 private:
  mutable std::mutex lock_;
  std::deque<GCHandle> handles_;
  std::vector<GCHandle*> free_;
};

}  // namespace Bridge
