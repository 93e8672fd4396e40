// Elementary functions computed the same way on every machine.
//
// The C library picks its own exp at run time by CPU (with or without FMA),
// and the variants may differ in the last bit. The simulation draws against
// these values, so one differing bit can change a whole game; it uses these
// instead. They are built from IEEE additions and multiplications only
// (compiled with -ffp-contract=off), so every x86-64 build gives the same
// bits.
#pragma once

namespace hm::engine::fmath {

// e^x: for normal results at most one ULP off and nearly always (more than
// 999 in 1000) the correctly rounded double. Overflows to +inf above 709.78, underflows
// to 0 below -745.14, and returns NaN for NaN.
double exp(double x);

// Natural logarithm, at most one ULP off. -inf for 0, NaN below 0 and for NaN, +inf for
// +inf.
double log(double x);

}  // namespace hm::engine::fmath
