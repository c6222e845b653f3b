// Output held back: what the calling thread writes on standard output and
// standard error while a HeldOutput lives is kept in strings instead, to be
// written later, in the order a sequential program writes it. No other
// thread may write on either stream meanwhile.
#ifndef KYRN_DRIVER_HELDOUTPUT_H_
#define KYRN_DRIVER_HELDOUTPUT_H_

#include <iostream>
#include <streambuf>
#include <string>

class HeldOutput {
 public:
  // Holds both streams when `hold`, appending what is written on them to
  // `out` and `err` as it is written; otherwise does nothing.
  HeldOutput(bool hold, std::string& out, std::string& err);
  // Gives both streams their buffers and states back; allocates nothing, so
  // that it may run while memory has run out.
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

 private:
  // A stream buffer that appends every character written to a string.
  class AppendingBuffer : public std::streambuf {
   public:
    explicit AppendingBuffer(std::string& text) : text_(text) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

   private:
    std::string& text_;
  };

  const bool hold_;
  AppendingBuffer out_buffer_;
  AppendingBuffer err_buffer_;
  std::streambuf* out_original_ = nullptr;
  std::streambuf* err_original_ = nullptr;
  std::ios_base::iostate out_state_ = std::ios_base::goodbit;
  std::ios_base::iostate err_state_ = std::ios_base::goodbit;
};

#endif  // KYRN_DRIVER_HELDOUTPUT_H_
