// Declares the Objective-C class of a managed class, beside the class, as an
// attribute would:
//
//   static const Bridge::Registration<InterfaceController> registration{"InterfaceController"};
//
// The class gets a method for each member it declares itself, and no other:
// `init` for a public default constructor, `awakeWithContext:` for Awake,
// `willActivate` for WillActivate, `didDeactivate` for DidDeactivate; then the
// platform's bookkeeping methods and the GC handle's instance variable.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Bridge/ClassRecord.h"
#include "Bridge/Registrar.h"
#include "Bridge/Trampolines.h"
#include "Foundation/NSObject.h"
#include "System/TypeName.h"

namespace Bridge {

template <class Member>
struct MemberOf;

template <class Owner_, class Result, class... Args>
struct MemberOf<Result (Owner_::*)(Args...)> {
  using Owner = Owner_;
};

// A member that T inherits names its base in its type.
template <class T, class Member>
concept DeclaredIn = std::is_same_v<typename MemberOf<Member>::Owner, T>;

template <class T>
ClassRecord DescribeClass(std::string name) {
  static_assert(std::is_base_of_v<Foundation::NSObject, T>,
                "a registered class derives from NSObject");
  constexpr bool hasInit = std::is_default_constructible_v<T>;
  constexpr bool hasHandleConstructor = std::is_constructible_v<T, Foundation::NativeHandle>;
  static_assert(hasInit || hasHandleConstructor,
                "the platform can make an object of a registered class only through a default "
                "constructor or a constructor from a native handle");
  using Foundation::ToImp;
  using Exported = ExportedClass<T>;

  ClassRecord record{
      .name = std::move(name),
      .superclass = &T::NativeClass,
      .protocol = &T::AdoptedProtocol,
      .methods = {},
      .fromHandle = nullptr,
      .registeredClass = &Exported::cls,
      .registeredSuperclass = &Exported::superclass,
      .handleOffset = &Exported::handleOffset,
  };
  if constexpr (hasInit) {
    record.methods.push_back({"init", ToImp(Trampoline::Init<T>), "@@:"});
  }
  if constexpr (requires { requires DeclaredIn<T, decltype(&T::Awake)>; }) {
    record.methods.push_back(
        {"awakeWithContext:", ToImp(Trampoline::MessageWithObject<T, &T::Awake>), "v@:@"});
  }
  if constexpr (requires { requires DeclaredIn<T, decltype(&T::WillActivate)>; }) {
    record.methods.push_back(
        {"willActivate", ToImp(Trampoline::Message<T, &T::WillActivate>), "v@:"});
  }
  if constexpr (requires { requires DeclaredIn<T, decltype(&T::DidDeactivate)>; }) {
    record.methods.push_back(
        {"didDeactivate", ToImp(Trampoline::Message<T, &T::DidDeactivate>), "v@:"});
  }
  record.methods.insert(
      record.methods.end(),
      {
          {"release", ToImp(Trampoline::Release<T>), "v@:"},
          {"retain", ToImp(Trampoline::Retain<T>), "@@:"},
          {"bridgeGetGCHandle", ToImp(Trampoline::GetGCHandle<T>), "^v@:"},
          {"bridgeSetGCHandle:", ToImp(Trampoline::SetGCHandle<T>), "v@:^v"},
          {"conformsToProtocol:", ToImp(Trampoline::ConformsToProtocol<T>), "C@:@"},
          {".cxx_destruct", ToImp(Trampoline::CxxDestruct<T>), "v@:"},
      });
  if constexpr (hasHandleConstructor) {
    record.fromHandle =
        [](Foundation::NativeHandle handle) -> std::unique_ptr<Foundation::NSObject> {
      return std::make_unique<T>(handle);
    };
  }
  return record;
}

// The Objective-C name of a class known by its full managed name: every dot
// becomes an underscore.
inline std::string ObjectiveCName(std::string fullName) {
  std::ranges::replace(fullName, '.', '_');
  return fullName;
}

template <class T>
class Registration {
 public:
  // Under the Objective-C name `name`.
  explicit Registration(std::string name) { Declare(DescribeClass<T>(std::move(name))); }
  // Under the name made from T's full name.
  Registration() : Registration(ObjectiveCName(System::FullTypeName<T>())) {}
};

}  // namespace Bridge
