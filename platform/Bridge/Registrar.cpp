/*
 * Collects class records, then turns them into live Objective-C classes. Declare only queues a
 * record; RegisterDeclaredClasses walks the queue once, and RegisterClass builds the class, fills
 * the record's result slots and maps the class to its factory.
 */
#include "Bridge/Registrar.h"

#include <objc/runtime.h>

#include <bit>
#include <mutex>
#include <utility>

#include "Bridge/RuntimeException.h"

namespace Bridge {
namespace {

std::vector<ClassRecord>& Declared() {
  // Built on first use, so a static Registration in another source file can declare its class
  // before main, whatever the initialization order.
  static std::vector<ClassRecord> records;
  return records;
}

}  // namespace

void Declare(ClassRecord record) { Declared().push_back(std::move(record)); }

void RegisterDeclaredClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const ClassRecord& record : Declared()) RegisterClass(record);
  });
}

Class RegisterClass(const ClassRecord& record) {
  Class cls = objc_getClass(record.name.c_str()) == Nil
                  ? objc_allocateClassPair(record.superclass(), record.name.c_str(), 0)
                  : Nil;
  if (cls == Nil) {
    throw RuntimeException("an Objective-C class named " + record.name + " is already registered");
  }
  // An instance variable can be added only before objc_registerClassPair. The runtime takes its
  // alignment as a power of two: 8 bytes gives 3.
  class_addIvar(cls, kGCHandleIvar, sizeof(void*), std::countr_zero(alignof(void*)), "^v");
  // The runtime lists a class's methods last added first.
  for (auto method = record.methods.rbegin(); method != record.methods.rend(); ++method) {
    class_addMethod(cls, sel_registerName(method->selector), method->implementation, method->types);
  }
  if (Protocol* protocol = record.protocol()) class_addProtocol(cls, protocol);
  objc_registerClassPair(cls);

  *record.registeredClass = cls;
  *record.registeredSuperclass = class_getSuperclass(cls);
  *record.handleOffset = ivar_getOffset(class_getInstanceVariable(cls, kGCHandleIvar));
  MapClass(cls, record.fromHandle);
  return cls;
}

}  // namespace Bridge
