// How many threads learn the runs of a group at once.
#ifndef KYRN_LEARNER_LEARNINGTHREADS_H_
#define KYRN_LEARNER_LEARNINGTHREADS_H_

#include <cstdint>

// The number the environment asks for: the value of KYRN_THREADS when it is
// a positive decimal integer (digits only, no sign or blank), else every
// hardware thread (std::thread::hardware_concurrency, at least 1). A value
// that is not such a number is passed over without a word: the program's
// output must not depend on it. A value above the number of hardware
// threads, when that is known, is taken as that number: more threads would
// only share the same cores, each holding its own run's memory. Under a
// limit on the address space, at most threadsWithinLimit of it.
unsigned learningThreads();

// The same for `setting` (the variable's text, null when it is not set) on
// a machine of `hardware` threads (0: not known, taken as 1), under a limit
// of `limit` bytes on the address space (UINT64_MAX: none).
unsigned learningThreads(const char* setting, unsigned hardware,
                         std::uint64_t limit = UINT64_MAX);

// The most threads that learn under a limit of `limit` bytes on the address
// space: one for each 64 MB of it, and at least 1 (no thread started).
// Each thread takes its stack (8 MB by default) out of the limit, used or
// not, and holds the memory of its run while the others hold theirs; so
// the stacks take at most an eighth of the limit, and a small limit is
// left to one thread, which learns within it whatever fits there.
unsigned threadsWithinLimit(std::uint64_t limit);

#endif  // KYRN_LEARNER_LEARNINGTHREADS_H_
