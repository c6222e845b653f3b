/*
 * Implements attributes: each made with a domain draws its id from a process-wide counter, and
 * meta-attribute maps copy their flag names but reset every value to false.
 */
#include "representation/Attribute.h"

namespace {

// The creation-id counter of the whole process; never reset.
uint32_t next_attribute_id = 0;

}  // namespace

MetaAttributes::MetaAttributes(const MetaAttributes& other) : std::map<std::string, bool>() {
  for (const auto& flag : other) emplace(flag.first, false);
}

MetaAttributes& MetaAttributes::operator=(const MetaAttributes& other) {
  // Self-assignment cannot clear and then re-read itself, so it only resets the flags, giving the
  // same result as a copy.
  if (this == &other) {
    resetFlags();
    return *this;
  }
  clear();
  for (const auto& flag : other) emplace(flag.first, false);
  return *this;
}

void MetaAttributes::resetFlags() {
  for (auto& flag : *this) flag.second = false;
}

// A default attribute has id 0, the same as the first attribute created, so
// AttributePtrLessPredicate treats the two as equal.
Attribute::Attribute()
    : domain_(nullptr), cost_(0), epsilon_(0.0), id_(0), discr_power_(1.0) {}

Attribute::Attribute(Domain* domain, const std::string& name, int cost, double epsilon)
    : domain_(domain),
      name_(name),
      cost_(cost),
      epsilon_(epsilon),
      id_(next_attribute_id++),
      discr_power_(1.0) {}

bool Attribute::setDiscrPower(double power) {
  discr_power_ = power;
  return true;
}

void Attribute::print(std::ostream& out) const {
  // A null domain prints as an empty name between the spaces.
  out << name_ << " " << (domain_ != nullptr ? domain_->getName() : std::string()) << " "
      << "epsilon = " << epsilon_ << " "
      << "cost = " << cost_;
}

std::ostream& operator<<(std::ostream& out, const Attribute& attribute) {
  attribute.print(out);
  return out;
}

AttributeCounting::AttributeCounting(Domain* domain, const std::string& name, int cost,
                                     double epsilon)
    : Attribute(domain, name, cost, epsilon) {}

const char* attributeRevisionId() {
  return "$Id: Attribute.cpp,v 1.7 2026/12/14 14:12:40 kyrn Exp $";
}
