/*
 * Prepares the classes and spies that the extension's tests rely on, and reads a class's methods
 * and protocols back from the runtime as plain strings.
 */
#include "ExtensionTest.h"

#include <cstdlib>

#include "Bridge/Registrar.h"

namespace extension_tests {

// googletest calls this once for each suite, so with several suites in one process both calls are
// repeated.
void ExtensionTest::SetUpTestSuite() {
  Bridge::RegisterDeclaredClasses();
  WatchKitSpy::Install();
}

std::vector<std::string> ExtensionTest::MethodNames(Class cls) {
  unsigned int count = 0;
  Method* methods = class_copyMethodList(cls, &count);
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count; ++i)
    names.emplace_back(sel_getName(method_getName(methods[i])));
  // The runtime allocates the array and leaves it to the caller. For a class without methods it is
  // null, which free accepts.
  std::free(methods);
  return names;
}

std::vector<std::string> ExtensionTest::ProtocolNames(Class cls) {
  unsigned int count = 0;
  Protocol** protocols = class_copyProtocolList(cls, &count);
  std::vector<std::string> names;
  // The list holds what the class itself adopts, not what its superclasses do.
  for (unsigned int i = 0; i < count; ++i) names.emplace_back(protocol_getName(protocols[i]));
  std::free(protocols);
  return names;
}

const std::vector<std::string>& ExtensionTest::BookkeepingMethods() {
  // ClassShapeTest compares whole lists, so these names must stay in the order in which the
  // runtime lists them.
  static const std::vector<std::string> methods = {
      "release",      "retain", "bridgeGetGCHandle", "bridgeSetGCHandle:", "conformsToProtocol:",
      ".cxx_destruct"};
  return methods;
}

}  // namespace extension_tests
