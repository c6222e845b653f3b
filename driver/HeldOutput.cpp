#include "driver/HeldOutput.h"

HeldOutput::HeldOutput(bool hold, std::string& out, std::string& err)
    : hold_(hold), out_(out), err_(err) {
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
  out_ += out_buffer_.str();
  err_ += err_buffer_.str();
}
