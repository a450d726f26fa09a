/*
 * Calls AppendTextForm through a base reference on a class that overrides nothing, and expects the
 * derived type's dotted name appended to the existing text.
 */
#include "System/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace system_tests::outer::inner {
class PlainObject : public System::Object {};
}  // namespace system_tests::outer::inner

namespace {

TEST(Object, TheDefaultTextFormIsTheDynamicTypesFullDottedName) {
  const system_tests::outer::inner::PlainObject object;
  const System::Object& seenAsBase = object;
  std::string out = "kept|";
  seenAsBase.AppendTextForm(out);
  EXPECT_EQ(out, "kept|system_tests.outer.inner.PlainObject");
}

}  // namespace
