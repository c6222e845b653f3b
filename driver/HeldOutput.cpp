/*
 * The constructor swaps the two streams' buffers for AppendingBuffers over the caller's strings
 * and saves their states; the destructor restores both, so the strings must outlive the
 * HeldOutput.
 */
#include "driver/HeldOutput.h"

HeldOutput::HeldOutput(bool hold, std::string& out, std::string& err)
    : hold_(hold), out_buffer_(out), err_buffer_(err) {
  if (!hold_) return;
  out_state_ = std::cout.rdstate();
  err_state_ = std::cerr.rdstate();
  out_original_ = std::cout.rdbuf(&out_buffer_);
  err_original_ = std::cerr.rdbuf(&err_buffer_);
}

HeldOutput::~HeldOutput() {
  if (!hold_) return;
  std::cout.rdbuf(out_original_);
  std::cerr.rdbuf(err_original_);
  std::cout.clear(out_state_);
  std::cerr.clear(err_state_);
}

HeldOutput::AppendingBuffer::int_type HeldOutput::AppendingBuffer::overflow(int_type c) {
  // With no put area, every single character comes through here; eof is only a flush request and
  // adds nothing.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  text_.push_back(traits_type::to_char_type(c));
  return c;
}

std::streamsize HeldOutput::AppendingBuffer::xsputn(const char* s, std::streamsize n) {
  text_.append(s, static_cast<std::string::size_type>(n));
  return n;
}
