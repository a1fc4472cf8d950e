#pragma once
// Field editing of the report's formats: each editor writes one value as its
// edit descriptor asks, exactly `width` characters (I0 and A without a width:
// the natural width). Digits come from std::to_chars, so the report does not
// depend on the host's locale (a decimal comma never reaches a field).
//
// Where the edit rules leave a choice, the editors do what gfortran does, so
// that reports can be checked against it:
//  - no plus sign before positive values;
//  - F editing always writes the zero before the decimal point of a value
//    below 1 (a field too narrow for it is filled with asterisks); E editing
//    writes that zero only when the field has room for it;
//  - a negative value, negative zero included, keeps its minus sign even when
//    it rounds to zero (-0.00);
//  - decimal digits are correctly rounded from the exact binary value, ties
//    to even;
//  - an exponent beyond 99 drops the letter: 1.000+100;
//  - a value too wide for its field fills the field with asterisks; infinity
//    and NaN print as Infinity, Inf or NaN right-justified;
//  - G editing picks F or E form from the value rounded to d significant
//    digits, the F form followed by four blanks.
#include <array>
#include <cstdint>
#include <string_view>

namespace quendo {

// Large enough for any field the notation allows (width and digits at most
// 255) and for the digits of the largest double in fixed form.
inline constexpr int kFieldBuffer = 1024;

struct Field {
  std::array<char, kFieldBuffer> text;  // not cleared: the editors write what they use
  int size = 0;
  std::string_view view() const { return {text.data(), static_cast<std::size_t>(size)}; }
};

// Iw, or Iw.m with at least m digits (minDigits < 0: no .m).
void editInteger(Field& f, int width, int minDigits, std::int64_t value);
// Fw.d with the value scaled by 10^scale.
void editFixed(Field& f, int width, int decimals, int scale, double value);
// Ew.d (letter 'E') or Dw.d ('D'), with expDigits exponent digits when above 0
// and the scale factor kP: k <= 0 gives 0.(k zeros)digits, k > 0 k digits
// before the point.
void editExponent(Field& f, int width, int decimals, int expDigits, int scale, char letter, double value);
// Gw.d(Ee) on a real.
void editGeneral(Field& f, int width, int digits, int expDigits, int scale, double value);
// Aw: the leftmost w characters of a longer text, a shorter one right-justified.
void editText(Field& f, int width, std::string_view text);
// Lw: T or F right-justified.
void editLogical(Field& f, int width, bool value);

}  // namespace quendo
