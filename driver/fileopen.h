// Reading the input files that a command line names, the option globals it
// sets, the usage screen and the C4.5 ".names" reader.
//
// readProblemFiles turns a command line, read once by readCommandLine
// (driver/CommandLine.h), into the option globals below and reads the
// problem: every input file it names is opened and parsed in order into the
// problem store; the ".names" file of a -f stem goes to readC45Names
// instead, and the rows of its ".data" and ".test" files to readC45Rows
// (input/C45Rows.h). Input errors inside a file are not returned: they
// travel as InputFailure (input/InputError.h) up to the program's entry point.
#ifndef KYRN_DRIVER_FILEOPEN_H_
#define KYRN_DRIVER_FILEOPEN_H_

#include <cstdint>
#include <iostream>
#include <string>

#include "driver/CommandLine.h"

class EventTableListener;

// ---- Option globals --------------------------------------------------------
// readProblemFiles sets all of them when it starts; vOptionValue only when
// -v is given.

// -s: the fraction of the training events kept for training. Only a value in
// (0, 1] splits; 0.0 (the default) and any other value leave the choice to
// the run group's split_events.
extern double splitRatio;
// -events (true) / -noevents (false): print both event sets in the report.
extern bool showEvents;
// -r: seed the random generator from the clock instead of the run group.
extern bool seedFromClock;
// -t: learn nothing; test what the runs already hold.
extern bool testOnly;
// -nt: run no test.
extern bool noTest;
// The input file names shown in the report's Description block: the first,
// second and third input file, or the stem's ".kyrn" / ".names", ".data" and
// ".test" names.
extern std::string definitionFileName;
extern std::string eventsFileName;
extern std::string testingEventsFileName;
// -v: read and kept, used by nothing. Not reset by readProblemFiles.
extern int32_t vOptionValue;

// ---- Operations ------------------------------------------------------------

// Reads the problem that `commandLine` names: sets the option globals as it
// gives them, then opens and parses its input files in order (the ".names"
// file of a -f stem through readC45Names), telling `listener`, when not
// null, of every event table. Progress and error lines go to `out`: each
// file is announced ("# -- Opening file <name>") as it is opened, but for
// the ".test" file of a -f stem, which is announced only when it opens (a
// missing one is passed over without a word). Returns
// true when the command line is complete and every file has been read;
// false after the usage screen, after the command line's own error (written
// once the files before it are read; an empty report name before any file
// is read) and after an input file that cannot be opened, each reported on
// `out`. Before any file is read, a report file (-o) that would replace one
// of the input files (the same existing file) is refused: "Error: The
// report file <report> would replace the input file <input>" on `err`, and
// false; so is one named as the stem's ".test" file where that is not
// there, which the stem would read as testing rows next time: "Error: The
// report file <report> is the name of the test file that -f <stem> reads"
// (-F for a kyrn stem). A report named as another input file that is not
// there is not refused: that file cannot be opened, as without -o. Never
// ends the process itself; a failure inside a file throws InputFailure.
// Every file it opens is closed before it returns or throws.
bool readProblemFiles(const CommandLine& commandLine, std::ostream& out = std::cout,
                      std::ostream& err = std::cerr, EventTableListener* listener = nullptr);

// readProblemFiles on the arguments argv[1] .. argv[argc - 1], read by
// readCommandLine.
bool parseCommandLine(int argc, const char* const* argv, std::ostream& out = std::cout,
                      std::ostream& err = std::cerr);

// Writes the usage screen: the revision-id line, then the three usage forms
// and the documented options, 33 lines in all.
void printUsage(std::ostream& out);

// Reads a C4.5 ".names" file into the problem store: one nominal or
// continuous domain and attribute per attribute entry, a column role per
// entry (skipped columns, "ignore" and "<name>: ignore.", included) and the
// class column last, the nominal class attribute "Class" over the listed
// class values, and one run "class_<value>" per class value whose
// consequent is [Class = <value>]. Writes "Opening <name>" and one "Parsing
// attribute: <name>" line per attribute on `out`. Throws InputFailure (exit
// code 1) when the file cannot be opened ("Error: Cannot open <name>",
// standard error), when it holds no class list ("Error: no class list in
// <name>"), when it ends inside the class list, before an attribute's type
// or inside an open value list ("Error: Unexpected end of file in <name>"),
// when an attribute has no values, is declared "discrete N" or is defined by
// a formula (":="), or a class or value name holds a colon
// ("Error: " and the reason, " in <name>, line <n>"; all of these on
// standard error), and when a name is already defined (through addDomain /
// addAttribute).
void readC45Names(const char* fileName, std::ostream& out = std::cout);

// The module's revision-id text (the first line of the usage screen).
const char* fileopenRevisionId();

#endif  // KYRN_DRIVER_FILEOPEN_H_
