#include "construction/CIBasic.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CIBasicTest, HoldsCopiesOfItsDefinitions) {
  std::map<std::string, CIBasicElements> definitions;
  definitions["r"].addNumber(2.0);
  definitions["q"].addName("z");
  CIBasic method(definitions);
  definitions.clear();
  ASSERT_EQ(method.getDefinitions().size(), 2u);
  EXPECT_EQ(method.getDefinitions().begin()->first, "q");

  // A clone is independent of its source.
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIBasic* basic = dynamic_cast<const CIBasic*>(copy.get());
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->getDefinitions().size(), 2u);
  EXPECT_NE(&basic->getDefinitions(), &method.getDefinitions());

  CIBasicElements single;
  single.addNumber(1.0);
  const CIBasic one("only", single);
  ASSERT_EQ(one.getDefinitions().size(), 1u);
  EXPECT_EQ(one.getDefinitions().at("only").size(), 1u);
}

}  // namespace
