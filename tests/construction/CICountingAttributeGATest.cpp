#include "construction/CICountingAttributeGA.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CICountingAttributeGATest, SettingsDefaultsAndClone) {
  CICountingAttributeGA method;
  EXPECT_EQ(method.getPopulationSize(), 10u);
  EXPECT_EQ(method.getGenerations(), 50u);
  EXPECT_EQ(method.getOffspring(), 5u);
  EXPECT_EQ(method.getMaxAttributes(), 5u);

  method.setPopulationSize(20);
  method.setGenerations(100);
  method.setOffspring(0);
  method.setMaxAttributes(3);
  std::unique_ptr<CIMethod> copy(method.clone());
  const CICountingAttributeGA* ga = dynamic_cast<const CICountingAttributeGA*>(copy.get());
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(ga->getPopulationSize(), 20u);
  EXPECT_EQ(ga->getGenerations(), 100u);
  EXPECT_EQ(ga->getOffspring(), 0u);
  EXPECT_EQ(ga->getMaxAttributes(), 3u);
}

}  // namespace
