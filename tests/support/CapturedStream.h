// Capturing what a standard stream gets, for tests.
#ifndef KYRN_TESTS_SUPPORT_CAPTUREDSTREAM_H_
#define KYRN_TESTS_SUPPORT_CAPTUREDSTREAM_H_

#include <ostream>
#include <sstream>
#include <string>

// Captures what `stream` (std::cout, std::cerr) gets while it lives; the
// stream writes where it wrote before once it is destroyed.
class CapturedStream {
 public:
  explicit CapturedStream(std::ostream& stream);
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  // What the stream got so far.
  std::string text() const { return captured_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream captured_;
  std::streambuf* const saved_;
};

#endif  // KYRN_TESTS_SUPPORT_CAPTUREDSTREAM_H_
