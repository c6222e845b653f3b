// The processor time of the calling thread. A run learnt on a worker thread,
// or a test run while other threads learn, is charged only for its own
// thread's time, not for the whole process's.
#ifndef KYRN_REPRESENTATION_PROCESSORTIME_H_
#define KYRN_REPRESENTATION_PROCESSORTIME_H_

// The processor time the calling thread has used so far, in milliseconds.
// Where the system keeps no time per thread, the process's (std::clock).
double threadProcessorMilliseconds();

#endif  // KYRN_REPRESENTATION_PROCESSORTIME_H_
