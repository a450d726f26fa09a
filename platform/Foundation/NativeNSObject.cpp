/*
 * Builds the root class at run time, with plain functions taking receiver and selector as its
 * methods. The first NSObjectClass call registers the class and records where the retain count
 * lies in an object; the functions reach the count through that offset. Alloc starts the count at
 * one, and the Release that takes it to zero sends dealloc, which runs the destructors and frees
 * the object.
 */
#include "Foundation/NativeNSObject.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>

#include "Foundation/NSException.h"
#include "Foundation/ObjCMessage.h"

namespace Foundation {
namespace {

std::atomic<std::size_t> live{0};
// Set by Register before the class is handed out, and only read after that.
std::ptrdiff_t retainCountOffset = 0;

std::atomic_ref<unsigned long> RetainCountOf(id self) {
  return std::atomic_ref(
      *reinterpret_cast<unsigned long*>(reinterpret_cast<char*>(self) + retainCountOffset));
}

// Two digits hold one byte, so the buffer fits every value and to_chars cannot run out of room.
// 255 becomes ff, without leading zeros.
void AppendHex(std::string& out, std::uintptr_t value) {
  char digits[2 * sizeof value];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

id Alloc(id self, SEL) {
  id object = class_createInstance(reinterpret_cast<Class>(self), 0);
  RetainCountOf(object).store(1, std::memory_order_relaxed);
  live.fetch_add(1, std::memory_order_relaxed);
  return object;
}

id Init(id self, SEL) { return self; }

// Relaxed order is enough: the caller already holds a reference, so the count cannot reach zero
// meanwhile.
id Retain(id self, SEL) {
  RetainCountOf(self).fetch_add(1, std::memory_order_relaxed);
  return self;
}

// fetch_sub returns the count before the subtraction, so 1 means that this call dropped the last
// reference.
void Release(id self, SEL) {
  // The last release must see every write that other owners made before theirs.
  if (RetainCountOf(self).fetch_sub(1, std::memory_order_acq_rel) == 1) {
    static const SEL dealloc = sel_registerName("dealloc");
    Send(self, dealloc);
  }
}

unsigned long RetainCount(id self, SEL) {
  return RetainCountOf(self).load(std::memory_order_acquire);
}

void Dealloc(id self, SEL) {
  static const SEL destruct = sel_registerName(".cxx_destruct");
  for (Class cls = object_getClass(self); cls != Nil; cls = class_getSuperclass(cls)) {
    Method own = class_getInstanceMethod(cls, destruct);
    Class super = class_getSuperclass(cls);
    // The lookup also finds inherited methods, so a destructor is a class's own only if the
    // superclass yields a different one. If B defines one and its subclass C does not, both find
    // B's: C is skipped, and B runs it once.
    if (own != nullptr && (super == Nil || class_getInstanceMethod(super, destruct) != own)) {
      CallImp<void>(method_getImplementation(own), self, destruct);
    }
  }
  // Comes after the loop, because the destructors still use the object's memory.
  object_dispose(self);
  live.fetch_sub(1, std::memory_order_relaxed);
}

// Foundation's form, "<ClassName: 0x...>". The text stays valid until the next
// description on the same thread, as an autoreleased string would.
const char* Description(id self, SEL) {
  thread_local std::string text;
  text.clear();
  text += '<';
  text += class_getName(object_getClass(self));
  text += ": 0x";
  AppendHex(text, reinterpret_cast<std::uintptr_t>(self));
  text += '>';
  return text.c_str();
}

// class_conformsToProtocol does not look at superclasses, so the walk up the chain finds protocols
// adopted by a parent.
BOOL ConformsToProtocol(id self, SEL, Protocol* protocol) {
  for (Class cls = object_getClass(self); cls != Nil; cls = class_getSuperclass(cls)) {
    if (class_conformsToProtocol(cls, protocol)) return YES;
  }
  return NO;
}

void DoesNotRecognize(id self, SEL, SEL selector) {
  std::string reason = "-[";
  reason.append(class_getName(object_getClass(self)));
  reason.append(" ");
  reason.append(sel_getName(selector));
  reason.append("]: unrecognized selector sent to instance 0x");
  AppendHex(reason, reinterpret_cast<std::uintptr_t>(self));
  throw NSException("NSInvalidArgumentException", reason);
}

Class Register() {
  // The runtime sends forward:: and then doesNotRecognize: for a message that
  // no class answers; without the selectors it crashes instead.
  sel_registerName("forward::");
  Class cls = objc_allocateClassPair(Nil, "NSObject", 0);
  // A root class made at run time has no room for its isa pointer of its own.
  class_addIvar(cls, "isa", sizeof(Class), std::countr_zero(alignof(Class)), "#");
  // The alignment is passed as a power of two: an alignment of 8 bytes becomes 3.
  class_addIvar(cls, "_retainCount", sizeof(unsigned long),
                std::countr_zero(alignof(unsigned long)), "L");
  // Goes on the metaclass, because the receiver of alloc is the class itself.
  class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("alloc"),
                  ToImp(Alloc), "@@:");
  const struct {
    const char* selector;
    IMP implementation;
    const char* types;
  } methods[] = {
      {"init", ToImp(Init), "@@:"},
      {"retain", ToImp(Retain), "@@:"},
      {"release", ToImp(Release), "v@:"},
      {"retainCount", ToImp(RetainCount), "L@:"},
      {"dealloc", ToImp(Dealloc), "v@:"},
      {"description", ToImp(Description), "*@:"},
      {"conformsToProtocol:", ToImp(ConformsToProtocol), "C@:@"},
      {"doesNotRecognize:", ToImp(DoesNotRecognize), "v@::"},
  };
  for (const auto& method : methods) {
    class_addMethod(cls, sel_registerName(method.selector), method.implementation, method.types);
  }
  // Ivars can be added only before this call, and the offset is read after it, once the layout is
  // final.
  objc_registerClassPair(cls);
  retainCountOffset = ivar_getOffset(class_getInstanceVariable(cls, "_retainCount"));
  return cls;
}

}  // namespace

Class NSObjectClass() {
  static const Class cls = Register();
  return cls;
}

std::size_t LiveNativeObjects() { return live.load(std::memory_order_relaxed); }

}  // namespace Foundation
