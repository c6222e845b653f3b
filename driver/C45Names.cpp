// The C4.5 ".names" reader of the fileopen module (declared in fileopen.h).
//
// The file is a sequence of white-space separated words: first the class
// list ("yes, no."), then attribute entries to the end of the file: a name
// word ("outlook:") and a type word ("continuous." or a value list "sunny,
// overcast, rain."), or the single word "ignore". A word that is exactly "|"
// starts a comment that runs to the end of its line.
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "driver/fileopen.h"
#include "input/InputError.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "representation/Complex.h"
#include "representation/CompareNoCase.h"

namespace {

// The longest word a ".names" file may hold: an endless file (such as
// /dev/zero) ends in an error instead of filling the memory.
constexpr std::streamsize kMaxWordLength = 64 * 1024 * 1024;

// Reads the words of one ".names" file.
class NamesWords {
 public:
  NamesWords(std::istream& in, const std::string& fileName) : in_(in), fileName_(fileName) {}

  // The next word; false at the end of the file. A word longer than
  // kMaxWordLength ends the input.
  bool next(std::string& word) {
    in_.width(kMaxWordLength + 1);
    if (!(in_ >> word)) return false;
    if (static_cast<std::streamsize>(word.size()) > kMaxWordLength) {
      throw InputFailure(1, FAILURE_STDERR, "Error: A word longer than 64 MiB in " + fileName_);
    }
    return true;
  }

  // The next word where the file must go on; ends the input when it does not.
  std::string required() {
    std::string word;
    if (!next(word)) {
      throw InputFailure(1, FAILURE_STDERR, "Error: Unexpected end of file in " + fileName_);
    }
    return word;
  }

  // Drops the rest of the current line, whatever its length, and its end.
  void skipLine() { in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

 private:
  std::istream& in_;
  const std::string& fileName_;
};

// Skips a UTF-8 byte-order mark at the start of in.
void skipByteOrderMark(std::istream& in) {
  static const unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  int matched = 0;
  while (matched < 3 && in.peek() == kMark[matched]) {
    in.get();
    ++matched;
  }
  if (matched == 3) return;
  while (matched-- > 0) in.unget();
}

bool endsWith(const std::string& word, char c) { return !word.empty() && word.back() == c; }

// The class values: the words up to the first one that does not end with
// ",", each without its final "," (or, for the last, its final ".").
std::vector<std::string> readClassList(NamesWords& words) {
  std::vector<std::string> classes;
  for (;;) {
    std::string word = words.required();
    if (word == "|") {
      words.skipLine();
      continue;
    }
    const bool more = endsWith(word, ',');
    if (more || endsWith(word, '.')) word.pop_back();
    classes.push_back(word);
    if (!more) return classes;
  }
}

// Adds the values of a nominal type word to domain. The values are split at
// ","; a word that ends with "," continues the list in the next word. The
// first "." met ends the list: the word without its last character is the
// last value. A word without either is the one and only last value.
void readValueList(NamesWords& words, std::string word, Domain& domain) {
  std::size_t i = 0;
  for (;;) {
    if (i == word.size()) {
      if (!word.empty()) {
        domain.addValue(word);
        return;
      }
      word = words.required();
      i = 0;
    } else if (word[i] == ',') {
      domain.addValue(word.substr(0, i));
      word.erase(0, i + 1);
      i = 0;
    } else if (word[i] == '.') {
      word.pop_back();
      domain.addValue(word);
      return;
    } else {
      ++i;
    }
  }
}

// Stores the domain and an attribute of the same name over it (cost 1,
// epsilon 0.5) in the problem store and gives the attribute its place in the
// layout. Returns the stored attribute.
Attribute* storeAttribute(const Domain& domain, const std::string& name) {
  Domain* storedDomain = addDomain(domain, name);
  Attribute* attribute = addAttribute(Attribute(storedDomain, name, 1, 0.5), name);
  selectorPositions.add(attribute);
  return attribute;
}

// One attribute entry, from its name word on.
void readAttribute(NamesWords& words, const std::string& nameWord, std::ostream& out) {
  const std::string name = nameWord.substr(0, nameWord.size() - 1);
  out << "Parsing attribute: " << name << '\n';
  columnTypes.push_back(COLUMN_ATTRIBUTE);
  const std::string type = words.required();
  if (type == "continuous" || type == "continuous.") {
    storeAttribute(Domain(DOMAIN_CONTINUOUS, name), name);
  } else {
    Domain domain(DOMAIN_NOMINAL, name);
    readValueList(words, type, domain);
    storeAttribute(domain, name);
  }
}

// The attribute entries, ignore entries and comments up to the end of file.
void readAttributeSection(NamesWords& words, std::ostream& out) {
  std::string word;
  while (words.next(word)) {
    if (word == "|") {
      words.skipLine();
    } else if (compareNoCase(word, "ignore") == 0) {
      columnTypes.push_back(COLUMN_IGNORE);
    } else {
      readAttribute(words, word, out);
    }
  }
}

// The class attribute "Class" over the class values, as the last column.
Attribute* storeClassAttribute(const std::vector<std::string>& classes) {
  Domain domain(DOMAIN_NOMINAL, "Class");
  for (const std::string& value : classes) domain.addValue(value);
  Attribute* classAttribute = storeAttribute(domain, "Class");
  columnTypes.push_back(COLUMN_ATTRIBUTE);
  return classAttribute;
}

// Makes the class attribute an output attribute of the run group and adds
// one run "class_<v>" with the consequent [Class = v] per class value v (a
// repeated value gives the same run again).
void addClassRuns(Attribute* classAttribute, const std::vector<std::string>& classes) {
  runs.output_attributes_.insert(classAttribute);
  for (const std::string& value : classes) {
    KyRun run;
    run.name_ = "class_" + value;
    Complex consequent(&selectorPositions);
    consequent.clearSelector(classAttribute);
    consequent.addValue(classAttribute, value);
    run.consequent_ = consequent;
    runs[run.name_] = run;
  }
}

}  // namespace

void readC45Names(const char* fileName, std::ostream& out) {
  const std::string name = fileName;
  std::ifstream in(name);
  if (!in) throw InputFailure(1, FAILURE_STDERR, "Error: Cannot open " + name);
  out << "Opening " << name << '\n';
  skipByteOrderMark(in);
  NamesWords words(in, name);
  const std::vector<std::string> classes = readClassList(words);
  readAttributeSection(words, out);
  addClassRuns(storeClassAttribute(classes), classes);
}
