// The registrar: makes the Objective-C classes of the extension's managed
// classes. Each class is declared once, beside it, with a Registration; start-up
// then registers them all.
//
// Register classes before threads send them messages: the runtime takes its
// lock to register and none to look a method up.
#pragma once

#include <objc/objc.h>

#include "Bridge/ClassRecord.h"

namespace Bridge {

// The name of the instance variable that holds a native object's GC handle.
inline constexpr const char* kGCHandleIvar = "__managedObjectGCHandle";

// Adds `record` to the classes that RegisterDeclaredClasses registers.
void Declare(ClassRecord record);

// Registers every declared class, once; later calls do nothing.
// Throws RuntimeException as RegisterClass does.
void RegisterDeclaredClasses();

// Registers one class and maps it to its managed type. Throws RuntimeException
// when the name is taken.
Class RegisterClass(const ClassRecord& record);

}  // namespace Bridge
