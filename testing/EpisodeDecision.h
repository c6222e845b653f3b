// The decision on one episode, shared by the episode test methods: which
// classes the episode goes to, by its degree for each class, and how that
// decision enters the episode counters, the per-class episode maps, the
// episode confusion table and the episode bars of a test.
#ifndef KYRN_TESTING_EPISODEDECISION_H_
#define KYRN_TESTING_EPISODEDECISION_H_

#include <vector>

#include "testing/Tests.h"

// Decides an episode of true class `trueClass` among `numClasses` classes
// (index numClasses standing for no class) and tallies it in `test`, whose
// confusion table and bars are sized for numClasses + 1 classes.
//
// The episode is decided when `best`, its best degree, reaches the test's
// threshold and is above 0.0: that is a definite decision, and every class
// i < degrees.size() whose degree is at least `limit` is assigned to it
// (a multiple classification, the confusion cell (trueClass, i), and a
// single classification when the degree equals `best`). Assigning the true
// class is correct: a correct multiple classification, and a correct single
// one when its degree equals `best`, each also counted for the class. An
// episode not decided goes to no class: the confusion cell (trueClass,
// numClasses), one single and one multiple classification, correct when
// trueClass is numClasses. The bar of the number of classes assigned (the
// last bar for no class) counts the episode as correct or incorrect.
//
// `limit` must not exceed `best`, so that a decided episode gets at least
// one class. Returns whether the decision was correct.
bool decideEpisode(Test& test, unsigned numClasses, unsigned trueClass,
                   const std::vector<double>& degrees, double best, double limit);

#endif  // KYRN_TESTING_EPISODEDECISION_H_
