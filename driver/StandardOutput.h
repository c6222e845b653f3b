// A check that everything the program wrote on standard output got there.
#ifndef KYRN_DRIVER_STANDARDOUTPUT_H_
#define KYRN_DRIVER_STANDARDOUTPUT_H_

#include <iostream>
#include <streambuf>

// While it lives, std::cout writes through a buffer that passes everything
// on unchanged to the buffer it had, and remembers the system's reason for
// the first write that failed (a full device, a closed descriptor).
class StandardOutputCheck {
 public:
  StandardOutputCheck();
  // Gives std::cout its own buffer back.
  ~StandardOutputCheck();
  StandardOutputCheck(const StandardOutputCheck&) = delete;
  StandardOutputCheck& operator=(const StandardOutputCheck&) = delete;

  // Flushes standard output; true when every write reached it. Otherwise
  // writes "Cannot write standard output: <the system's reason>" on `err`
  // and returns false.
  bool finish(std::ostream& err = std::cerr);

 private:
  // Passes characters on to `target` and records the first failure.
  class CheckingBuffer : public std::streambuf {
   public:
    explicit CheckingBuffer(std::streambuf* target) : target_(target) {}
    int error() const { return error_; }
    bool failed() const { return failed_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    void recordFailure();

    std::streambuf* target_;
    bool failed_ = false;
    int error_ = 0;
  };

  std::streambuf* original_;
  CheckingBuffer checking_;
};

#endif  // KYRN_DRIVER_STANDARDOUTPUT_H_
