// The bounds that conditions read from the input hold.
//
// A report restates the rules it was given (input and output hypotheses,
// ignore_events, pbm_input, exceptions) beside the rules it learnt. A learnt
// bound lies Range::kSeparation beside the value it keeps out, so the report
// may write it a little outward (BoundText.h); a bound read from the input
// has no such margin, and moving it outward at every reading would let it
// drift, round after round, until it admits a value. The reader notes every
// bound it reads here, and the report writes a noted bound as the text that
// reads back as itself. A learnt bound that happens to equal a noted one is
// written so as well: that text reads back exactly, which is never less
// faithful than the outward one.
//
// The reader fills the table while the input is read, before any learning;
// afterwards it is only read, from any thread.
#ifndef KYRN_REPRESENTATION_GIVENBOUNDS_H_
#define KYRN_REPRESENTATION_GIVENBOUNDS_H_

class BasicComplex;

// Notes `bound`, a bound of a condition read from the input.
void noteGivenBound(double bound);
// Notes every bound of the proper numeric conditions of `complex` (the open
// side of a one-sided condition, at the largest double, is no bound).
void noteGivenBounds(const BasicComplex& complex);
// Whether `bound` was noted.
bool isGivenBound(double bound);
// Forgets every noted bound (a new problem is read).
void forgetGivenBounds();

#endif  // KYRN_REPRESENTATION_GIVENBOUNDS_H_
