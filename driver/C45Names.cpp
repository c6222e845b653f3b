// The C4.5 ".names" reader of the fileopen module (declared in fileopen.h).
//
// The file is a sequence of white-space separated words: first the class
// list ("yes, no."), then attribute entries to the end of the file: a name
// and its ":" ("outlook:", "age :") and a type ("continuous." or a value
// list "sunny, overcast, rain."), or a skipped column: the single word
// "ignore" or an entry "id: ignore.". A "|" starts a comment that runs to
// the end of its line, wherever it stands. The class list and the value
// lists are read alike: split at every comma ("yes,no." and "yes , no."
// list "yes" and "no"), the blanks around a name dropped. A class or value
// name may hold blanks ("radio tv,"): the words of one line that end
// neither the name nor the list make one name. As in C4.5, a period ends
// the list only where a blank or the end of the line (or a comment) follows
// it: elsewhere it belongs to the name ("0.5", "v1.2", "a.b"). Blanks
// before that period do not count ("no .", "continuous .").
//
// The rows of the data files are later read field by field (input/C45Rows.h),
// where a comma ends a field, so no name holds one. The reader refuses a
// class or value name holding a colon, which in this file ends an
// attribute's name, as it refuses a file without a class list, an
// attribute entry whose name lacks its ":" or is missing, an attribute name
// that is given twice or is "Class", the class attribute's, an attribute
// without values, an attribute whose values C4.5 would collect from the data
// ("discrete 4.") and an attribute defined by a formula. It refuses as well
// a class list or value list that no row could use as it stands: one with
// an empty name (",,", a comma first or before the period), one that names
// a value twice, a class list of a single value (one class is no
// classification), and one that runs into the next attribute entry because
// its period is missing. An attribute of one value, a column that never
// varies, is taken; as the input language asks two values of a domain, the
// report then says that it does not read back (ReportReadBack.h).
//
// Every other name is taken as written, also one that the input language
// cannot write ("Sepal.Length", "<=50K", "1st") or that is one of its words
// ("cost", "linear"): the problem is learnt all the same, and the report
// says on standard error that it does not read back (ReportReadBack.h).
#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "driver/fileopen.h"
#include "input/C45Rows.h"
#include "input/InputError.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "representation/Complex.h"
#include "representation/CompareNoCase.h"
#include "representation/EchoedText.h"

namespace {

// The name of the class attribute, the last column.
const char* const kClassAttributeName = "Class";

// Reads the words of one ".names" file, a line at a time, so that each word
// knows its line and a name can go on over the words of its line. A line
// ends at its first "|": the rest is a comment.
class NamesWords {
 public:
  NamesWords(std::istream& in, const std::string& fileName)
      : lines_(in), fileName_(fileName), pos_(0), lineCount_(0), wordLine_(0) {}

  // The next word, on this line or a later one; false at the end of the file.
  bool next(std::string& word) {
    for (;;) {
      const std::size_t begin = skipWhite(pos_);
      if (begin < line_.size()) {
        pos_ = wordEnd(begin);
        word.assign(line_, begin, pos_ - begin);
        wordLine_ = lineCount_;
        return true;
      }
      if (!nextLine()) return false;
    }
  }

  // The word that next() gives next when it stands on the line of the last
  // word read; false when that line has no further word. Reads nothing.
  bool peekOnLine(std::string& word) const {
    const std::size_t begin = skipWhite(pos_);
    if (begin == line_.size()) return false;
    word.assign(line_, begin, wordEnd(begin) - begin);
    return true;
  }

  // The next word where the file must go on; ends the input when it does not.
  std::string required() {
    std::string word;
    if (!next(word)) unexpectedEnd();
    return word;
  }

  // Ends the input: the file ends where it must go on.
  [[noreturn]] void unexpectedEnd() const {
    throw InputFailure(1, FAILURE_STDERR, "Error: Unexpected end of file in " + fileName_);
  }

  // The line of the last word read, counted from 1.
  int line() const { return wordLine_; }

  // Ends the input with "Error: ", the reason, and the file and line where
  // the reader found it.
  [[noreturn]] void refuse(const std::string& reason, int line) const {
    throw InputFailure(1, FAILURE_STDERR,
                       "Error: " + reason + " in " + fileName_ + ", line " + std::to_string(line));
  }

  // Ends the input: the file holds no class list.
  [[noreturn]] void noClassList() const {
    throw InputFailure(1, FAILURE_STDERR, "Error: no class list in " + fileName_);
  }

 private:
  static bool isWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

  std::size_t skipWhite(std::size_t i) const {
    while (i < line_.size() && isWhite(line_[i])) ++i;
    return i;
  }
  std::size_t wordEnd(std::size_t i) const {
    while (i < line_.size() && !isWhite(line_[i])) ++i;
    return i;
  }

  bool nextLine() {
    if (!lines_.next(line_)) return false;
    if (++lineCount_ == 1) dropByteOrderMark(line_);
    if (line_.size() > kMaxC45LineLength) refuse("a line longer than 64 MiB", lineCount_);
    const std::size_t comment = line_.find('|');
    if (comment != std::string::npos) line_.erase(comment);
    pos_ = 0;
    return true;
  }

  C45Lines lines_;
  const std::string& fileName_;
  std::string line_;     // the current line
  std::size_t pos_;      // where the next word is looked for in line_
  int lineCount_;        // lines read so far
  int wordLine_;         // the line of the last word read
};

bool endsWith(const std::string& word, char c) { return !word.empty() && word.back() == c; }

// Whether the character at i of `text` (a word, or words of one line joined
// by blanks) is a period that ends a class list or a value list: the last
// character of the text. Words are joined only up to a word that ends with
// a period, so no period inside the text ends a list.
bool endsList(const std::string& text, std::size_t i) {
  return text[i] == '.' && i + 1 == text.size();
}

// A name or type cut out of words joined by blanks: the text from `begin`
// to `end`, without the blanks that stood before the "," or the period that
// ends it ("s1 , s2 ." lists "s1" and "s2") or after the "," before it.
std::string withoutOuterBlanks(const std::string& text, std::size_t begin, std::size_t end) {
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

// Appends to `word` the further words of its line, each after one blank,
// until the text ends with "," or with a period (which ends the list), or
// the line ends: a class or value name may hold blanks. Each word is looked
// at once, so a line of many words is joined in time linear in its length.
void joinWordsOfLine(NamesWords& words, std::string& word) {
  std::string more;
  while (!endsWith(word, ',') && !endsWith(word, '.') && words.peekOnLine(more)) {
    words.next(more);
    word += ' ';
    word += more;
  }
}

// Whether a class or value name holds a colon, which in this file ends an
// attribute's name.
bool holdsColon(const std::string& name) { return name.find(':') != std::string::npos; }

// A class or value name as readList reads it.
struct ListName {
  std::string text;  // without the blanks around it
  int line;          // the line where the name ends
  // When the name is the first of a later line, the list having gone on
  // over a "," at the end of the line before: the line of that ","; else 0.
  int commaLine;
};

// Reads a class list or a value list from its first text on and returns
// its names in list order. The names are split at ","; a text that ends
// with "," continues the list in the next word, and the words of one line
// that end with neither "," nor a period make one name, joined by blanks.
// A period that ends the list (see endsList) ends the last name; any other
// period is part of a name. Text without either is the one and only last
// name. Ends the input when the file ends inside the list, after a ",".
// The text is walked once, so a long line takes time linear in its length.
std::vector<ListName> readList(NamesWords& words, std::string text) {
  std::vector<ListName> names;
  std::size_t begin = 0;  // where the name being read starts in text
  std::size_t i = 0;
  int commaLine = 0;      // see ListName, for the name being read
  const auto add = [&](std::size_t end) {
    names.push_back(ListName{withoutOuterBlanks(text, begin, end), words.line(), commaLine});
    commaLine = 0;
  };
  for (;;) {
    if (i == text.size()) {
      if (begin < text.size()) {
        const std::size_t joined = text.size();
        joinWordsOfLine(words, text);
        if (text.size() > joined) continue;  // walk on over the joined words
        add(i);
        return names;
      }
      const int lineBefore = words.line();
      text = words.required();
      if (words.line() != lineBefore) commaLine = lineBefore;
      begin = i = 0;
    } else if (text[i] == ',') {
      add(i);
      begin = ++i;
    } else if (endsList(text, i)) {
      add(i);
      return names;
    } else {
      ++i;
    }
  }
}

// Whether a name that begins a line is rather the next attribute entry,
// written as the reader takes one ("x: continuous.", "x :a, b.", "x:"):
// its first word ends with ":" or the word after it begins with one. A
// colon inside a word ("10:30", "no:maybe") is taken for part of the name.
bool looksLikeEntry(const std::string& name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string::npos) return endsWith(name, ':');
  return name[blank - 1] == ':' || name[blank + 1] == ':';
}

// How the messages about one class list or value list name it and its
// values.
struct ListSubject {
  std::string owner;   // what has values: "the class list", "attribute a"
  std::string list;    // the list itself: "the class list", "the value list of attribute a"
  std::string value;   // a value, before its quoted name: "class value", "value"
  std::string ofList;  // after the quoted name: "", " of attribute a"
  // Whether the list needs two names: one class is no classification. An
  // attribute of one value, a column that never varies, is taken.
  bool needsTwo;
};

ListSubject classListSubject() {
  return {"the class list", "the class list", "class value", "", true};
}

ListSubject valueListSubject(const std::string& attribute) {
  const std::string name = echoedText(attribute);
  return {"attribute " + name, "the value list of attribute " + name, "value",
          " of attribute " + name, false};
}

// Ends the input at a list that lists no value but empty names ("a: .").
[[noreturn]] void refuseNoValues(const NamesWords& words, const std::string& owner, int line) {
  words.refuse(owner + " has no values", line);
}

// Ends the input at a list of empty names only, else at the first name of
// `names`, in list order, that no row could give: the next attribute entry
// read into a list whose period is missing (named at the line of the ","
// before it, where the period belongs), a name that holds a colon, an empty
// name, a name listed before; else at a class list of one name.
// `listLine` is the line where the list begins, named when no value or only
// one is listed. The names are read as the rows read their fields (blanks
// around a name dropped, a run of blanks inside it one blank, letter case
// kept), so two names the rows cannot tell apart have the same text.
void checkList(const NamesWords& words, const std::vector<ListName>& names,
               const ListSubject& subject, int listLine) {
  if (std::all_of(names.begin(), names.end(), [](const ListName& n) { return n.text.empty(); })) {
    refuseNoValues(words, subject.owner, listLine);
  }
  std::unordered_set<std::string> seen;
  for (const ListName& name : names) {
    if (name.commaLine != 0 && looksLikeEntry(name.text)) {
      words.refuse(subject.list + " does not end with a period", name.commaLine);
    }
    const auto refuseName = [&](const std::string& reason) {
      words.refuse(subject.value + " '" + echoedText(name.text) + "'" + subject.ofList + reason,
                   name.line);
    };
    if (holdsColon(name.text)) refuseName(" holds a colon");
    if (name.text.empty()) words.refuse(subject.owner + " has an empty value", name.line);
    if (!seen.insert(name.text).second) refuseName(" is listed twice");
  }
  if (subject.needsTwo && names.size() == 1) {
    words.refuse(subject.owner + " has only one value", listLine);
  }
}

// The class values: the list that the first word of the file starts (see
// readList and checkList). A first word that ends with ":" starts an
// attribute entry: the file has no class list.
std::vector<std::string> readClassList(NamesWords& words) {
  std::string word;
  if (!words.next(word) || endsWith(word, ':')) words.noClassList();
  const int line = words.line();
  const std::vector<ListName> names = readList(words, word);
  checkList(words, names, classListSubject(), line);
  std::vector<std::string> classes;
  for (const ListName& name : names) classes.push_back(name.text);
  return classes;
}

// Adds the values of a nominal type text to domain, read as readList reads
// a list and checked as checkList checks one; `line` is the line of the
// attribute's entry.
void readValueList(NamesWords& words, const std::string& type, int line, Domain& domain) {
  const std::vector<ListName> names = readList(words, type);
  checkList(words, names, valueListSubject(domain.getName()), line);
  for (const ListName& name : names) domain.addValue(name.text);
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

// Ends the input at an attribute that a formula defines ("x := a + b."):
// it has no column in the rows, and kyrn has no such attributes.
[[noreturn]] void refuseFormula(const NamesWords& words, int line) {
  words.refuse("implicit attribute definition (:=)", line);
}

// Ends the input at an attribute whose values C4.5 collects from the data
// ("size: discrete 4."): kyrn needs every value in the names file.
[[noreturn]] void refuseDiscrete(const NamesWords& words, const std::string& name, int line) {
  words.refuse("attribute " + echoedText(name) + " is declared discrete without its values", line);
}

// The type text of an entry up to the period that ends it, without the
// blanks before that period: "continuous" for "continuous ." and
// "continuous.", "discrete 4" for "discrete 4.".
std::string typeName(const std::string& type) {
  return withoutOuterBlanks(type, 0, endsWith(type, '.') ? type.size() - 1 : type.size());
}

// Whether a type names the values that C4.5 collects from the data:
// "discrete" and the most values it may collect ("discrete 4").
bool isDiscreteType(const std::string& typeText) {
  static const std::string kDiscrete = "discrete ";
  if (typeText.size() == kDiscrete.size() ||
      typeText.compare(0, kDiscrete.size(), kDiscrete) != 0) {
    return false;
  }
  return std::all_of(typeText.begin() + kDiscrete.size(), typeText.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Ends the input at an attribute name that is missing or that names a
// column already named: a name given before, and "Class", the name of the
// class attribute. Names are compared as the problem's name tables compare
// them, letter case included.
void checkAttributeName(const NamesWords& words, const std::string& name, int line) {
  if (name.empty()) words.refuse("attribute name is missing", line);
  const std::string quoted = "attribute name '" + echoedText(name) + "'";
  if (name == kClassAttributeName) {
    words.refuse(quoted + " is the name of the class attribute", line);
  }
  if (attributes.count(name) != 0) words.refuse(quoted + " is given twice", line);
}

// One attribute entry, from its name word on. The name runs up to the
// entry's first ":", which may stand apart after blanks ("age :
// continuous.") and may have the type joined to it ("age:continuous.");
// without a ":" ("age continuous.") the entry cannot be told from a name.
// An entry of the type "ignore" is a skipped column, like the word alone.
void readAttribute(NamesWords& words, const std::string& nameWord, std::ostream& out) {
  const int line = words.line();
  if (nameWord.find(":=") != std::string::npos) refuseFormula(words, line);
  std::string name;
  std::string type;  // the text after the ":" in the same word
  const std::size_t colon = nameWord.find(':');
  if (colon != std::string::npos) {
    name = nameWord.substr(0, colon);
    type = nameWord.substr(colon + 1);
  } else {
    std::string next;
    if (!words.next(next) || next[0] != ':') words.refuse("attribute entry without ':'", line);
    // A formula may set its ":=" apart from the name ("x :=a+b.").
    if (next.compare(0, 2, ":=") == 0) refuseFormula(words, line);
    name = nameWord;
    type = next.substr(1);
  }
  if (type.empty()) type = words.required();
  if (type.compare(0, 2, ":=") == 0) refuseFormula(words, line);
  // A name word in place of the type word: the entry lists no value.
  const bool noValues = endsWith(type, ':');
  if (!noValues) joinWordsOfLine(words, type);
  const std::string typeText = typeName(type);
  if (compareNoCase(typeText, "ignore") == 0) {
    columnTypes.push_back(COLUMN_IGNORE);
    return;
  }
  checkAttributeName(words, name, line);
  out << "Parsing attribute: " << name << '\n';
  columnTypes.push_back(COLUMN_ATTRIBUTE);
  if (noValues) refuseNoValues(words, "attribute " + echoedText(name), line);
  if (typeText == "continuous") {
    storeAttribute(Domain(DOMAIN_CONTINUOUS, name), name);
    return;
  }
  if (isDiscreteType(typeText)) refuseDiscrete(words, name, line);
  Domain domain(DOMAIN_NOMINAL, name);
  readValueList(words, type, line, domain);
  storeAttribute(domain, name);
}

// The attribute entries and ignore entries up to the end of the file.
void readAttributeSection(NamesWords& words, std::ostream& out) {
  std::string word;
  while (words.next(word)) {
    if (compareNoCase(word, "ignore") == 0) {
      columnTypes.push_back(COLUMN_IGNORE);
    } else {
      readAttribute(words, word, out);
    }
  }
}

// The class attribute "Class" over the class values, as the last column.
Attribute* storeClassAttribute(const std::vector<std::string>& classes) {
  Domain domain(DOMAIN_NOMINAL, kClassAttributeName);
  for (const std::string& value : classes) domain.addValue(value);
  Attribute* classAttribute = storeAttribute(domain, kClassAttributeName);
  columnTypes.push_back(COLUMN_ATTRIBUTE);
  return classAttribute;
}

// Makes the class attribute an output attribute of the run group and adds
// one run "class_<v>" with the consequent [Class = v] per class value v.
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
  NamesWords words(in, name);
  const std::vector<std::string> classes = readClassList(words);
  readAttributeSection(words, out);
  addClassRuns(storeClassAttribute(classes), classes);
}
