#include "report/field_edit.hpp"

#include "report/rounded_digits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace quendo {

namespace {

void fillStars(Field& f, int width) {
  std::fill_n(f.text.begin(), width, '*');
  f.size = width;
}

// Right-justifies `body` in `width` columns, or fills them with asterisks.
void justify(Field& f, int width, std::string_view body) {
  if (static_cast<int>(body.size()) > width) return fillStars(f, width);
  const int pad = width - static_cast<int>(body.size());
  std::fill_n(f.text.begin(), pad, ' ');
  std::memcpy(f.text.data() + pad, body.data(), body.size());
  f.size = width;
}

// Infinity and NaN as gfortran writes them in a real field.
void editNonFinite(Field& f, int width, double value) {
  if (std::isnan(value)) {
    if (width < 3) return fillStars(f, width);
    return justify(f, width, "NaN");
  }
  const bool negative = std::signbit(value);
  if (width < 3 || (negative && width < 4)) return fillStars(f, width);
  const int longForm = negative ? 9 : 8;
  if (width >= longForm) return justify(f, width, negative ? "-Infinity" : "Infinity");
  return justify(f, width, negative ? "-Inf" : "Inf");
}

// The digits of |value| rounded to `decimals` significant digits after the
// first, as d.ddd and its decimal exponent: value = d.ddd * 10^exponent.
// False when the buffer cannot hold them.
bool scientificDigits(double magnitude, int decimals, char* digits, int& count, int& exponent) {
  if (roundedScientificDigits(magnitude, decimals + 1, digits, exponent)) {
    count = decimals + 1;
    return true;
  }
  char raw[kFieldBuffer];
  const auto res = std::to_chars(raw, raw + sizeof raw, magnitude, std::chars_format::scientific, decimals);
  if (res.ec != std::errc{}) return false;
  count = 0;
  const char* p = raw;
  for (; p != res.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  // e, sign, at least two digits
  const bool negative = p + 1 < res.ptr && p[1] == '-';
  exponent = 0;
  for (p += 2; p < res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  if (negative) exponent = -exponent;
  return true;
}

// Appends the digits of a non-negative number with at least `minDigits` digits.
int appendDigits(char* out, int magnitude, int minDigits) {
  char digits[16];
  const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
  const int n = static_cast<int>(res.ptr - digits);
  int len = 0;
  for (int z = n; z < minDigits; ++z) out[len++] = '0';
  std::memcpy(out + len, digits, static_cast<std::size_t>(n));
  return len + n;
}

}  // namespace

void editInteger(Field& f, int width, int minDigits, std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char digits[24];
  int n = 0;
  if (!(minDigits == 0 && magnitude == 0)) {
    const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
    n = static_cast<int>(res.ptr - digits);
  }
  char body[kFieldBuffer];
  int len = 0;
  if (negative) body[len++] = '-';
  const int zeros = std::max(0, minDigits - n);
  if (zeros + n + 1 >= kFieldBuffer) return fillStars(f, width);
  std::fill_n(body + len, zeros, '0');
  len += zeros;
  std::memcpy(body + len, digits, static_cast<std::size_t>(n));
  len += n;
  justify(f, width == 0 ? len : width, {body, static_cast<std::size_t>(len)});
}

void editFixed(Field& f, int width, int decimals, int scale, double value) {
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const bool negative = std::signbit(value);
  // Digits of |value| with decimals+scale places, then the point moved `scale`
  // places to the right: the digit string of value*10^scale without
  // multiplying in floating point.
  const int places = decimals + scale;
  // All digits in one string with the position of the point.
  char digits[kFieldBuffer];
  int nd = 0;
  int point = 0;
  const double magnitude = std::fabs(value);
  if (roundedFixedDigits(magnitude, places, digits, nd)) {
    point = nd - places;  // negative: zeros between the point and the digits
  } else {
    nd = 0;
    char raw[kFieldBuffer];
    const auto res = std::to_chars(raw, raw + sizeof raw, magnitude, std::chars_format::fixed, places);
    if (res.ec != std::errc{}) return fillStars(f, width);
    const int rawLen = static_cast<int>(res.ptr - raw);
    for (int i = 0; i < rawLen; ++i) {
      if (raw[i] == '.') {
        point = nd;
        continue;
      }
      digits[nd++] = raw[i];
    }
    if (places == 0) point = nd;
  }
  point += scale;
  // Integer digits: digits[0 .. point), without leading zeros.
  int intStart = 0;
  while (intStart < point && intStart < nd && digits[intStart] == '0') ++intStart;
  char body[kFieldBuffer];
  int len = 0;
  if (negative) body[len++] = '-';
  const int intDigits = std::max(0, point - intStart);
  if (intDigits + decimals + 4 >= kFieldBuffer) return fillStars(f, width);
  if (intDigits == 0) {
    body[len++] = '0';
  } else {
    for (int i = intStart; i < point; ++i) body[len++] = i < nd ? digits[i] : '0';
  }
  body[len++] = '.';
  for (int i = 0; i < decimals; ++i) {
    const int at = point + i;
    body[len++] = (at >= 0 && at < nd) ? digits[at] : '0';
  }
  justify(f, width, {body, static_cast<std::size_t>(len)});
}

void editExponent(Field& f, int width, int decimals, int expDigits, int scale, char letter, double value) {
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const int significant = scale <= 0 ? decimals + scale : decimals + 1;
  if (significant <= 0 || scale > decimals + 1) return fillStars(f, width);
  const bool negative = std::signbit(value);
  char digits[kFieldBuffer];
  int nd = 0;
  int decimalExponent = 0;
  if (!scientificDigits(std::fabs(value), significant - 1, digits, nd, decimalExponent)) return fillStars(f, width);
  const int exponent = value == 0.0 ? 0 : decimalExponent + 1 - scale;

  char body[kFieldBuffer];
  int len = 0;
  if (negative) body[len++] = '-';
  const int zeroAt = len;  // where the optional zero goes
  int pos = 0;
  if (scale <= 0) {
    body[len++] = '.';
    for (int z = 0; z < -scale; ++z) body[len++] = '0';
    for (; pos < nd; ++pos) body[len++] = digits[pos];
  } else {
    for (; pos < scale; ++pos) body[len++] = digits[pos];
    body[len++] = '.';
    for (; pos < nd; ++pos) body[len++] = digits[pos];
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char sign = exponent < 0 ? '-' : '+';
  if (expDigits > 0) {
    int limit = 1;
    for (int k = 0; k < expDigits; ++k) limit *= 10;
    if (magnitude >= limit) return fillStars(f, width);
    body[len++] = letter;
    body[len++] = sign;
    len += appendDigits(body + len, magnitude, expDigits);
  } else if (magnitude <= 99) {
    body[len++] = letter;
    body[len++] = sign;
    len += appendDigits(body + len, magnitude, 2);
  } else if (magnitude <= 999) {
    body[len++] = sign;
    len += appendDigits(body + len, magnitude, 3);
  } else {
    return fillStars(f, width);
  }
  // The zero before the point of a 0.ddd mantissa, when the field has room.
  if (scale <= 0 && len < width) {
    std::memmove(body + zeroAt + 1, body + zeroAt, static_cast<std::size_t>(len - zeroAt));
    body[zeroAt] = '0';
    ++len;
  }
  justify(f, width, {body, static_cast<std::size_t>(len)});
}

namespace {

// 10^n built by repeated multiplication, as the G form choice compares with it.
double powerOfTenByProduct(int n) {
  double r = 1.0;
  for (int i = 0; i < (n >= 0 ? n : -n); ++i) r *= 10;
  return n >= 0 ? r : 1.0 / r;
}

}  // namespace

// F form with d-s decimals in w-n columns and n blanks when the magnitude m
// lies in 0.1 - r <= m < 10^d - r (r half a unit in the d-th significant
// digit), s the number of digits before the point; otherwise E form with the
// scale factor. As gfortran does, the bounds 10^k * (1 - 0.5/10^d) are
// worked out in double precision and m is compared with them, so a value
// that sits exactly on a bound (9.9995 for d = 4) takes the wider form.
void editGeneral(Field& f, int width, int digits, int expDigits, int scale, double value) {
  const int blanks = expDigits > 0 ? expDigits + 2 : 4;
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const auto fixedWithBlanks = [&](int decimals) {
    if (width - blanks < 1) return fillStars(f, width);
    editFixed(f, width - blanks, decimals, 0, value);
    if (f.text[0] == '*') return fillStars(f, width);
    std::fill_n(f.text.begin() + f.size, blanks, ' ');
    f.size += blanks;
  };
  if (value == 0.0) {
    if (digits == 0) return editExponent(f, width, digits, expDigits, scale, 'E', value);
    return fixedWithBlanks(digits - 1);
  }
  const double m = std::fabs(value);
  const double half = 0.5;
  const double powerD = powerOfTenByProduct(digits);
  const double shrink = 1 - half / powerD;
  if (digits == 0 || m < 0.1 * shrink || half >= powerD - m) {
    return editExponent(f, width, digits, expDigits, scale, 'E', value);
  }
  int before = 0;  // digits before the point
  while (before < digits && m >= powerOfTenByProduct(before) * shrink) ++before;
  fixedWithBlanks(digits - before);
}

void editText(Field& f, int width, std::string_view text) {
  if (static_cast<int>(text.size()) >= width) {
    std::memcpy(f.text.data(), text.data(), static_cast<std::size_t>(width));  // leftmost w characters
    f.size = width;
    return;
  }
  justify(f, width, text);
}

void editLogical(Field& f, int width, bool value) { justify(f, width, value ? "T" : "F"); }

}  // namespace quendo
