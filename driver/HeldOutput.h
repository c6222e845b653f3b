// Output held back: what the calling thread writes on standard output and
// standard error while a HeldOutput lives is kept in strings instead, to be
// written later, in the order a sequential program writes it. No other
// thread may write on either stream meanwhile.
#ifndef KYRN_DRIVER_HELDOUTPUT_H_
#define KYRN_DRIVER_HELDOUTPUT_H_

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

class HeldOutput {
 public:
  // Holds both streams when `hold`; otherwise does nothing.
  HeldOutput(bool hold, std::string& out, std::string& err);
  // Gives both streams their buffers and states back and appends what was
  // written to `out` and `err`.
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

 private:
  const bool hold_;
  std::string& out_;
  std::string& err_;
  std::stringbuf out_buffer_;
  std::stringbuf err_buffer_;
  std::streambuf* out_original_ = nullptr;
  std::streambuf* err_original_ = nullptr;
  std::ios_base::iostate out_state_ = std::ios_base::goodbit;
  std::ios_base::iostate err_state_ = std::ios_base::goodbit;
};

#endif  // KYRN_DRIVER_HELDOUTPUT_H_
