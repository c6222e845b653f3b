#include "construction/CIdci.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CIdciTest, SettingsDefaultsAndClone) {
  CIdci method;
  EXPECT_EQ(method.getThreshold(), 1.0);
  EXPECT_EQ(method.getMaxiter(), 0);
  EXPECT_EQ(method.getAttributeThreshold(), 0.5);
  EXPECT_EQ(method.getMaxcost(), 15);
  EXPECT_EQ(method.getAttributeCounter(), 0);
  EXPECT_TRUE(method.getFunctions().empty());

  method.setThreshold(0.9);
  method.setMaxiter(3);
  method.setAttributeThreshold(0.25);
  method.setMaxcost(7);
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIdci* dci = dynamic_cast<const CIdci*>(copy.get());
  ASSERT_NE(dci, nullptr);
  EXPECT_EQ(dci->getThreshold(), 0.9);
  EXPECT_EQ(dci->getMaxiter(), 3);
  EXPECT_EQ(dci->getAttributeThreshold(), 0.25);
  EXPECT_EQ(dci->getMaxcost(), 7);
}

}  // namespace
