// Removal of the report's temporary file when a signal or a quick exit ends
// the program.
#ifndef KYRN_DRIVER_SIGNALCLEANUP_H_
#define KYRN_DRIVER_SIGNALCLEANUP_H_

#include <string>

// Installs a handler for every signal whose default action ends the process
// and that a program may catch (signal(7)): SIGHUP, SIGINT, SIGQUIT, SIGILL,
// SIGTRAP, SIGABRT (a failed assertion), SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
// SIGUSR2, SIGPIPE (standard output read by a program that stopped
// reading), SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
// SIGPROF, SIGIO, SIGPWR, SIGSYS and SIGRTMIN to SIGRTMAX. The handler
// removes the file createTemporaryFile last made, unless
// forgetTemporaryFile came after it, and then ends the process by the same
// signal with its default action, so the exit status stays the signal's and
// a fault still dumps its core. Only a signal left to its default action
// gets the handler: one that is ignored when this is called stays ignored
// (an ignored SIGXFSZ lets a write beyond the file-size limit fail
// instead), and one that a runtime already handles (the sanitizers' fault
// handlers) stays its. Also removes that file at std::quick_exit, which
// ends the program without unwinding. Call once, at the start of the
// program.
void installSignalCleanup();

// Creates a new file from `pattern`, whose name ends in "XXXXXX", as
// mkostemp does with O_CLOEXEC (`pattern` becomes the file's name), and
// makes it the file the handler removes; no signal comes in between.
// Returns the open descriptor, or -1 with errno set and nothing made.
int createTemporaryFile(std::string& pattern);

// Makes a new file from `pattern` as createTemporaryFile does and removes it
// at once, with the signals above held until it is gone: finds out whether
// the file could be made, and leaves nothing behind. Returns 0, or the
// error number with nothing made.
int probeTemporaryFile(std::string pattern);

// The handler removes no file any more (the temporary file was renamed or
// removed).
void forgetTemporaryFile();

#endif  // KYRN_DRIVER_SIGNALCLEANUP_H_
