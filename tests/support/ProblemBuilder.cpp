#include "tests/support/ProblemBuilder.h"

#include <gtest/gtest.h>

Domain* ProblemBuilder::domain(unsigned char type, const std::string& name) {
  domains_.push_back(std::make_unique<Domain>(type, name));
  return domains_.back().get();
}

Domain* ProblemBuilder::domain(const Domain& prototype) {
  domains_.push_back(std::make_unique<Domain>(prototype));
  return domains_.back().get();
}

Attribute* ProblemBuilder::attribute(const std::string& name, Domain* domain, int cost,
                                     double epsilon) {
  attributes_.push_back(std::make_unique<Attribute>(domain, name, cost, epsilon));
  Attribute* attr = attributes_.back().get();
  EXPECT_TRUE(layout_.add(attr)) << name;
  return attr;
}

namespace {

Domain* withValues(Domain* d, const std::vector<std::string>& values) {
  for (const std::string& v : values) d->addValue(v);
  return d;
}

}  // namespace

Attribute* ProblemBuilder::nominal(const std::string& name,
                                   const std::vector<std::string>& values) {
  return attribute(name, withValues(domain(DOMAIN_NOMINAL, name), values));
}

Attribute* ProblemBuilder::linear(const std::string& name,
                                  const std::vector<std::string>& values) {
  return attribute(name, withValues(domain(DOMAIN_LINEAR, name), values));
}

Attribute* ProblemBuilder::structured(
    const std::string& name, const std::vector<std::string>& values,
    const std::vector<std::pair<std::string, std::string>>& edges) {
  Domain* d = withValues(domain(DOMAIN_STRUCTURED, name), values);
  for (const auto& edge : edges) {
    EXPECT_TRUE(d->addEdge(edge.first, edge.second, true)) << edge.first << " " << edge.second;
  }
  return attribute(name, d);
}

Attribute* ProblemBuilder::discretized(const std::string& name, const std::vector<double>& cuts,
                                       bool points) {
  return attribute(name, domain(Domain(name, cuts, points ? 1 : 0)));
}

Attribute* ProblemBuilder::continuous(const std::string& name) {
  return attribute(name, domain(DOMAIN_CONTINUOUS, name));
}

Attribute* ProblemBuilder::continuous(const std::string& name, double min, double max) {
  Domain* d = domain(DOMAIN_CONTINUOUS, name);
  d->setMin(min);
  d->setMax(max);
  return attribute(name, d);
}

Attribute* ProblemBuilder::integer(const std::string& name) {
  return attribute(name, domain(DOMAIN_INTEGER, name));
}

Attribute* ProblemBuilder::integer(const std::string& name, double min, double max) {
  Domain* d = domain(DOMAIN_INTEGER, name);
  d->setMin(min);
  d->setMax(max);
  return attribute(name, d);
}

Attribute* ProblemBuilder::find(const std::string& name) const {
  for (const auto& attr : attributes_) {
    if (attr->getName() == name) return attr.get();
  }
  ADD_FAILURE() << "no attribute " << name;
  return nullptr;
}
