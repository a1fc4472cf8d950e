#include "core/short_decimal.hpp"

#include <cstdint>

namespace quendo {

// The common short decimal ("-1.2345E+02", "0.05", "12"): at most 15
// mantissa digits and a combined power of ten within the exactly held ones.
// The mantissa integer and the power are then exact doubles, and one
// multiplication or division rounds correctly, so the value is the one a full
// conversion gives. False leaves the text to the general path.
bool parseShortDecimal(std::string_view s, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  for (; i < s.size() && (s[i] >= '0' && s[i] <= '9'); ++i, ++digits) mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && (s[i] >= '0' && s[i] <= '9'); ++i, ++digits, ++fractionDigits) {
      mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    }
  }
  if (digits == 0 || digits > 15) return false;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    const bool negativeExponent = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int exponentDigits = 0;
    for (; i < s.size() && (s[i] >= '0' && s[i] <= '9') && exponentDigits < 4; ++i, ++exponentDigits) {
      exponent = exponent * 10 + (s[i] - '0');
    }
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return false;
  const int power = exponent - fractionDigits;
  if (power > 22 || power < -22) return false;
  const double m = static_cast<double>(mantissa);
  const double magnitude = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace quendo
