// The limit on the process's address space (ulimit -v), and the C library's
// allocation arenas under it.
//
// The GNU C library gives each thread that allocates an arena of its own, up
// to a number of arenas, and each arena beyond the main one reserves 64 MB
// of address space, used or not. Under a limit a few threads' arenas can
// take the whole of it; a thread whose arena cannot be reserved then has
// every allocation served by a mapping of its own, which is slow and soon
// exhausts the limit. Capped, the threads beyond the cap share the arenas
// already made.
#ifndef KYRN_LEARNER_ADDRESSSPACELIMIT_H_
#define KYRN_LEARNER_ADDRESSSPACELIMIT_H_

#include <cstdint>

// The soft limit on the address space of the process in bytes, or
// UINT64_MAX when there is none (or it cannot be read).
std::uint64_t addressSpaceLimit();

// The number of arenas, the main one among them, that the allocator may
// make under a limit of `limit` bytes: 1 (every thread allocates from the
// main arena, which grows by what it needs) plus as many 64 MB reservations
// as fit in an eighth of the limit, so that below 512 MB the threads share
// the main arena. The rest of the limit stays for what one thread would
// need and what the threads add to it (LearningThreads.h). At most INT_MAX.
int allocationArenaCap(std::uint64_t limit);

// Under a limit on the address space, caps the allocator's arenas at
// allocationArenaCap of it; without a limit, or where the C library is not
// the GNU one, does nothing. Call at the start of the program, before any
// thread starts: a thread that has an arena keeps it.
void capAllocationArenas();

#endif  // KYRN_LEARNER_ADDRESSSPACELIMIT_H_
