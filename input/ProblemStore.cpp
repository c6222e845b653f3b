/*
 * Defines the store's globals with their start-up values, and resetProblemStore, which returns
 * them to those values. The reset first deletes the work objects an interrupted parse may still
 * own. It then clears whatever holds pointers or iterators into the attribute and domain tables,
 * and only after that the tables themselves. Last, it restores each scalar to the value its
 * definition here gives it.
 */
#include "input/ProblemStore.h"

#include <new>

#include "representation/Complex.h"
#include "representation/Event.h"
#include "representation/GivenBounds.h"

// Objects in construction order (destroyed in reverse order at exit).
std::map<std::string, Domain> domains;
std::map<std::string, Attribute> attributes;
std::set<std::string> ignoredNames;
std::set<Attribute*, AttributePtrLessPredicate> ignoredAttributes;
std::set<Attribute*, AttributePtrLessPredicate> outputAttributes;
SelectorPositions selectorPositions;
SelectorPositions::const_iterator currentPosition;
Domain* currentDomain = nullptr;
Rule* currentRule = nullptr;
LEF* currentLEF = nullptr;
KyRun* currentRun = nullptr;
KyRun* workRun = nullptr;
Complex* currentComplex = nullptr;
Event* currentEvent = nullptr;
Test* currentTest = nullptr;
Complex* currentModel = nullptr;
RuleSet currentRuleSet;
KyRuns runs;
Tests tests;
EventSet events;
EventSet tevents;
CIBasicElements currentElements;
std::map<std::string, CIBasicElements> ciDefinitions;
std::map<std::string, int> ciDefinitionLines;
std::list<CIAdviseElement> ciAdviseElements;
CIdci dciMethod;
std::map<std::string, std::vector<std::string>> generatedRunNames;
std::map<std::string, std::string> generatedRunOrigins;
std::vector<ColumnType> columnTypes;
int32_t hypothesisCounts[4] = {0, 0, 0, 0};
std::string currentName;
std::string currentRunName;
int32_t attributeCost = 0;
double attributeEpsilon = 0.0;
int32_t chimergeIntervals = 0;
int32_t advisePower = 0;
int32_t adviseTrials = 0;
std::vector<std::string> nodeNames;
std::map<std::string, int> chimergeRequests;
std::map<const Attribute*, const Attribute*, AttributePtrLessPredicate> discretizedAttributes;

bool trainingEventsFlag = true;
bool episodeColumnFlag = false;
bool keyColumnFlag = false;
int32_t nextEventNumber = 1;
int64_t eventWeightTotal = 0;
double eventSignificanceTotal = 0.0;
uint32_t columnIndex = 0;
uint32_t columnCount = 0;
Attribute* anyValueAttribute = nullptr;
Attribute* expansionAttribute = nullptr;

namespace {

// Puts object back into the state its default constructor gives (the
// assignments of some store types copy only part of an object).
template <typename T>
void rebuild(T& object) {
  // The object is destroyed and constructed anew at the same address, so pointers to the global
  // itself still refer to it afterwards.
  object.~T();
  new (&object) T();
}

}  // namespace

void resetProblemStore() {
  // Work objects an interrupted parse left behind.
  delete currentEvent;
  // Each pointer is set to null right after its delete, so a second reset deletes nothing twice.
  currentEvent = nullptr;
  delete currentDomain;
  currentDomain = nullptr;
  delete currentComplex;
  currentComplex = nullptr;
  delete workRun;
  workRun = nullptr;
  delete currentRule;
  currentRule = nullptr;
  delete currentTest;
  currentTest = nullptr;
  delete currentModel;
  currentModel = nullptr;
  // Everything that points at attributes or domains goes before the tables.
  currentPosition = SelectorPositions::const_iterator();
  selectorPositions = SelectorPositions();
  ignoredAttributes.clear();
  outputAttributes.clear();
  currentRuleSet = RuleSet();
  // runs is rebuilt rather than assigned, so the whole run group, its defaults included, returns
  // to its start-up state.
  rebuild(runs);
  tests.clear();
  forgetGivenBounds();
  events.clear();
  tevents.clear();
  currentElements.clear();
  ciDefinitions.clear();
  ciDefinitionLines.clear();
  ciAdviseElements.clear();
  dciMethod = CIdci();
  attributes.clear();
  domains.clear();
  ignoredNames.clear();
  // These two are set to null without a delete: currentRun points at workRun or at a stored run,
  // and both are gone by now.
  currentLEF = nullptr;
  currentRun = nullptr;
  generatedRunNames.clear();
  generatedRunOrigins.clear();
  columnTypes.clear();
  for (int32_t& count : hypothesisCounts) count = 0;
  currentName.clear();
  currentRunName.clear();
  attributeCost = 0;
  attributeEpsilon = 0.0;
  chimergeIntervals = 0;
  advisePower = 0;
  adviseTrials = 0;
  nodeNames.clear();
  chimergeRequests.clear();
  discretizedAttributes.clear();

  // These are the values of the definitions above, so the next file's rows go to the training
  // events and are numbered from 1 again.
  trainingEventsFlag = true;
  episodeColumnFlag = false;
  keyColumnFlag = false;
  nextEventNumber = 1;
  eventWeightTotal = 0;
  eventSignificanceTotal = 0.0;
  columnIndex = 0;
  columnCount = 0;
  anyValueAttribute = nullptr;
  expansionAttribute = nullptr;
}
