#include "representation/Domain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "representation/Assert.h"
#include "representation/Format.h"
#include "representation/Halfway.h"
#include "representation/NumberText.h"

namespace {

const double kLargest = std::numeric_limits<double>::max();

// Writes the items separated by `separator`.
template <typename Items, typename Write>
void writeJoined(std::ostream& out, const Items& items, const char* separator, Write write) {
  bool first = true;
  for (const auto& item : items) {
    if (!first) out << separator;
    first = false;
    write(item);
  }
}

// The fixed text with `decimals` decimals next to `text`, that text of a
// number: one unit in the last place above it (up) or below it ("0.833333"
// up is "0.833334", "0.000000" down is "-0.000001"). Where a unit is below
// the resolution of the number, the same text.
std::string stepFixedText(const std::string& text, int decimals, bool up) {
  const double unit = std::pow(10.0, -decimals);
  return formatFixed(readNumberText(text).value + (up ? unit : -unit), decimals);
}

// Fixed texts with more decimals than this are not tried: at 340 decimals
// every double's text, the least subnormal's too, reads back as itself.
constexpr int kMostDecimals = 400;

}  // namespace

Domain::Domain()
    : domain_type_(DOMAIN_NOMINAL),
      domain_size_(0),
      max_(kLargest),
      min_(-kLargest),
      discretized_points_(1) {}

Domain::Domain(unsigned char type, const std::string& name)
    : name_(name),
      domain_type_(type),
      domain_size_(0),
      max_(kLargest),
      min_(-kLargest),
      discretized_points_(1) {}

Domain::Domain(const std::string& name, std::vector<double> cuts, unsigned char points)
    : name_(name),
      domain_type_(DOMAIN_DISCRETIZED_CONTINUOUS),
      domain_size_(0),
      max_(kLargest),
      min_(-kLargest),
      discretized_values_(std::move(cuts)),
      discretized_points_(points) {
  KY_ASSERT(!discretized_values_.empty());
  updateFromCutPoints();
}

unsigned Domain::getSize() const {
  KY_ASSERT(domain_type_ != DOMAIN_CONTINUOUS && domain_type_ != DOMAIN_INTEGER);
  if (domain_size_ != 0) return domain_size_;
  return static_cast<unsigned>(values_.size());
}

bool Domain::setSize(unsigned n) {
  if (!values_.empty()) return false;
  domain_size_ = n;
  return true;
}

bool Domain::setMax(double v) {
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS && !discretized_values_.empty() &&
      v < discretized_values_.back()) {
    return false;
  }
  max_ = v;
  return true;
}

bool Domain::setMin(double v) {
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS && !discretized_values_.empty() &&
      v > discretized_values_.front()) {
    return false;
  }
  min_ = v;
  return true;
}

bool Domain::addValue(const std::string& name) {
  KY_ASSERT(domain_type_ != DOMAIN_CONTINUOUS && domain_type_ != DOMAIN_INTEGER &&
            domain_type_ != DOMAIN_DISCRETIZED_CONTINUOUS);
  if (domain_size_ != 0) return false;
  values_.push_back(name);
  if (domain_type_ == DOMAIN_STRUCTURED) {
    nodes_.emplace_back(static_cast<unsigned>(values_.size() - 1));
  }
  return true;
}

bool Domain::addValue(double v) { return addValue(formatFixed(v)); }

bool Domain::addValue(int v) { return addValue(formatInteger(v)); }

int Domain::findValueName(const std::string& name) const {
  for (size_t i = 0; i < values_.size(); ++i) {
    if (values_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int Domain::getValueIndex(const std::string& name) const {
  KY_ASSERT(domain_type_ != DOMAIN_CONTINUOUS && domain_type_ != DOMAIN_INTEGER &&
            domain_type_ != DOMAIN_DISCRETIZED_CONTINUOUS);
  return findValueName(name);
}

int Domain::getValueIndex(int v) const {
  const unsigned size = getSize();
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS) return getIntervalIndex(v);
  if (domain_size_ != 0) return v >= 0 && static_cast<unsigned>(v) < size ? v : -1;
  return findValueName(formatInteger(v));
}

int Domain::getValueIndex(double x) const {
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS) return getIntervalIndex(x);
  if (domain_size_ != 0) return -1;
  return findValueName(formatFixed(x));
}

std::string Domain::getValueName(unsigned i) const {
  const unsigned value = i;
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS) {
    if (value == domain_size_) return "?";
    return formatFixed(getIntervalValue(value));
  }
  if (domain_size_ != 0) {
    KY_ASSERT(domain_size_ >= value);
    if (value == domain_size_) return "?";
    return formatInteger(static_cast<int>(value));
  }
  KY_ASSERT(value <= values_.size());
  if (value == values_.size()) return "?";
  return values_[value];
}

int Domain::getIntervalIndex(double x) const {
  const std::vector<double>& c = discretized_values_;
  if (c.empty()) return -1;
  // With a single cut point in ranges mode the domain has no value at all;
  // index 0 (the unknown value) is the only index it has.
  if (x > max_) return domain_size_ == 0 ? 0 : static_cast<int>(domain_size_ - 1);
  if (x < min_) return 0;
  const size_t n = c.size();
  if (n == 1) return 0;
  // Both searches below look for the first i in [0, n - 1) whose bound lies
  // above x; the bounds never decrease along sorted cut points (neither do
  // their midpoints), so a binary search finds the same i as a walk from the
  // front, in logarithmic time.
  if (discretized_points_ != 0) {
    // The nearest cut point; a value on a midpoint goes to the upper one.
    size_t low = 0, high = n - 1;
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (x < halfwayBetween(c[mid], c[mid + 1])) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return static_cast<int>(low);
  }
  // At or above the last cut point (and not above the maximum): the value
  // belongs to the last interval.
  const size_t i = static_cast<size_t>(std::upper_bound(c.begin() + 1, c.end(), x) - (c.begin() + 1));
  return static_cast<int>(i < n - 1 ? i : n - 2);
}

double Domain::getIntervalValue(unsigned i) const {
  KY_ASSERT(!discretized_values_.empty());
  const std::vector<double>& c = discretized_values_;
  const size_t n = c.size();
  if (discretized_points_ != 0) return i >= n ? kLargest : c[i];
  if (i + 1 >= n) return kLargest;
  return halfwayBetween(c[i], c[i + 1]);
}

double Domain::getIntervalLow(unsigned i) const {
  KY_ASSERT(!discretized_values_.empty());
  const std::vector<double>& c = discretized_values_;
  if (i >= c.size()) return kLargest;
  if (i == 0) return min_;
  return discretized_points_ != 0 ? halfwayBetween(c[i - 1], c[i]) : c[i];
}

double Domain::getIntervalHigh(unsigned i) const {
  KY_ASSERT(!discretized_values_.empty());
  const std::vector<double>& c = discretized_values_;
  if (i >= c.size()) return kLargest;
  if (i + 1 == c.size()) return max_;
  return discretized_points_ != 0 ? halfwayBetween(c[i], c[i + 1]) - 0.0001 : c[i + 1] - 0.0001;
}

std::string Domain::getIntervalLowName(unsigned i) const {
  KY_ASSERT(domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS);
  return intervalText(getIntervalLow(i), i);
}

std::string Domain::getIntervalHighName(unsigned i) const {
  KY_ASSERT(domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS);
  const double high = getIntervalHigh(i);
  // Cut points closer than 0.0001, or too large for 0.0001 to move them,
  // put the high bound outside its interval or below its low bound: the
  // interval's value, which lies inside it, stands for its top instead.
  if (i < getSize() &&
      (getIntervalIndex(high) != static_cast<int>(i) || high < getIntervalLow(i))) {
    return intervalText(getIntervalValue(i), i);
  }
  return intervalText(high, i);
}

std::string Domain::intervalText(double x, unsigned i) const {
  const std::string plain = formatFixed(x);
  if (i >= getSize()) return plain;
  const int interval = static_cast<int>(i);
  // The "%f" text is kept wherever it reads back into the interval (below
  // the first cut point or above the last one included); a text made
  // instead must also lie within the cut points.
  auto readsInto = [&](const std::string& text, double& back) {
    const NumberReading reading = readNumberText(text);
    back = reading.value;
    return reading.inRange && getIntervalIndex(reading.value) == interval &&
           (text == plain || (min_ <= back && back <= max_));
  };
  for (int decimals = 6; decimals <= kMostDecimals; ++decimals) {
    const std::string nearest = decimals == 6 ? plain : formatFixed(x, decimals);
    double back = 0;
    if (readsInto(nearest, back)) return nearest;
    // The nearest text fell into a neighbour: the one rounded the other way,
    // toward x's interval, may not.
    const std::string directed = stepFixedText(nearest, decimals, back < x);
    double directedBack = 0;
    if (readsInto(directed, directedBack)) return directed;
    // A text that reads back as x itself gains nothing from more decimals:
    // x lies in no interval of its own (cut points that coincide).
    if (back == x) break;
  }
  return plain;
}

void Domain::updateFromCutPoints() {
  if (!std::is_sorted(discretized_values_.begin(), discretized_values_.end()))
    std::sort(discretized_values_.begin(), discretized_values_.end());
  updateFromSortedCutPoints();
}

void Domain::updateFromSortedCutPoints() {
  if (discretized_values_.empty()) return;
  const uint32_t n = static_cast<uint32_t>(discretized_values_.size());
  domain_size_ = discretized_points_ != 0 ? n : n - 1;
  min_ = discretized_values_.front();
  max_ = discretized_values_.back();
}

int Domain::addCutPoint(double x) {
  // The cut points are kept sorted, so the new one goes in at its place: a
  // domain given by a count of thousands of points is built in linear time
  // per point instead of sorting the whole list again every time.
  discretized_values_.insert(
      std::upper_bound(discretized_values_.begin(), discretized_values_.end(), x), x);
  updateFromSortedCutPoints();
  return getIntervalIndex(x);
}

bool Domain::setRanges(unsigned char points) {
  discretized_points_ = points;
  if (domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS) updateFromCutPoints();
  return true;
}

bool Domain::isAncestorOrSelf(unsigned ancestor, unsigned value) const {
  std::vector<bool> visited(nodes_.size(), false);
  std::vector<unsigned> pending(1, value);
  while (!pending.empty()) {
    const unsigned v = pending.back();
    pending.pop_back();
    if (v == ancestor) return true;
    if (visited[v]) continue;
    visited[v] = true;
    for (unsigned parent : nodes_[v].getParents()) pending.push_back(parent);
  }
  return false;
}

bool Domain::addEdge(const std::string& a, const std::string& b, bool aIsParent) {
  const int ia = getValueIndex(a);
  const int ib = getValueIndex(b);
  if (ia < 0 || ib < 0) return false;
  if (static_cast<size_t>(ia) >= nodes_.size() || static_cast<size_t>(ib) >= nodes_.size()) {
    return false;
  }
  const unsigned parent = static_cast<unsigned>(aIsParent ? ia : ib);
  const unsigned child = static_cast<unsigned>(aIsParent ? ib : ia);
  // The child must not be the parent or above it: the edge would close a
  // cycle and the hierarchy walks would never end.
  if (isAncestorOrSelf(child, parent)) return false;
  nodes_[parent].getChildren().push_back(child);
  nodes_[child].getParents().push_back(parent);
  return true;
}

void Domain::markAncestors(unsigned value, BitVector& bits, unsigned offset) const {
  nodes_[value].markAncestors(nodes_, bits, offset);
}

void Domain::clearAncestors(unsigned value, BitVector& bits, unsigned offset) const {
  nodes_[value].clearAncestors(nodes_, bits, offset);
}

void Domain::markCompleteParents(unsigned value, BitVector& bits, unsigned offset) const {
  nodes_[value].markCompleteParents(nodes_, bits, offset);
}

void Domain::markDescendants(unsigned value, BitVector& bits, unsigned offset) const {
  nodes_[value].markDescendants(nodes_, bits, offset);
}

void Domain::clearDescendants(unsigned value, BitVector& bits, unsigned offset) const {
  nodes_[value].clearDescendants(nodes_, bits, offset);
}

bool Domain::isLeaf(unsigned value) const { return nodes_[value].getChildren().empty(); }

void Domain::print(std::ostream& out) const {
  auto writeName = [&out](const std::string& name) { out << name; };
  switch (domain_type_) {
    case DOMAIN_NOMINAL:
    case DOMAIN_LINEAR:
      out << name_ << (domain_type_ == DOMAIN_NOMINAL ? " nominal " : " linear ");
      if (domain_size_ != 0) {
        out << " " << domain_size_;
      } else {
        out << " { ";
        writeJoined(out, values_, ", ", writeName);
        out << " }";
      }
      break;
    case DOMAIN_STRUCTURED:
      out << name_ << " structured " << " { ";
      writeJoined(out, values_, ", ", writeName);
      out << " } {";
      // Each parent with its children, "parent <-- child,child", the link
      // the reader takes parent first ("-->" is is_a there, child first).
      for (const Node& node : nodes_) {
        if (node.getChildren().empty()) continue;
        out << "  " << getValueName(node.getIndex()) << " <-- ";
        writeJoined(out, node.getChildren(), ",",
                    [&](unsigned child) { out << getValueName(child); });
      }
      out << "}";
      break;
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      out << name_
          << (discretized_points_ != 0 ? " discretized continuous [ "
                                       : " discretized continuous ranges [ ");
      writeJoined(out, discretized_values_, ", ",
                  [&out](double cut) { out << selfReadingText(out, cut); });
      out << " ]";
      break;
    case DOMAIN_CONTINUOUS:
    case DOMAIN_INTEGER:
      out << name_ << (domain_type_ == DOMAIN_CONTINUOUS ? " continuous " : " integer ");
      if (min_ == -kLargest) break;
      // An integer domain's bounds are whole numbers, written in whole
      // digits: an integer domain reads no other text.
      if (domain_type_ == DOMAIN_INTEGER) {
        out << wholeNumberText(min_) << ", " << wholeNumberText(max_);
      } else {
        out << selfReadingText(out, min_) << ", " << selfReadingText(out, max_);
      }
      break;
    default:
      break;
  }
}

std::ostream& operator<<(std::ostream& out, const Domain& domain) {
  domain.print(out);
  return out;
}

const char* domainRevisionId() {
  return "$Id: Domain.cpp,v 1.12 2026/12/14 14:05:12 kyrn Exp $";
}
