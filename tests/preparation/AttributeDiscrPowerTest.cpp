/*
 * Checks that the base measure rates an attribute 1.0, both over all runs and for a single run,
 * even with no events and no runs. It also checks that a subclass owned through a base pointer is
 * destroyed through that pointer.
 */
#include "preparation/AttributeDiscrPower.h"

#include <gtest/gtest.h>

#include <memory>

#include "learner/KyRun.h"
#include "representation/EventSet.h"

namespace {

// A measure whose destruction the test can see.
class Tracked : public AttributeDiscrPower {
 public:
  explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(AttributeDiscrPowerTest, BaseRatesEveryAttributeNeutrally) {
  Domain domain(DOMAIN_NOMINAL, "d");
  domain.addValue("a");
  Attribute attr(&domain, "a", 1, 0.5);
  EventSet events;
  KyRuns runs;
  KyRun run;
  AttributeDiscrPower measure;
  EXPECT_EQ(measure.evaluate(&attr, events, runs), 1.0);
  EXPECT_EQ(measure.evaluateForRun(&attr, events, run), 1.0);

  // Callers delete measures through the base.
  bool destroyed = false;
  // If the base destructor were not virtual, reset would skip ~Tracked and destroyed would stay
  // false.
  std::unique_ptr<AttributeDiscrPower> owned(new Tracked(&destroyed));
  EXPECT_EQ(owned->evaluate(nullptr, events, runs), 1.0);
  owned.reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
