// Standard input, output and error held open from the start of the program.
#ifndef KYRN_DRIVER_STANDARDDESCRIPTORS_H_
#define KYRN_DRIVER_STANDARDDESCRIPTORS_H_

// Opens /dev/null, for reading only, on each of the descriptors 0, 1 and 2
// that is closed, so that no file the program opens later (a report file)
// takes the place of standard input, output or error. A write to such a
// standard output or error still fails (EBADF), as it does on a closed
// descriptor. Call at the start of the program, before any file is opened.
void holdStandardDescriptors();

#endif  // KYRN_DRIVER_STANDARDDESCRIPTORS_H_
