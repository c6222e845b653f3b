/*
 * Gives the learner module its revision-id text as a fixed string literal, returned unchanged on
 * every call.
 */
#include "learner/KyLearner.h"

std::string learnerRevisionId() {
  return "$Id: KyLearner.cpp,v 1.58 2026/12/15 12:10:26 kyrn Exp $";
}
