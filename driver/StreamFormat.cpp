/*
 * Resets an output stream's formatting to that of a new standard stream.
 */
#include "driver/StreamFormat.h"

void useStartingFormat(std::ostream& out) {
  out.flags(std::ios_base::dec | std::ios_base::skipws);
  out.precision(6);
  out.width(0);
  out.fill(out.widen(' '));
}
