/*
 * Checks that FullTypeName separates namespaces and enclosing classes with dots, whether it gets
 * the type as a template argument or as a type_info.
 */
#include "System/TypeName.h"

#include <gtest/gtest.h>

namespace system_tests::outer::inner {
struct Named {
  struct Member {};
};
}  // namespace system_tests::outer::inner

// Lies outside any namespace, so its full name has no dot.
struct GlobalNamed {};

namespace {

TEST(FullTypeName, JoinsNamespacesAndClassesWithDots) {
  EXPECT_EQ(System::FullTypeName<system_tests::outer::inner::Named>(),
            "system_tests.outer.inner.Named");
  EXPECT_EQ(System::FullTypeName(typeid(system_tests::outer::inner::Named::Member)),
            "system_tests.outer.inner.Named.Member");
  EXPECT_EQ(System::FullTypeName<GlobalNamed>(), "GlobalNamed");
}

}  // namespace
