// The native root class NSObject: allocation, reference counting, deallocation
// and the object's description. Every native class of the platform and of the
// extension derives from it.
//
// Thread-safe: the reference count is atomic; the class is registered with the
// runtime once, on first use.
#pragma once

#include <objc/objc.h>

#include <cstddef>

namespace Foundation {

// The class. It answers +alloc, -init, -retain, -release, -retainCount,
// -dealloc (which runs each class's own .cxx_destruct, most derived first,
// before it frees the object), -description, -conformsToProtocol: and
// -doesNotRecognize: (which raises NSInvalidArgumentException).
Class NSObjectClass();

// Native objects allocated and not yet deallocated.
std::size_t LiveNativeObjects();

}  // namespace Foundation
