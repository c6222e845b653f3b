// The rows of a C4.5 data file (".data" or ".test"), read field by field as
// C4.5 reads them, into the problem store.
//
// One row per line. Fields are separated by commas; the blanks around a
// field are dropped and a run of blanks inside it counts as one blank. "?"
// is the unknown value. A "|" starts a comment that runs to the end of the
// line, and one "." may end the row. Lines with no field are skipped.
//
// A field of a discrete attribute is the value's name exactly as written; a
// field of a continuous or integer attribute is a number (optional sign,
// digits with an optional point, optional exponent). Every row is built by
// the event actions of the input language (input/EventActions.h), so rows
// are numbered, checked and stored as the rows of an event table are, and
// their errors read "Error at line N : " and the action's message, N being
// the row's line in this file.
#ifndef KYRN_INPUT_C45ROWS_H_
#define KYRN_INPUT_C45ROWS_H_

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class EventTableListener;

// Reads every row of `in` into `events` or `tevents` (as trainingEventsFlag
// says), with the column roles of `columnTypes` and the attributes of
// `selectorPositions`. Throws InputFailure at the first row it cannot take,
// and a scanner failure (exit code 2) when `in` cannot be read. Afterwards
// the line counter is 1 again, as after a parsed file. `listener`, when not
// null, is told before the first row is read, as at the start of an event
// table.
void readC45Rows(std::istream& in, EventTableListener* listener = nullptr);

// Removes a UTF-8 byte-order mark from the start of `firstLine`, the first
// line of a C4.5 file.
void dropByteOrderMark(std::string& firstLine);

// The longest line a C4.5 file may hold (64 MiB): an endless file, such as
// /dev/zero, ends in an error instead of filling the memory.
constexpr std::size_t kMaxC45LineLength = 64 * 1024 * 1024;

// The lines of a C4.5 file, read one after the other. A line ends with a
// line feed, a carriage return, or both together (CR LF is one line end),
// so files from any system count their lines alike; the last line may end
// without either.
class C45Lines {
 public:
  explicit C45Lines(std::istream& in);

  // Reads the next line into `line`, without its line end, but stops once
  // the line is longer than kMaxC45LineLength (which the caller then
  // refuses). False, with `line` empty, at the end of the input and when the
  // input cannot be read (the stream is then bad).
  bool next(std::string& line);

 private:
  // Reads the next block of the input; false when nothing more comes.
  bool fill();

  std::istream& in_;
  std::vector<char> block_;
  std::size_t pos_;             // the next unread character of block_
  std::size_t end_;             // the end of what block_ holds
  bool afterCarriageReturn_;    // the last line ended with a carriage return
};

#endif  // KYRN_INPUT_C45ROWS_H_
