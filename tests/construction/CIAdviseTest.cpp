#include "construction/CIAdvise.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CIAdviseTest, RequestDefaultsAndCopies) {
  const CIAdviseElement request;
  EXPECT_EQ(request.attribute1_, "");
  EXPECT_EQ(request.attribute2_, "");
  EXPECT_EQ(request.power_, 1);
  EXPECT_EQ(request.trials_, 2);
  EXPECT_EQ(request.cost_, 1);
  EXPECT_EQ(request.epsilon_, 0.5);

  std::list<CIAdviseElement> requests(2);
  requests.front().attribute1_ = "a";
  requests.back().power_ = 3;
  const CIAdvise method(requests);
  requests.clear();
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIAdvise* advise = dynamic_cast<const CIAdvise*>(copy.get());
  ASSERT_NE(advise, nullptr);
  ASSERT_EQ(advise->getElements().size(), 2u);
  EXPECT_EQ(advise->getElements().front().attribute1_, "a");
  EXPECT_EQ(advise->getElements().back().power_, 3);
}

}  // namespace
