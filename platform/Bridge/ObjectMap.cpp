#include "Bridge/ObjectMap.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "Bridge/GCHandle.h"
#include "Bridge/RuntimeException.h"
#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCMessage.h"
#include "WatchKit/NativeClasses.h"
#include "WatchKit/WKUserNotificationInterfaceController.h"

namespace Bridge {
namespace {

using Foundation::NSObject;

template <class Binding>
std::unique_ptr<NSObject> Wrap(Foundation::NativeHandle handle) {
  return std::make_unique<Binding>(handle);
}

struct ClassMap {
  std::mutex lock;
  std::unordered_map<Class, HandleFactory> factories{
      {Foundation::NSObjectClass(), Wrap<NSObject>},
      {WatchKit::WKInterfaceControllerClass(), Wrap<WatchKit::WKInterfaceController>},
      {WatchKit::WKUserNotificationInterfaceControllerClass(),
       Wrap<WatchKit::WKUserNotificationInterfaceController>},
  };
};

ClassMap& Classes() {
  static ClassMap map;
  return map;
}

// The nearest mapped class decides; a native subclass of it is made as it is.
HandleFactory FactoryFor(id native) {
  ClassMap& map = Classes();
  const std::lock_guard hold(map.lock);
  for (Class cls = object_getClass(native); cls != Nil; cls = class_getSuperclass(cls)) {
    if (auto found = map.factories.find(cls); found != map.factories.end()) return found->second;
  }
  return nullptr;
}

[[noreturn]] void CannotBind(id native, const char* why) {
  throw RuntimeException(std::string("cannot bind the native object of class ") +
                         class_getName(object_getClass(native)) + " to a managed object: " + why);
}

std::shared_ptr<NSObject> MakeFromHandle(id native) {
  const HandleFactory factory = FactoryFor(native);
  if (factory == nullptr) CannotBind(native, "its managed type has no constructor from a handle");
  return std::shared_ptr<NSObject>(factory(Foundation::NativeHandle{native}));
}

// Makes one managed object at a time, so that racing first messages make one.
// Recursive: a constructor may itself need the managed object of another.
std::recursive_mutex creation;

// -- Registered classes: the handle in the native object ---------------------

bool HasHandle(id native) {
  static const SEL get = sel_registerName("bridgeGetGCHandle");
  return class_respondsToSelector(object_getClass(native), get);
}

GCHandle* HandleOf(id native) {
  static const SEL get = sel_registerName("bridgeGetGCHandle");
  return static_cast<GCHandle*>(Foundation::Send<void*>(native, get));
}

std::shared_ptr<NSObject> FindBound(id native) {
  GCHandle* handle = HandleOf(native);
  return handle != nullptr ? handle->Target() : nullptr;
}

void BindHandle(id native, const std::shared_ptr<NSObject>& managed) {
  static const SEL set = sel_registerName("bridgeSetGCHandle:");
  GCHandle* handle = GCHandleTable::Shared().Allocate(managed);
  Foundation::Send(native, set, static_cast<void*>(handle));
  // Published first and strengthened after, so that a retain or release racing
  // with the binding finds the handle and follows the count itself. The handle
  // starts weak, so it has nothing to give back.
  static_cast<void>(handle->FollowRetainCount(native));
}

// -- Other native objects: wrappers ------------------------------------------

struct WrapperMap {
  std::mutex lock;
  std::unordered_map<id, std::weak_ptr<NSObject>> wrappers;
};

WrapperMap& Wrappers() {
  static WrapperMap map;
  return map;
}

std::shared_ptr<NSObject> FindWrapper(id native) {
  WrapperMap& map = Wrappers();
  const std::lock_guard hold(map.lock);
  const auto found = map.wrappers.find(native);
  return found != map.wrappers.end() ? found->second.lock() : nullptr;
}

std::shared_ptr<NSObject> MakeWrapper(id native) {
  const HandleFactory factory = FactoryFor(native);
  if (factory == nullptr) CannotBind(native, "no managed type stands for its class");
  // The wrapper leaves the map as it ends, unless a newer one has taken its place.
  std::shared_ptr<NSObject> wrapper(
      factory(Foundation::NativeHandle{native}).release(), [native](NSObject* ended) {
        {
          WrapperMap& map = Wrappers();
          const std::lock_guard hold(map.lock);
          const auto found = map.wrappers.find(native);
          if (found != map.wrappers.end() && found->second.expired()) {
            map.wrappers.erase(found);
          }
        }
        delete ended;
      });
  WrapperMap& map = Wrappers();
  const std::lock_guard hold(map.lock);
  map.wrappers[native] = wrapper;
  return wrapper;
}

}  // namespace

void MapClass(Class cls, HandleFactory fromHandle) {
  ClassMap& map = Classes();
  const std::lock_guard hold(map.lock);
  map.factories[cls] = fromHandle;
}

std::shared_ptr<NSObject> Find(id native) {
  if (native == nil) return nullptr;
  return HasHandle(native) ? FindBound(native) : FindWrapper(native);
}

std::shared_ptr<NSObject> GetOrCreate(id native) {
  if (auto found = Find(native)) return found;
  if (native == nil) return nullptr;
  const std::lock_guard hold(creation);
  if (auto found = Find(native)) return found;
  if (!HasHandle(native)) return MakeWrapper(native);
  auto made = MakeFromHandle(native);
  BindHandle(native, made);
  return made;
}

bool CreateForInit(id native, DefaultFactory construct) {
  const std::lock_guard hold(creation);
  if (FindBound(native) != nullptr) return false;
  std::shared_ptr<NSObject> made;
  {
    const NSObject::InitScope scope(native);
    made = construct();
  }
  BindHandle(native, made);
  return true;
}

void FollowRetainCount(id native) {
  if (!HasHandle(native)) return;
  if (GCHandle* handle = HandleOf(native)) {
    // Dropped here, after the handle's lock: this may end the managed object.
    const auto released = handle->FollowRetainCount(native);
  }
}

}  // namespace Bridge
