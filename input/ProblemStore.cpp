#include "input/ProblemStore.h"

// Objects in construction order.
std::set<std::string> ignoredNames;
Domain* currentDomain = nullptr;
Rule* currentRule = nullptr;
LEF* currentLEF = nullptr;
KyRun* currentRun = nullptr;
Complex* currentComplex = nullptr;
Event* currentEvent = nullptr;
Test* currentTest = nullptr;
Complex* currentModel = nullptr;
std::map<std::string, std::vector<std::string>> generatedRunNames;
std::map<std::string, std::string> generatedRunOrigins;
std::vector<ColumnType> columnTypes;
int32_t hypothesisCounts[4] = {0, 0, 0, 0};
std::string currentName;
std::string currentRunName;
int32_t attributeCost = 0;
double attributeEpsilon = 0.0;
int32_t advisePower = 0;
int32_t adviseTrials = 0;
std::vector<std::string> nodeNames;
std::map<std::string, int> chimergeRequests;

bool trainingEventsFlag = true;
bool episodeColumnFlag = false;
bool keyColumnFlag = false;
int32_t nextEventNumber = 1;
uint32_t columnIndex = 0;
uint32_t columnCount = 0;
Attribute* anyValueAttribute = nullptr;

void resetProblemStore() {
  ignoredNames.clear();
  currentDomain = nullptr;
  currentRule = nullptr;
  currentLEF = nullptr;
  currentRun = nullptr;
  currentComplex = nullptr;
  currentEvent = nullptr;
  currentTest = nullptr;
  currentModel = nullptr;
  generatedRunNames.clear();
  generatedRunOrigins.clear();
  columnTypes.clear();
  for (int32_t& count : hypothesisCounts) count = 0;
  currentName.clear();
  currentRunName.clear();
  attributeCost = 0;
  attributeEpsilon = 0.0;
  advisePower = 0;
  adviseTrials = 0;
  nodeNames.clear();
  chimergeRequests.clear();

  trainingEventsFlag = true;
  episodeColumnFlag = false;
  keyColumnFlag = false;
  nextEventNumber = 1;
  columnIndex = 0;
  columnCount = 0;
  anyValueAttribute = nullptr;
}
