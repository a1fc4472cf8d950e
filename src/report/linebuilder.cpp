#include "report/linebuilder.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "report/format.hpp"

namespace quendo {

namespace {

// The nearest single-precision value of 10^n, widened: the powers the form
// choice of putNumber compares against are single-precision constants.
double singlePowerOfTen(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", n);
  return static_cast<double>(std::strtof(text, nullptr));
}

void checkWidth(const char* writer, int width) {
  if (width < 1 || width > 99) {
    throw std::logic_error(std::string(writer) + ": field width " + std::to_string(width) + " outside 1 to 99");
  }
}

// Writes one value with a descriptor assembled as the notation
// <prefix><ww>.<dd>,\) and parsed like any other format.
void writeWithDescriptor(TextFile& out, const char* prefix, int width, int decimals, double value) {
  char notation[48];
  std::snprintf(notation, sizeof notation, "%s%02d.%02d,\\)", prefix, width, decimals);
  const Format format{notation};
  format(out, value);
}

}  // namespace

void putBlanks(TextFile& out, int count) {
  static const Format kBlank{"(1H ,\\)"};
  for (int i = 0; i < count; ++i) kBlank(out);
}

void putInteger(TextFile& out, int width, long long value) {
  checkWidth("putInteger", width);
  char notation[24];
  std::snprintf(notation, sizeof notation, "(    I%02d,\\)", width);
  const Format format{notation};
  format(out, value);
}

// Six significant digits (for 5 digits) in fixed-point form while the value
// reads well that way, exponent form for very small and very large magnitudes.
void putNumber(TextFile& out, int width, int digits, double value) {
  checkWidth("putNumber", width);
  if (digits < 1 || digits > 99) {
    throw std::logic_error("putNumber: digit count " + std::to_string(digits) + " outside 1 to 99");
  }
  static constexpr const char* kExponentForm = "(1P,1E";
  static constexpr const char* kFixedForm = "(   1F";
  if (value == 0.0 || std::fabs(value) < 1.0e-50) {
    return writeWithDescriptor(out, kFixedForm, width, digits, 0.0);
  }
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude) || magnitude <= singlePowerOfTen(1 - digits) ||
      magnitude >= singlePowerOfTen(digits)) {
    return writeWithDescriptor(out, kExponentForm, width, digits, value);
  }
  int k = static_cast<int>(std::trunc(std::log10(magnitude)));
  if (k < 0) k -= 1;
  const int decimals = digits - k;
  if (decimals <= digits + 2) return writeWithDescriptor(out, kFixedForm, width, decimals, value);
  writeWithDescriptor(out, kExponentForm, width, digits, value);
}

void putText1(TextFile& out, std::string_view text) {
  static const Format kA1{"(A1,\\)"};
  kA1(out, text);
}

void putText2(TextFile& out, std::string_view text) {
  static const Format kA2{"(A2,\\)"};
  kA2(out, text);
}

void putText3(TextFile& out, std::string_view text) {
  static const Format kA3{"(A3,\\)"};
  kA3(out, text);
}

void endReportLine(TextFile& out) {
  static const Format kEnd{"(1H )"};
  kEnd(out);
}

}  // namespace quendo
