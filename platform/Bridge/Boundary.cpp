/*
 * Turns the C++ exception in flight into one for the native sender: native exceptions pass as they
 * are, and others get a reason built from receiver, selector and error text.
 */
#include "Bridge/Boundary.h"

#include <objc/runtime.h>

#include <exception>
#include <string>
#include <typeinfo>

#include "Foundation/NSException.h"
#include "Foundation/ObjCException.h"
#include "System/TypeName.h"

namespace Bridge {
namespace {

std::string Reason(Class receiverClass, SEL selector, const char* what) {
  std::string reason = "-[";
  reason += receiverClass != Nil ? class_getName(receiverClass) : "nil";
  reason += ' ';
  reason += sel_getName(selector);
  reason += "]: ";
  reason += what;
  return reason;
}

}  // namespace

void RaiseNative(Class receiverClass, SEL selector) {
  try {
    // Rethrows the caller's exception so that the handlers below can sort it by type, the first
    // match winning; with none being handled, this would end the process.
    throw;
  } catch (const Foundation::NSException&) {
    throw;
  } catch (const Foundation::ObjCException& managed) {
    throw managed.Native();
  } catch (const std::exception& managed) {
    throw Foundation::NSException(System::FullTypeName(typeid(managed)),
                                  Reason(receiverClass, selector, managed.what()));
  } catch (...) {
    throw Foundation::NSException("UnknownException",
                                  Reason(receiverClass, selector, "an unknown exception"));
  }
}

}  // namespace Bridge
