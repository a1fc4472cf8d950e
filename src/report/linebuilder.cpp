// The line builder writes each item with the field editor its descriptor
// names ((1P,1Eww.dd,\) for exponent form, (1Fww.dd,\) for fixed form,
// (Iww,\) for integers, (Ak,\) for texts), leaving the line open.
#include "report/linebuilder.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "report/field_edit.hpp"

namespace quendo {

namespace {

// The nearest single-precision value of 10^n, widened: the powers the form
// choice of putNumber compares against are single-precision constants. Beyond
// the range of a float they are infinity and zero.
double singlePowerOfTen(int n) {
  char text[8] = {'1', 'e'};
  const auto end = std::to_chars(text + 2, text + sizeof text, n).ptr;
  float value = 0.0f;
  const auto res = std::from_chars(text, end, value);
  if (res.ec == std::errc::result_out_of_range) return n > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return static_cast<double>(value);
}

// The powers for digit counts 1 to 99, worked out once.
struct FormThresholds {
  std::array<double, 100> small{}, large{};  // 10^(1-b), 10^b
  FormThresholds() {
    for (int b = 1; b <= 99; ++b) {
      small[static_cast<std::size_t>(b)] = singlePowerOfTen(1 - b);
      large[static_cast<std::size_t>(b)] = singlePowerOfTen(b);
    }
  }
};

void checkWidth(const char* writer, int width) {
  if (width < 1 || width > 99) {
    throw std::logic_error(std::string(writer) + ": field width " + std::to_string(width) + " outside 1 to 99");
  }
}

void putOpen(TextFile& out, std::string_view text) {
  out.put(text);
  out.setLineOpen(true);
}

void putFixed(TextFile& out, int width, int decimals, double value) {
  Field field;
  editFixed(field, width, decimals, 0, value);
  putOpen(out, field.view());
}

void putExponent(TextFile& out, int width, int decimals, double value) {
  Field field;
  editExponent(field, width, decimals, 0, 1, 'E', value);
  putOpen(out, field.view());
}

void putText(TextFile& out, int width, std::string_view text) {
  Field field;
  editText(field, width, text);
  putOpen(out, field.view());
}

}  // namespace

void putBlanks(TextFile& out, int count) {
  for (int i = 0; i < count; ++i) putOpen(out, " ");
}

void putInteger(TextFile& out, int width, long long value) {
  checkWidth("putInteger", width);
  Field field;
  editInteger(field, width, -1, value);
  putOpen(out, field.view());
}

// Six significant digits (for 5 digits) in fixed-point form while the value
// reads well that way, exponent form for very small and very large magnitudes.
void putNumber(TextFile& out, int width, int digits, double value) {
  checkWidth("putNumber", width);
  if (digits < 1 || digits > 99) {
    throw std::logic_error("putNumber: digit count " + std::to_string(digits) + " outside 1 to 99");
  }
  static const FormThresholds kThresholds;
  if (value == 0.0 || std::fabs(value) < 1.0e-50) return putFixed(out, width, digits, 0.0);
  const double magnitude = std::fabs(value);
  const auto b = static_cast<std::size_t>(digits);
  if (!std::isfinite(magnitude) || magnitude <= kThresholds.small[b] || magnitude >= kThresholds.large[b]) {
    return putExponent(out, width, digits, value);
  }
  int k = static_cast<int>(std::trunc(std::log10(magnitude)));
  if (k < 0) k -= 1;
  const int decimals = digits - k;
  if (decimals <= digits + 2) return putFixed(out, width, decimals, value);
  putExponent(out, width, digits, value);
}

void putText1(TextFile& out, std::string_view text) { putText(out, 1, text); }
void putText2(TextFile& out, std::string_view text) { putText(out, 2, text); }
void putText3(TextFile& out, std::string_view text) { putText(out, 3, text); }

void endReportLine(TextFile& out) {
  out.put(' ');
  out.endLine();
}

}  // namespace quendo
