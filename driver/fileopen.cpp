#include "driver/fileopen.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "driver/FilePaths.h"
#include "input/C45Rows.h"
#include "input/Parser.h"
#include "input/ProblemStore.h"

double splitRatio = 0.0;
bool showEvents = false;
bool seedFromClock = false;
bool testOnly = false;
bool noTest = false;
std::string definitionFileName;
std::string eventsFileName;
std::string testingEventsFileName;
int32_t vOptionValue = 0;

const char* fileopenRevisionId() {
  return "$Id: fileopen.cpp,v 1.18 2026/12/14 16:40:02 kyrn Exp $";
}

namespace {

// Closes an input file when it goes out of scope, also when its parse throws.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<FILE, FileCloser>;

// Sets the option globals as the command line gives them.
void setOptions(const CommandLine& commandLine) {
  trainingEventsFlag = true;
  definitionFileName.clear();
  eventsFileName.clear();
  testingEventsFileName.clear();
  showEvents = commandLine.showEvents;
  seedFromClock = commandLine.seedFromClock;
  testOnly = commandLine.testOnly;
  noTest = commandLine.noTest;
  splitRatio = commandLine.splitRatio;
  if (commandLine.vGiven) vOptionValue = commandLine.vValue;
}

// Whether `input` is the ".test" file of the command line's stem, which
// kyrn reads when it is there: a report of that name would be read as
// testing rows next time.
bool isStemTest(const CommandLine& commandLine, const std::string& input) {
  return commandLine.stem != CommandLine::Stem::KNone &&
         input == commandLine.stemName + ".test";
}

// Before any file is read: false, with a line on err, when the report file
// would replace one of the input files, or take the name of the stem's
// ".test" file that is not there. Any other input that is not there is
// left to its reading, which says that it cannot be opened: the report
// would replace no file.
bool reportSparesInputs(const CommandLine& commandLine, std::ostream& err) {
  if (commandLine.reportName.empty()) return true;
  for (const std::string& input : commandLine.inputNames()) {
    if (!wouldReplace(commandLine.reportName, input)) continue;
    struct stat status;
    const bool there = ::stat(input.c_str(), &status) == 0;
    if (!there && !isStemTest(commandLine, input)) continue;
    err << "Error: The report file " << commandLine.reportName;
    if (there) {
      err << " would replace the input file " << input << '\n';
    } else {
      err << " is the name of the test file that "
          << (commandLine.stem == CommandLine::Stem::KC45 ? "-f " : "-F ")
          << commandLine.stemName << " reads" << '\n';
    }
    return false;
  }
  return true;
}

// Reads the input files of one command line, in order, into the problem
// store, telling `listener` of every event table.
class InputReader {
 public:
  InputReader(std::ostream& out, EventTableListener* listener) : out_(out), listener_(listener) {}

  // An input file named on its own. Its name goes to the first of the three
  // recorded names still empty. Once a file has brought training events, the
  // bare rows of later files are testing events.
  bool readPlainFile(const std::string& name) {
    for (std::string* recorded : {&definitionFileName, &eventsFileName, &testingEventsFileName}) {
      if (recorded->empty()) {
        *recorded = name;
        break;
      }
    }
    if (!readProblemFile(name)) return cannotOpen(name);
    if (!events.empty()) trainingEventsFlag = false;
    return true;
  }

  // -F stem: stem.kyrn, stem.data, stem.test; -f stem: stem.names (C4.5),
  // stem.data, stem.test. The .test file is optional.
  bool readStem(const std::string& stem, bool c45) {
    if (c45) {
      definitionFileName = stem + ".names";
      readC45Names(definitionFileName.c_str(), out_);
    } else {
      definitionFileName = stem + ".kyrn";
      if (!readProblemFile(definitionFileName)) return cannotOpen(definitionFileName);
    }
    // The rows of a C4.5 stem are read as C4.5 reads them, those of a kyrn
    // stem by the parser.
    eventsFileName = stem + ".data";
    const bool dataRead =
        c45 ? readC45File(eventsFileName, Announce::KAlways) : readProblemFile(eventsFileName);
    if (!dataRead) return cannotOpen(eventsFileName);
    // The stem's remaining rows are testing events. The ".test" file of a
    // C4.5 stem is announced only when it is there.
    trainingEventsFlag = false;
    testingEventsFileName = stem + ".test";
    if (c45) {
      readC45File(testingEventsFileName, Announce::KWhenOpened);
    } else {
      readProblemFile(testingEventsFileName);
    }
    return true;
  }

 private:
  // Writes the opening line of `name`, opens it for reading and parses it
  // into the problem store. False, with nothing parsed, when it cannot be
  // opened.
  bool readProblemFile(const std::string& name) {
    out_ << "# -- Opening file " << name << '\n';
    InputFile file(std::fopen(name.c_str(), "r"));
    if (!file) return false;
    parseInputFile(file.get(), listener_);
    return true;
  }

  // When the opening line of a file is written.
  enum class Announce { KAlways, KWhenOpened };

  // The same for a C4.5 data file, whose rows are read as C4.5 reads them;
  // its opening line, with Announce::KWhenOpened, only once it is open.
  bool readC45File(const std::string& name, Announce announce) {
    if (announce == Announce::KAlways) out_ << "# -- Opening file " << name << '\n';
    std::ifstream file(name);
    if (!file) return false;
    if (announce == Announce::KWhenOpened) out_ << "# -- Opening file " << name << '\n';
    readC45Rows(file, listener_);
    return true;
  }

  bool cannotOpen(const std::string& name) {
    out_ << "Error: Cannot open " << name << '\n';
    return false;
  }

  std::ostream& out_;
  EventTableListener* const listener_;
};

}  // namespace

bool readProblemFiles(const CommandLine& commandLine, std::ostream& out, std::ostream& err,
                      EventTableListener* listener) {
  setOptions(commandLine);
  if (commandLine.errorBeforeFiles) {
    out << commandLine.error << '\n';
    return false;
  }
  if (!reportSparesInputs(commandLine, err)) return false;
  InputReader reader(out, listener);
  for (const std::string& name : commandLine.inputFiles) {
    if (!reader.readPlainFile(name)) return false;
  }
  if (commandLine.stem != CommandLine::Stem::KNone &&
      !reader.readStem(commandLine.stemName, commandLine.stem == CommandLine::Stem::KC45)) {
    return false;
  }
  switch (commandLine.end) {
    case CommandLine::End::KUsage:
      printUsage(out);
      return false;
    case CommandLine::End::KError:
      out << commandLine.error << '\n';
      return false;
    case CommandLine::End::KComplete:
      break;
  }
  if (!commandLine.notice.empty()) out << commandLine.notice << '\n';
  return true;
}

bool parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  return readProblemFiles(readCommandLine(argc, argv), out, err);
}

void printUsage(std::ostream& out) {
  out << fileopenRevisionId() << '\n'
      << '\n'
      << "Usage : kyrn < input file >" << '\n'
      << "In this case parameters, data, optional testing data, optional input hypotheses are "
         "all in one file"
      << '\n'
      << '\n'
      << "Usage : kyrn < input file > [<optional testing data file>]" << '\n'
      << "In this case parameters and data are in one file, and the optional testing data in "
         "another one"
      << '\n'
      << '\n'
      << "Usage : kyrn < parameters file >  < data file > [< optional testing data file >]" << '\n'
      << "In this case the parameters, data and optional testing data are in three different "
         "files"
      << '\n'
      << '\n'
      << "Optional arguments " << '\n'
      << '\n'
      << "-F < file name > : The input files are defines as following  " << '\n'
      << "\tParameters are defined in < file name > .kyrn  (MANDATORY)" << '\n'
      << "\tTraining Events are defined in < file name > .data  (MANDATORY)" << '\n'
      << "\tTesting Events are defined in < file name > .test  (OPTIONAL)" << '\n'
      << '\n'
      << "-o < file name > : output is written in file name" << '\n'
      << '\n'
      << "-f < file name > : Input is in c4.5 format.  Equivalent to the -f of C4.5.  Assumes "
         "input in .names and .data + optional .test"
      << '\n'
      << '\n'
      << "-r : KY generated an automatic Random Seed, overriding the one specified in the input "
         "file"
      << '\n'
      << '\n'
      << "-t : Test only" << '\n'
      << '\n'
      << '\n'
      << "-noevents : Does not display the training and testing events in the output" << '\n'
      << '\n'
      << "-events : Display the training and testing events in the output" << '\n'
      << '\n'
      << "--help : Prints this screen " << '\n'
      << '\n';
}
