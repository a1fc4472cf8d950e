// The short-decimal reader must give the very double of a full conversion,
// and leave every other form to it.
#include "core/short_decimal.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace quendo {
namespace {

// The reference result: std::from_chars in its general format, which reads fixed and exponent
// forms alike; on a refused text the value stays 0.0.
double fullConversion(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(ShortDecimal, TakesOnlyWhatItReadsExactly) {
  const char* taken[] = {"12", "-0.0", "0.05", ".5", "7.", "-1.2345E+02", "3.5e-7", "0.1", "999999999999999"};
  for (const char* text : taken) {
    double value = 42.0;
    ASSERT_TRUE(parseShortDecimal(text, value)) << text;
    // EXPECT_EQ counts -0.0 equal to 0.0, so the sign bit is compared on its own to hold "-0.0" to
    // a negative zero.
    EXPECT_EQ(std::signbit(value), std::signbit(fullConversion(text))) << text;
    EXPECT_EQ(value, fullConversion(text)) << text;
  }
  // Each of these must be refused with the output left at its 42.0 sentinel, so the caller can
  // hand the text on whole.
  const char* left[] = {"",       "-",          "+1.0",    "1.5+3",  "1.0D+02", "1E",   "1E+",
                        "1.0E+99", "1234567890123456", "1e-30", "1.0 ", "nan",     "inf",  "1.2.3"};
  for (const char* text : left) {
    double value = 42.0;
    EXPECT_FALSE(parseShortDecimal(text, value)) << text;
    EXPECT_EQ(value, 42.0) << text;
  }
}

TEST(ShortDecimal, AgreesWithFullConversionOnWrittenValues) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> power(-12, 12);
  std::uniform_int_distribution<int> digits(0, 14);
  const char* forms[] = {"%.*E", "%.*f", "%.*e"};
  char text[64];
  int taken = 0;
  // The fixed seed repeats the same 200000 texts on each run; precision runs 0 to 14 digits,
  // formats rotate by i % 3.
  for (int i = 0; i < 200000; ++i) {
    const double v = mantissa(rng) * std::pow(10.0, power(rng));
    std::snprintf(text, sizeof text, forms[i % 3], digits(rng), v);
    double value = 0.0;
    if (!parseShortDecimal(text, value)) continue;
    ++taken;
    ASSERT_EQ(value, fullConversion(text)) << text;
  }
  // Refusals are skipped above, so this floor keeps the comparison from passing on only a few
  // accepted texts.
  EXPECT_GT(taken, 100000);
}

}  // namespace
}  // namespace quendo
