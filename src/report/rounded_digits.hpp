#pragma once
// Correctly rounded decimal digits of a double by one scaling in double
// precision, where the rounding error of that scaling provably cannot change
// the rounded result; several times cheaper than an exact fixed-precision
// conversion. Each returns false when it cannot decide (the scaled value
// within its error of a rounding midpoint, or out of the exactly handled
// range); the caller then uses the exact conversion.
namespace quendo {

// The digits of magnitude (finite, >= 0) rounded to `places` decimals, as the
// integer magnitude * 10^places without leading zeros ("0" for zero).
bool roundedFixedDigits(double magnitude, int places, char* digits, int& count);

// The first `significant` digits of magnitude (finite, > 0), rounded, and the
// decimal exponent of the first: magnitude ~ d.ddd * 10^exponent.
bool roundedScientificDigits(double magnitude, int significant, char* digits, int& exponent);

}  // namespace quendo
