#include "driver/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void holdStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor, which is fd once the lower ones are held.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened < 0 || opened == fd) continue;
    ::dup2(opened, fd);
    ::close(opened);
  }
}
