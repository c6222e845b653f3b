#include "driver/SignalCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The signals whose default action ends the process and that a program may
// catch (signal(7)), but for the real-time ones, SIGRTMIN to SIGRTMAX, whose
// range is known at run time (the C library keeps the two below SIGRTMIN
// for its threads).
const int kSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                        SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                        SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// Every signal the handler covers.
sigset_t coveredSignals() {
  sigset_t covered;
  ::sigemptyset(&covered);
  for (int signal : kSignals) ::sigaddset(&covered, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) ::sigaddset(&covered, signal);
  return covered;
}

// The name of the file to remove, set before `armed` is and read only while
// it is: a handler may run at any moment, on any thread, and must neither
// allocate nor take a lock.
char temporaryPath[PATH_MAX];
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads `armed`");

// Removes the file, if one is armed; safe in a signal handler.
void removeArmedTemporary() {
  if (armed.load()) ::unlink(temporaryPath);
}

extern "C" void removeTemporaryAndRaise(int signal) {
  const int savedErrno = errno;
  removeArmedTemporary();
  // The handler was installed with SA_RESETHAND, so the signal has its
  // default action again: raised anew, it ends the process as soon as the
  // handler returns, a fault with the core it would have dumped.
  ::raise(signal);
  errno = savedErrno;
}

// Holds every covered signal back on the calling thread while it lives, so
// that none comes between the making of a file and its arming or removal.
// The faults (SIGILL, SIGBUS, SIGFPE, SIGSEGV) are held too: another process
// may send them with kill(2), and such a signal is delivered, and the file
// removed, once the span ends. A fault that the held span raised itself
// would instead end the process at once by its default action, without the
// handler (its core still dumped); the span only makes a file and copies a
// name that fits its buffer, which do not fault.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t held = coveredSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

void installSignalCleanup() {
  const sigset_t covered = coveredSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (::sigismember(&covered, signal) != 1) continue;
    // A signal ignored when the program started stays ignored, and a handler
    // that a runtime installed (the sanitizers' for the faults) stays too.
    struct sigaction current;
    std::memset(&current, 0, sizeof current);
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = removeTemporaryAndRaise;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
  std::at_quick_exit(removeArmedTemporary);
}

int createTemporaryFile(std::string& pattern) {
  const SignalsHeld held;
  const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
  // A name that does not fit the buffer could not have been created.
  if (fd < 0 || pattern.size() >= sizeof temporaryPath) return fd;
  armed.store(false);
  std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
  armed.store(true);
  return fd;
}

int probeTemporaryFile(std::string pattern) {
  const SignalsHeld held;
  const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
  if (fd < 0) return errno;
  ::unlink(pattern.c_str());
  ::close(fd);
  return 0;
}

void forgetTemporaryFile() { armed.store(false); }
