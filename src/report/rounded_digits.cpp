#include "report/rounded_digits.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace quendo {

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;

// Scaled values stay below 2^50, so one unit in the last place is at most 1/8
// and the integer part and the fraction are exact.
constexpr double kMaxScaled = 1125899906842624.0;  // 2^50

// magnitude * 10^power rounded to an integer, or false when undecided. One
// multiplication or division by an exact power of ten is correctly rounded:
// the scaled double lies within half a unit in its last place of the exact
// product, so when its fraction is further than a whole unit from one half
// the exact product rounds the same way (an exact tie never qualifies).
bool roundScaled(double magnitude, int power, std::uint64_t& rounded) {
  if (power > kMaxExactPower || power < -kMaxExactPower) return false;
  const double scaled = power >= 0 ? magnitude * kExactPowers[power] : magnitude / kExactPowers[-power];
  if (!(scaled < kMaxScaled)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  const double unit = scaled * 0x1p-52;  // at least one unit in the last place
  if (std::fabs(fraction - 0.5) <= unit) return false;
  rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

int writeDigits(std::uint64_t value, char* digits) {
  char buffer[24];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
  const int n = static_cast<int>(res.ptr - buffer);
  for (int i = 0; i < n; ++i) digits[i] = buffer[i];
  return n;
}

}  // namespace

bool roundedFixedDigits(double magnitude, int places, char* digits, int& count) {
  std::uint64_t rounded = 0;
  if (!roundScaled(magnitude, places, rounded)) return false;
  count = writeDigits(rounded, digits);
  return true;
}

bool roundedScientificDigits(double magnitude, int significant, char* digits, int& exponent) {
  if (significant < 1 || significant > 15 || !(magnitude > 0)) return false;
  // The exponent estimate may be one off next to a power of ten; the range
  // check of the rounded digits below catches that.
  const int e = static_cast<int>(std::floor(std::log10(magnitude)));
  std::uint64_t rounded = 0;
  if (!roundScaled(magnitude, significant - 1 - e, rounded)) return false;
  const auto low = static_cast<std::uint64_t>(kExactPowers[significant - 1]);
  const auto high = static_cast<std::uint64_t>(kExactPowers[significant]);
  if (rounded < low || rounded > high) return false;
  // Digits that rounded up to exactly 10...0 may come from a value just below
  // 10^e whose logarithm rounded up to e: its true digits are 99...9 with the
  // exponent e - 1 once enough digits are asked for. Keep the fast result
  // only where the value is seen to reach 10^e.
  if (rounded == low && !(e >= 0 && e <= kMaxExactPower && magnitude >= kExactPowers[e])) return false;
  exponent = e;
  if (rounded == high) {  // 9.99 became 10.0
    rounded = low;
    ++exponent;
  }
  writeDigits(rounded, digits);
  return true;
}

}  // namespace quendo
