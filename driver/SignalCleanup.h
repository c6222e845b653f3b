// Removal of the report's temporary file when a signal or a quick exit ends
// the program.
#ifndef KYRN_DRIVER_SIGNALCLEANUP_H_
#define KYRN_DRIVER_SIGNALCLEANUP_H_

#include <string>

// Installs a handler for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE
// (standard output read by a program that stopped reading), SIGXFSZ and
// SIGABRT (a failed assertion) that removes the file createTemporaryFile last made, unless
// forgetTemporaryFile came after it, and then ends the process by the same
// signal with its default action, so the exit status stays the signal's. A
// signal that is ignored when this is called stays ignored (an ignored
// SIGXFSZ lets a write beyond the file-size limit fail instead). Also
// removes that file at std::quick_exit, which ends the program without
// unwinding. Call once, at the start of the program.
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
