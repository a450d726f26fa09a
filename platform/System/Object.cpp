/*
 * Names an object by its dynamic type, so subclasses need no override.
 */
#include "System/Object.h"

#include <typeinfo>

#include "System/TypeName.h"

namespace System {

void Object::AppendTextForm(std::string& out) const { out += FullTypeName(typeid(*this)); }

}  // namespace System
