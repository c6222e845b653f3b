/*
 * Forwards each construction request to every owned method in list order and merges the answers.
 * Queries are true when any method says yes, while creation and apply are true only when all
 * succeed. The list owns its methods by pointer: copying clones each one, and clear, assignment
 * and destruction delete them. The CIMethod defaults here refuse or write a warning line, so a
 * concrete method answers only at the levels it overrides.
 */
#include "construction/CI.h"

#include <iostream>

namespace {

// Written by the CIMethod print defaults, so a method without its own print leaves a visible line
// in the report.
const char kNotForDirectUse[] = "#You should not call directly this function";

}  // namespace

bool CIMethod::apply(EventSet&) { return false; }

bool CIMethod::createAttributes(SelectorPositions*, KyRuns&, EventSet&) { return false; }

bool CIMethod::createAttributes(SelectorPositions*, KyRun&, EventSet&, EventSet&) {
  return false;
}

bool CIMethod::mayCreate(const std::string&) const { return false; }

bool CIMethod::mayCreateCounting(const std::string&, const CountableDomains&) const {
  return false;
}

void CIMethod::addCountDomains(const CountableDomains&, CountableDomains&) const {}

void CIMethod::printDomains(std::ostream& out) const { out << kNotForDirectUse << std::endl; }

void CIMethod::printAttributes(std::ostream& out) const {
  out << kNotForDirectUse << std::endl;
}

// Cloning rather than copying pointers keeps each list the sole owner of its methods; shared
// pointers would let one list's clear delete the other's.
CI::CI(const CI& other) : std::list<CIMethod*>() {
  for (const CIMethod* method : other) push_back(method->clone());
}

CI& CI::operator=(const CI& other) {
  // Without this check, clear would delete the very methods about to be cloned.
  if (&other == this) return *this;
  clear();
  for (const CIMethod* method : other) push_back(method->clone());
  return *this;
}

// The base list only drops the pointers, so clear must delete the methods first.
CI::~CI() { clear(); }

bool CI::add(const CIMethod& method) {
  push_back(method.clone());
  return true;
}

bool CI::mayCreate(const std::string& name) const {
  for (const CIMethod* method : *this) {
    if (method->mayCreate(name)) return true;
  }
  return false;
}

bool CI::mayCreateCounting(const std::string& name, const CountableDomains& countable) const {
  for (const CIMethod* method : *this) {
    if (method->mayCreateCounting(name, countable)) return true;
  }
  return false;
}

void CI::addCountDomains(const CountableDomains& countable, CountableDomains& made) const {
  for (const CIMethod* method : *this) method->addCountDomains(countable, made);
}

namespace {

// Runs `create` on every method of `methods`, the end re-read after every
// call so that methods appended meanwhile are visited as well.
template <typename Create>
bool creationPass(CI& methods, Create create) {
  bool result = true;
  // end() is read at every test and std::list insertion leaves existing iterators valid, so
  // methods pushed during a create call are reached.
  for (auto it = methods.begin(); it != methods.end(); ++it) {
    std::cout << "# -- CI: Creating new attributes" << std::endl;
    if (!create(**it)) result = false;
    std::cout << "# -- Done" << std::endl;
  }
  return result;
}

}  // namespace

bool CI::createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events) {
  return creationPass(*this, [&](CIMethod& method) {
    return method.createAttributes(positions, runs, events);
  });
}

bool CI::createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                          EventSet& negatives) {
  return creationPass(*this, [&](CIMethod& method) {
    return method.createAttributes(positions, run, positives, negatives);
  });
}

bool CI::apply(EventSet& events) {
  bool result = true;
  for (auto it = begin(); it != end(); ++it) {
    if (!(*it)->apply(events)) result = false;
  }
  return result;
}

void CI::printDomains(std::ostream& out) const {
  for (const CIMethod* method : *this) method->printDomains(out);
}

void CI::printAttributes(std::ostream& out) const {
  for (const CIMethod* method : *this) method->printAttributes(out);
}

void CI::clear() {
  // Deleting a null pointer does nothing, so null entries pass through; the base clear then drops
  // the pointers.
  for (CIMethod* method : *this) delete method;
  std::list<CIMethod*>::clear();
}

std::string ciRevisionId() { return "$Id: CI.cpp,v 1.12 2026/12/15 10:21:37 kyrn Exp $"; }
