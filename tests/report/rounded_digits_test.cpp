// The fast rounding must agree digit for digit with an exact fixed-precision
// conversion wherever it does not decline, and decline on exact midpoints.
#include "report/rounded_digits.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace quendo {
namespace {

std::string withoutPoint(const char* first, const char* last) {
  std::string digits;
  for (const char* p = first; p != last && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  return digits;
}

// "digits" of the fixed form without leading zeros, or "" when declined.
std::string fastFixed(double value, int places) {
  char digits[64];
  int count = 0;
  if (!roundedFixedDigits(value, places, digits, count)) return "";
  return std::string(digits, static_cast<std::size_t>(count));
}

std::string exactFixed(double value, int places) {
  char raw[512];
  const auto res = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::fixed, places);
  std::string digits = withoutPoint(raw, res.ptr);
  const std::size_t lead = digits.find_first_not_of('0');
  return lead == std::string::npos ? "0" : digits.substr(lead);
}

// "digits@exponent", or "" when declined.
std::string fastScientific(double value, int significant) {
  char digits[64];
  int exponent = 0;
  if (!roundedScientificDigits(value, significant, digits, exponent)) return "";
  return std::string(digits, static_cast<std::size_t>(significant)) + "@" + std::to_string(exponent);
}

std::string exactScientific(double value, int significant) {
  char raw[512];
  const auto res = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::scientific, significant - 1);
  const char* e = raw;
  while (*e != 'e') ++e;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
  return withoutPoint(raw, res.ptr) + "@" + std::to_string(exponent);
}

TEST(RoundedDigits, SingleCases) {
  EXPECT_EQ(fastFixed(123.456, 2), "12346");
  EXPECT_EQ(fastFixed(0.05, 2), "5");
  EXPECT_EQ(fastFixed(0.0, 3), "0");
  EXPECT_EQ(fastFixed(0.125, 2), "");          // exact midpoint: left to the exact conversion
  EXPECT_EQ(fastFixed(-0.0, 1), "0");
  EXPECT_EQ(fastFixed(1e300, 2), "");          // beyond the exactly scaled range
  EXPECT_EQ(fastScientific(9.99996, 5), "10000@1");  // carry into a new leading digit
  EXPECT_EQ(fastScientific(1e3, 4), "1000@3");
  EXPECT_EQ(fastScientific(1e-3, 4), "");  // 10^-3 is not exact: whether it reaches it is left to the exact conversion
  EXPECT_EQ(fastScientific(4.94e-324, 3), "");  // subnormal: out of range
  EXPECT_EQ(fastScientific(1.0 / 3.0, 17), "");
}

TEST(RoundedDigits, AgreesWithExactConversionOverManyValues) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> power(-25, 25);
  std::uniform_int_distribution<int> count(0, 16);
  int decided = 0;
  for (int i = 0; i < 300000; ++i) {
    double v = mantissa(rng) * std::pow(10.0, power(rng));
    // Values with few digits land on midpoints, carries and powers of ten.
    if (i % 3 == 0) v = std::round(v * 1000.0) / 1000.0;
    if (i % 7 == 0) v = std::pow(10.0, power(rng)) * (i % 2 == 0 ? 1.0 : 0.99999999);
    const int n = count(rng);
    if (const std::string got = fastFixed(v, n); !got.empty()) {
      ++decided;
      ASSERT_EQ(got, exactFixed(v, n)) << v << " with " << n << " places";
    }
    if (v > 0 && n >= 1) {
      if (const std::string got = fastScientific(v, n); !got.empty()) {
        ++decided;
        ASSERT_EQ(got, exactScientific(v, n)) << v << " to " << n << " digits";
      }
    }
  }
  EXPECT_GT(decided, 200000);
}

// The doubles next to every power of ten, where the decimal exponent taken
// from the logarithm can be one too large and up to 15 digits expose it.
TEST(RoundedDigits, AgreesNextToPowersOfTen) {
  for (int e = -20; e <= 20; ++e) {
    for (const double toward : {0.0, 1e300}) {
      double v = std::pow(10.0, e);
      for (int step = 0; step < 40; ++step) {
        v = std::nextafter(v, toward);
        for (int n = 1; n <= 15; ++n) {
          if (const std::string got = fastScientific(v, n); !got.empty()) {
            ASSERT_EQ(got, exactScientific(v, n)) << v << " to " << n << " digits";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quendo
