// How many threads learn the runs of a group at once.
#ifndef KYRN_LEARNER_LEARNINGTHREADS_H_
#define KYRN_LEARNER_LEARNINGTHREADS_H_

// The number the environment asks for: the value of KYRN_THREADS when it is
// a positive decimal integer (digits only, no sign or blank), else every
// hardware thread (std::thread::hardware_concurrency, at least 1). A value
// that is not such a number is passed over without a word: the program's
// output must not depend on it. A value above the number of hardware
// threads, when that is known, is taken as that number: more threads would
// only share the same cores, each holding its own run's memory.
unsigned learningThreads();

// The same for `setting` (the variable's text, null when it is not set) on
// a machine of `hardware` threads (0: not known, taken as 1).
unsigned learningThreads(const char* setting, unsigned hardware);

#endif  // KYRN_LEARNER_LEARNINGTHREADS_H_
