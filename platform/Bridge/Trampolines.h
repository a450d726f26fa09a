// The methods that the registrar gives each registered class: one trampoline
// per exported selector, which finds or makes the managed object and runs its
// handler, and the bookkeeping methods that keep the GC handle.
#pragma once

#include <objc/runtime.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include "Bridge/Boundary.h"
#include "Bridge/GCHandle.h"
#include "Bridge/ObjectMap.h"
#include "Bridge/RuntimeException.h"
#include "Foundation/NSObject.h"
#include "Foundation/ObjCMessage.h"

namespace Bridge {

// What the registrar learns when it registers the class of T, for T's methods.
template <class T>
struct ExportedClass {
  static inline Class cls = Nil;
  static inline Class superclass = Nil;
  static inline std::ptrdiff_t handleOffset = 0;
};

namespace Trampoline {

template <class T>
std::atomic_ref<void*> HandleSlot(id self) {
  return std::atomic_ref(
      *reinterpret_cast<void**>(reinterpret_cast<char*>(self) + ExportedClass<T>::handleOffset));
}

// The object map makes a native object of T's class only as a T. A bound
// object is found in `self`'s own handle slot, which a trampoline of T's class
// knows, without the object map asking `self` for its handle.
template <class T>
std::shared_ptr<T> Target(id self) {
  if (void* handle = HandleSlot<T>(self).load(std::memory_order_acquire)) {
    if (auto bound = static_cast<GCHandle*>(handle)->Target()) {
      return std::static_pointer_cast<T>(std::move(bound));
    }
  }
  return std::static_pointer_cast<T>(GetOrCreate(self));
}

template <class T>
id Init(id self, SEL cmd) {
  return Guard(self, cmd, [&] {
    if (CreateForInit(self, []() -> std::unique_ptr<Foundation::NSObject> {
          return std::make_unique<T>();
        })) {
      return self;
    }
    return Foundation::SendSuper<id>(self, ExportedClass<T>::superclass, cmd);
  });
}

template <class T, void (T::*Handler)()>
void Message(id self, SEL cmd) {
  Guard(self, cmd, [&] {
    const auto target = Target<T>(self);
    ((*target).*Handler)();
  });
}

template <class T, void (T::*Handler)(Foundation::NSObject*)>
void MessageWithObject(id self, SEL cmd, id object) {
  Guard(self, cmd, [&] {
    const auto target = Target<T>(self);
    const auto argument = GetOrCreate(object);
    ((*target).*Handler)(argument.get());
  });
}

template <class T>
id Retain(id self, SEL cmd) {
  return Guard(self, cmd, [&] {
    id result = Foundation::SendSuper<id>(self, ExportedClass<T>::superclass, cmd);
    FollowRetainCount(self);
    return result;
  });
}

template <class T>
void Release(id self, SEL cmd) {
  Guard(self, cmd, [&] {
    static const SEL retainCount = sel_registerName("retainCount");
    // The last release deallocates `self`: after it nothing may touch it.
    const bool survives = Foundation::Send<unsigned long>(self, retainCount) > 1;
    Foundation::SendSuper(self, ExportedClass<T>::superclass, cmd);
    if (survives) FollowRetainCount(self);
  });
}

template <class T>
void* GetGCHandle(id self, SEL) {
  return HandleSlot<T>(self).load(std::memory_order_acquire);
}

template <class T>
void SetGCHandle(id self, SEL, void* handle) {
  HandleSlot<T>(self).store(handle, std::memory_order_release);
}

// Answered for the managed object: a native object that cannot have one does
// not answer at all.
template <class T>
BOOL ConformsToProtocol(id self, SEL cmd, Protocol* protocol) {
  return Guard(self, cmd, [&] {
    Target<T>(self);
    return Foundation::SendSuper<BOOL>(self, ExportedClass<T>::superclass, cmd, protocol);
  });
}

template <class T>
void CxxDestruct(id self, SEL cmd) {
  Guard(self, cmd, [&] {
    if (void* handle = HandleSlot<T>(self).exchange(nullptr, std::memory_order_acq_rel)) {
      GCHandleTable::Shared().Free(static_cast<GCHandle*>(handle));
    }
  });
}

}  // namespace Trampoline
}  // namespace Bridge
