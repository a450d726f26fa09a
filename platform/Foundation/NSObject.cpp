/*
 * Ties each managed object to one native object: construction sends retain, destruction sends
 * release, and a counter follows the managed objects alive. The default constructor takes its
 * native object from a thread-local receiver, so an InitScope must be open on the same thread
 * before it runs.
 */
#include "Foundation/NSObject.h"

#include <atomic>
#include <utility>

#include "Foundation/NativeNSObject.h"
#include "Foundation/ObjCException.h"
#include "Foundation/ObjCMessage.h"
#include "System/Exception.h"

namespace Foundation {
namespace {

thread_local id initReceiver = nil;
std::atomic<std::size_t> live{0};

// Clears the receiver as it reads it, so one scope binds at most one object; a second default
// construction in the same scope throws instead of sharing the native object.
id TakeInitReceiver() {
  id receiver = std::exchange(initReceiver, nil);
  if (receiver == nil) {
    throw System::Exception(
        "a managed object made by its default constructor needs the native "
        "object of an init to bind to");
  }
  return receiver;
}

id Retained(id native) {
  static const SEL retain = sel_registerName("retain");
  return CallNative([&] { return Send<id>(native, retain); });
}

}  // namespace

// Keeps the outer receiver, so that an init nested inside another puts it back when it ends.
NSObject::InitScope::InitScope(id receiver) : previous_(std::exchange(initReceiver, receiver)) {}

NSObject::InitScope::~InitScope() { initReceiver = previous_; }

NSObject::NSObject(NativeHandle handle) : handle_{Retained(static_cast<id>(handle.pointer))} {
  live.fetch_add(1, std::memory_order_relaxed);
}

NSObject::NSObject() : NSObject(NativeHandle{TakeInitReceiver()}) {}

NSObject::~NSObject() {
  static const SEL release = sel_registerName("release");
  live.fetch_sub(1, std::memory_order_relaxed);
  Send(static_cast<id>(handle_.pointer), release);
}

std::size_t NSObject::LiveObjects() { return live.load(std::memory_order_relaxed); }

void NSObject::AppendTextForm(std::string& out) const {
  static const SEL description = sel_registerName("description");
  const char* text =
      CallNative([&] { return Send<const char*>(static_cast<id>(handle_.pointer), description); });
  if (text != nullptr) {
    out += text;
  } else {
    Object::AppendTextForm(out);
  }
}

Class NSObject::NativeClass() { return NSObjectClass(); }

}  // namespace Foundation
