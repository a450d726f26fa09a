/*
 * Ties managed objects to native ones, with a strength that follows the native retain count.
 * Handles come weak from one shared table and go back to its free list. Allocate and Free take the
 * table's lock and the handle's in turn, never nested.
 */
#include "Bridge/GCHandle.h"

#include <utility>

#include "Foundation/ObjCMessage.h"

namespace Bridge {

std::shared_ptr<Foundation::NSObject> GCHandle::Target() const {
  const std::lock_guard hold(lock_);
  return strong_ != nullptr ? strong_ : weak_.lock();
}

std::shared_ptr<Foundation::NSObject> GCHandle::FollowRetainCount(id native) {
  static const SEL retainCount = sel_registerName("retainCount");
  // The count is read under the lock, so of retains and releases that race,
  // the last to get here sees the final count and leaves the right strength.
  const std::lock_guard hold(lock_);
  if (Foundation::Send<unsigned long>(native, retainCount) > 1) {
    if (strong_ == nullptr) strong_ = weak_.lock();
    return nullptr;
  }
  // The move leaves strong_ null and weak_ in place; the caller drops the result once this lock is
  // gone.
  return std::move(strong_);
}

GCHandleTable& GCHandleTable::Shared() {
  static GCHandleTable table;
  return table;
}

GCHandle* GCHandleTable::Allocate(const std::shared_ptr<Foundation::NSObject>& target) {
  GCHandle* handle;
  {
    const std::lock_guard hold(lock_);
    if (free_.empty()) {
      // A deque does not move its elements as it grows at the end, so handles given out earlier
      // keep their addresses.
      handle = &handles_.emplace_back();
    } else {
      handle = free_.back();
      free_.pop_back();
    }
  }
  const std::lock_guard hold(handle->lock_);
  handle->weak_ = target;
  return handle;
}

void GCHandleTable::Free(GCHandle* handle) {
  // Declared ahead of both locks and so destroyed after them, when a managed object's destructor
  // may free handles itself.
  std::weak_ptr<Foundation::NSObject> weak;
  std::shared_ptr<Foundation::NSObject> strong;
  {
    const std::lock_guard hold(handle->lock_);
    weak = std::move(handle->weak_);
    strong = std::move(handle->strong_);
  }
  const std::lock_guard hold(lock_);
  free_.push_back(handle);
}

std::size_t GCHandleTable::Live() const {
  const std::lock_guard hold(lock_);
  return handles_.size() - free_.size();
}

std::size_t GCHandleTable::Capacity() const {
  const std::lock_guard hold(lock_);
  return handles_.size();
}

}  // namespace Bridge
