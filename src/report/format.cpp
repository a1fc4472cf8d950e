// The format interpreter of the report.
//
// A notation such as (5X,'DEPTH',1P,3E12.3) is parsed once into a flat program
// of instructions; group parentheses become open/close instructions that know
// each other's position, so a write walks the program with a small fixed stack
// of repeat counters and formats every field in stack buffers.
//
// Where the edit rules leave a choice to the Fortran processor, this writer
// does what gfortran does, so that reports can be checked against it:
//  - no plus sign before positive values;
//  - F editing always writes the zero before the decimal point of a value
//    below 1 (a field too narrow for it is filled with asterisks); E editing
//    writes that zero only when the field has room for it;
//  - a negative value, negative zero included, keeps its minus sign even when
//    it rounds to zero (-0.00);
//  - decimal digits are correctly rounded from the exact binary value, ties
//    to even (the C library's conversion, as gfortran uses it);
//  - an exponent beyond 99 drops the letter: 1.000+100;
//  - a value too wide for its field fills the field with asterisks; infinity
//    and NaN print as Infinity, Inf or NaN right-justified;
//  - G editing picks F or E form from the value rounded to d significant
//    digits, the F form followed by four blanks;
//  - nX moves the position: the blanks appear when something is written after
//    them on the same line, so a line never ends in blanks that only an X
//    made. A format that leaves the line open writes its pending blanks, so
//    the next write continues after them.
#include "report/format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quendo {

namespace {

enum class Op : std::uint8_t {
  Literal,     // a: offset in the text pool, b: length
  Skip,        // nX: a = n
  Slash,       // a = count
  Colon,
  Scale,       // kP: a = k
  Data,        // a = repeat, plus the edit descriptor
  OpenLine,    // backslash or dollar: the line stays open at the end
  GroupOpen,   // a = repeat, b = index of the matching GroupClose
  GroupClose,  // b = index of the matching GroupOpen
  End,
};

enum class Edit : std::uint8_t { I, F, E, D, G, L, A };

struct Instr {
  Op op = Op::End;
  Edit edit = Edit::I;
  bool hasWidth = false;
  bool hasDigits = false;
  int a = 0;
  int b = 0;
  int width = 0;
  int digits = 0;    // d of F/E/G, m of Iw.m
  int expDigits = 0; // e of Ew.dEe, 0 when absent
};

constexpr int kMaxNesting = 16;
constexpr int kMaxWidth = 255;  // keeps every field inside the stack buffers
constexpr int kFieldBuffer = 1024;

// The parsed notation.
struct ProgramData {
  std::string notation;
  std::string pool;  // literal texts
  std::vector<Instr> code;
  std::size_t reversion = 0;  // where a write with items left resumes
  bool hasData = false;
  bool reversionHasData = false;
  bool leavesLineOpen = false;  // the notation holds a backslash (or dollar)
};

[[noreturn]] void malformed(std::string_view notation, std::string_view why) {
  throw std::logic_error("format " + std::string(notation) + ": " + std::string(why));
}

class Parser {
 public:
  Parser(std::string_view text, ProgramData& program) : text_(text), prog_(program) {}

  void run() {
    skipBlanks();
    if (!take('(')) fail("must start with '('");
    parseList(1);
    skipBlanks();
    if (pos_ != text_.size()) fail("text after the closing parenthesis");
    prog_.code.push_back(Instr{});  // Op::End
    finish();
  }

 private:
  // Walks one parenthesised list up to and including its closing parenthesis.
  void parseList(int depth) {
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size()) fail("missing ')'");
      const char c = text_[pos_];
      if (c == ')') {
        ++pos_;
        return;
      }
      if (c == ',') {
        ++pos_;
        continue;
      }
      parseItem(depth);
    }
  }

  void parseItem(int depth) {
    const char c = text_[pos_];
    if (c == '\'' || c == '"') return parseQuoted(c);
    if (c == '/') {
      ++pos_;
      return emit(Op::Slash, 1);
    }
    if (c == ':') {
      ++pos_;
      return emit(Op::Colon, 0);
    }
    if (c == '\\' || c == '$') {
      ++pos_;
      return emit(Op::OpenLine, 0);
    }
    bool negative = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      ++pos_;
      skipBlanks();
    }
    int count = 0;
    const bool hasCount = readNumber(count);
    if (negative) count = -count;
    skipBlanks();
    if (pos_ >= text_.size()) fail("ends inside an item");
    const char d = upper(text_[pos_]);
    if ((negative || c == '+') && d != 'P') fail("a sign is allowed only before P");
    if (hasCount && count == 0 && d != 'P') fail("a count of zero");
    switch (d) {
      case 'P':
        if (!hasCount) fail("P needs a scale factor");
        ++pos_;
        return emit(Op::Scale, count);
      case 'X':
        ++pos_;
        return emit(Op::Skip, hasCount ? count : 1);
      case 'H':
        if (!hasCount) fail("H needs a character count");
        ++pos_;
        return parseHollerith(count);
      case '/':
        ++pos_;
        return emit(Op::Slash, hasCount ? count : 1);
      case '(':
        ++pos_;
        return parseGroup(hasCount ? count : 1, depth);
      default:
        return parseData(hasCount ? count : 1, d);
    }
  }

  void parseGroup(int repeat, int depth) {
    if (depth >= kMaxNesting) fail("groups nested too deeply");
    const std::size_t open = prog_.code.size();
    if (depth == 1) prog_.reversion = open;
    Instr in;
    in.op = Op::GroupOpen;
    in.a = repeat;
    prog_.code.push_back(in);
    parseList(depth + 1);
    Instr close;
    close.op = Op::GroupClose;
    close.b = static_cast<int>(open);
    prog_.code.push_back(close);
    prog_.code[open].b = static_cast<int>(prog_.code.size() - 1);
  }

  void parseData(int repeat, char letter) {
    Instr in;
    in.op = Op::Data;
    in.a = repeat;
    switch (letter) {
      case 'I': in.edit = Edit::I; break;
      case 'F': in.edit = Edit::F; break;
      case 'E': in.edit = Edit::E; break;
      case 'D': in.edit = Edit::D; break;
      case 'G': in.edit = Edit::G; break;
      case 'L': in.edit = Edit::L; break;
      case 'A': in.edit = Edit::A; break;
      default: fail(std::string("unknown edit descriptor '") + text_[pos_] + "'");
    }
    ++pos_;
    skipBlanks();
    in.hasWidth = readNumber(in.width);
    if (in.edit != Edit::A && !in.hasWidth) fail("edit descriptor without a width");
    if (in.width > kMaxWidth) fail("field width too large");
    if (in.hasWidth && in.width == 0 && in.edit != Edit::I) fail("zero width");
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      if (in.edit == Edit::L || in.edit == Edit::A) fail("L and A take no digits");
      ++pos_;
      skipBlanks();
      if (!readNumber(in.digits)) fail("'.' without digits");
      if (in.digits > kMaxWidth) fail("digit count too large");
      in.hasDigits = true;
      skipBlanks();
    }
    const bool real = in.edit == Edit::F || in.edit == Edit::E || in.edit == Edit::D || in.edit == Edit::G;
    if (real && !in.hasDigits) fail("real edit descriptor without digits");
    if ((in.edit == Edit::E || in.edit == Edit::D || in.edit == Edit::G) && pos_ + 1 < text_.size() &&
        upper(text_[pos_]) == 'E' && isDigit(text_[pos_ + 1])) {
      ++pos_;
      readNumber(in.expDigits);
      if (in.expDigits == 0 || in.expDigits > 9) fail("exponent width out of range");
    }
    prog_.code.push_back(in);
  }

  void parseQuoted(char quote) {
    const std::size_t start = prog_.pool.size();
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated literal");
      const char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {
          prog_.pool.push_back(quote);
          ++pos_;
          continue;
        }
        break;
      }
      prog_.pool.push_back(c);
    }
    emitLiteral(start);
  }

  void parseHollerith(int count) {
    if (count < 0 || text_.size() - pos_ < static_cast<std::size_t>(count)) fail("Hollerith text runs past the end");
    const std::size_t start = prog_.pool.size();
    prog_.pool.append(text_.substr(pos_, static_cast<std::size_t>(count)));
    pos_ += static_cast<std::size_t>(count);
    emitLiteral(start);
  }

  void emitLiteral(std::size_t start) {
    Instr in;
    in.op = Op::Literal;
    in.a = static_cast<int>(start);
    in.b = static_cast<int>(prog_.pool.size() - start);
    prog_.code.push_back(in);
  }

  void emit(Op op, int a) {
    Instr in;
    in.op = op;
    in.a = a;
    prog_.code.push_back(in);
  }

  void finish() {
    for (std::size_t i = 0; i < prog_.code.size(); ++i) {
      if (prog_.code[i].op == Op::OpenLine) prog_.leavesLineOpen = true;
      if (prog_.code[i].op != Op::Data) continue;
      prog_.hasData = true;
      if (i >= prog_.reversion) prog_.reversionHasData = true;
    }
  }

  bool readNumber(int& value) {
    const std::size_t start = pos_;
    long long v = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      v = v * 10 + (text_[pos_] - '0');
      if (v > 100000) fail("number too large");
      ++pos_;
    }
    value = static_cast<int>(v);
    return pos_ != start;
  }

  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  [[noreturn]] void fail(std::string_view why) const {
    malformed(text_, std::string(why) + " (at column " + std::to_string(pos_ + 1) + ")");
  }

  std::string_view text_;
  ProgramData& prog_;
  std::size_t pos_ = 0;
};

// ---------------------------------------------------------------------------
// Field editing: each routine fills a stack buffer with exactly `width`
// characters (or, for I0 and A, the natural width).

struct Field {
  std::array<char, kFieldBuffer> text{};
  int size = 0;
  std::string_view view() const { return {text.data(), static_cast<std::size_t>(size)}; }
};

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

void editInteger(Field& f, const Instr& in, std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char digits[24];
  int n = 0;
  if (!(in.hasDigits && in.digits == 0 && magnitude == 0)) {
    const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
    n = static_cast<int>(res.ptr - digits);
  }
  char body[kFieldBuffer];
  int len = 0;
  if (negative) body[len++] = '-';
  const int zeros = in.hasDigits ? std::max(0, in.digits - n) : 0;
  if (zeros + n + 1 >= kFieldBuffer) return fillStars(f, in.width);
  std::fill_n(body + len, zeros, '0');
  len += zeros;
  std::memcpy(body + len, digits, static_cast<std::size_t>(n));
  len += n;
  const int width = in.width == 0 ? len : in.width;
  justify(f, width, {body, static_cast<std::size_t>(len)});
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

// Fixed point with `decimals` digits after the point, the value scaled by 10^scale.
void editFixed(Field& f, int width, int decimals, int scale, double value) {
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const bool negative = std::signbit(value);
  // Digits of |value| with decimals+scale places, then the point moved `scale`
  // places to the right: the digit string of value*10^scale without
  // multiplying in floating point.
  const int places = decimals + scale;
  char raw[kFieldBuffer];
  const int rawLen = std::snprintf(raw, sizeof raw, "%.*f", places, std::fabs(value));
  if (rawLen <= 0 || rawLen >= static_cast<int>(sizeof raw)) return fillStars(f, width);
  // All digits in one string with the position of the point.
  char digits[kFieldBuffer];
  int nd = 0;
  int point = 0;
  for (int i = 0; i < rawLen; ++i) {
    if (raw[i] == '.') {
      point = nd;
      continue;
    }
    digits[nd++] = raw[i];
  }
  if (places == 0) point = nd;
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

// Exponent form: with scale factor k <= 0 the mantissa is 0.(k zeros)digits,
// with k > 0 it has k digits before the point; letter is 'E' or 'D'.
void editExponent(Field& f, int width, int decimals, int expDigits, int scale, char letter, double value) {
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const int significant = scale <= 0 ? decimals + scale : decimals + 1;
  if (significant <= 0 || scale > decimals + 1) return fillStars(f, width);
  const bool negative = std::signbit(value);
  char raw[kFieldBuffer];
  const int rawLen = std::snprintf(raw, sizeof raw, "%.*e", significant - 1, std::fabs(value));
  if (rawLen <= 0 || rawLen >= static_cast<int>(sizeof raw)) return fillStars(f, width);
  char digits[kFieldBuffer];
  int nd = 0;
  int i = 0;
  for (; i < rawLen && raw[i] != 'e'; ++i) {
    if (raw[i] != '.') digits[nd++] = raw[i];
  }
  const int decimalExponent = std::atoi(raw + i + 1);  // value = d.ddd * 10^decimalExponent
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
  char expText[16];
  int expLen = 0;
  if (expDigits > 0) {
    int limit = 1;
    for (int k = 0; k < expDigits; ++k) limit *= 10;
    if (magnitude >= limit) return fillStars(f, width);
    expLen = std::snprintf(expText, sizeof expText, "%c%c%0*d", letter, exponent < 0 ? '-' : '+', expDigits, magnitude);
  } else if (magnitude <= 99) {
    expLen = std::snprintf(expText, sizeof expText, "%c%c%02d", letter, exponent < 0 ? '-' : '+', magnitude);
  } else if (magnitude <= 999) {
    expLen = std::snprintf(expText, sizeof expText, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
  } else {
    return fillStars(f, width);
  }
  std::memcpy(body + len, expText, static_cast<std::size_t>(expLen));
  len += expLen;
  // The zero before the point of a 0.ddd mantissa, when the field has room.
  if (scale <= 0 && len < width) {
    std::memmove(body + zeroAt + 1, body + zeroAt, static_cast<std::size_t>(len - zeroAt));
    body[zeroAt] = '0';
    ++len;
  }
  justify(f, width, {body, static_cast<std::size_t>(len)});
}

// Gw.d on a real: F form with d-s decimals in w-n columns and n blanks when the
// value rounded to d significant digits has a decimal exponent s in 0..d
// (a value between 0.1 and 10^d); otherwise E form with the scale factor.
void editGeneral(Field& f, const Instr& in, int scale, double value) {
  const int width = in.width;
  const int d = in.digits;
  const int blanks = in.expDigits > 0 ? in.expDigits + 2 : 4;
  if (!std::isfinite(value)) return editNonFinite(f, width, value);
  const auto fixedWithBlanks = [&](int decimals) {
    if (width - blanks < 1) return fillStars(f, width);
    editFixed(f, width - blanks, decimals, 0, value);
    if (f.text[0] == '*') return fillStars(f, width);
    std::fill_n(f.text.begin() + f.size, blanks, ' ');
    f.size += blanks;
  };
  if (value == 0.0) {
    if (d == 0) return editExponent(f, width, d, in.expDigits, scale, 'E', value);
    return fixedWithBlanks(d - 1);
  }
  if (d > 0) {
    char raw[64];
    std::snprintf(raw, sizeof raw, "%.*e", std::min(d, 40) - 1, std::fabs(value));
    const char* e = std::strchr(raw, 'e');
    const int s = (e ? std::atoi(e + 1) : 0) + 1;
    if (s >= 0 && s <= d) return fixedWithBlanks(d - s);
  }
  editExponent(f, width, d, in.expDigits, scale, 'E', value);
}

// Aw; an A field without a width is written straight from the text by the caller.
void editText(Field& f, const Instr& in, std::string_view text) {
  if (static_cast<int>(text.size()) >= in.width) {
    std::memcpy(f.text.data(), text.data(), static_cast<std::size_t>(in.width));  // leftmost w characters
    f.size = in.width;
    return;
  }
  justify(f, in.width, text);
}

const char* itemKind(const FormatItem& item) {
  switch (item.index()) {
    case 0: return "an integer";
    case 1: return "a real";
    case 2: return "a text";
    default: return "a logical";
  }
}

const char* editName(Edit e) {
  switch (e) {
    case Edit::I: return "I";
    case Edit::F: return "F";
    case Edit::E: return "E";
    case Edit::D: return "D";
    case Edit::G: return "G";
    case Edit::L: return "L";
    default: return "A";
  }
}

[[noreturn]] void mismatch(const std::string& notation, const Instr& in, const FormatItem& item, std::size_t index) {
  throw std::logic_error("format " + notation + ": item " + std::to_string(index + 1) + " is " + itemKind(item) +
                         ", which edit descriptor " + editName(in.edit) + " cannot write");
}

// Formats one item with its edit descriptor. An item of a kind the descriptor
// cannot write is a fault of the calling code, not of the input.
void editItem(Field& f, const Instr& in, int scale, const FormatItem& item, const std::string& notation,
              std::size_t index) {
  switch (in.edit) {
    case Edit::I:
      if (const auto* v = std::get_if<std::int64_t>(&item)) return editInteger(f, in, *v);
      break;
    case Edit::F:
      if (const auto* v = std::get_if<double>(&item)) {
        // A negative scale factor larger than d would round left of the
        // decimal point; no report format asks for it.
        if (in.digits + scale < 0) malformed(notation, "negative scale factor beyond the digits of an F field");
        return editFixed(f, in.width, in.digits, scale, *v);
      }
      break;
    case Edit::E:
    case Edit::D:
      if (const auto* v = std::get_if<double>(&item)) {
        return editExponent(f, in.width, in.digits, in.expDigits, scale, in.edit == Edit::E ? 'E' : 'D', *v);
      }
      break;
    case Edit::G:
      if (const auto* v = std::get_if<double>(&item)) return editGeneral(f, in, scale, *v);
      if (const auto* v = std::get_if<std::int64_t>(&item)) {
        Instr i = in;
        i.hasDigits = false;
        return editInteger(f, i, *v);
      }
      if (const auto* v = std::get_if<bool>(&item)) return justify(f, in.width, *v ? "T" : "F");
      if (const auto* v = std::get_if<std::string_view>(&item)) {
        Instr a = in;
        a.hasWidth = true;
        return editText(f, a, *v);
      }
      break;
    case Edit::L:
      if (const auto* v = std::get_if<bool>(&item)) return justify(f, in.width, *v ? "T" : "F");
      break;
    case Edit::A:
      if (const auto* v = std::get_if<std::string_view>(&item)) return editText(f, in, *v);
      break;
  }
  mismatch(notation, in, item, index);
}

// The output side of one write: blanks made by X wait until something follows
// them on the same line.
class LineWriter {
 public:
  explicit LineWriter(TextFile& out) : out_(out) {}

  void put(std::string_view text) {
    flushBlanks();
    out_.put(text);
  }
  void skip(int n) {
    if (n > 0) pending_ += n;
  }
  void endLine() {
    pending_ = 0;
    out_.endLine();
  }
  void leaveOpen() {
    flushBlanks();
    out_.setLineOpen(true);
  }

 private:
  void flushBlanks() {
    static constexpr char kBlanks[] = "                                                                ";
    constexpr int chunk = static_cast<int>(sizeof kBlanks - 1);
    while (pending_ > 0) {
      const int n = std::min(pending_, chunk);
      out_.put(std::string_view(kBlanks, static_cast<std::size_t>(n)));
      pending_ -= n;
    }
  }

  TextFile& out_;
  int pending_ = 0;
};

}  // namespace

struct Format::Program : ProgramData {};

Format::Format(std::string_view notation) : program_(std::make_unique<Program>()) {
  program_->notation = std::string(notation);
  Parser(program_->notation, *program_).run();
}

Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

const std::string& Format::notation() const { return program_->notation; }

namespace {

// Writes the items of one data descriptor with its repeat count; false when
// the items ran out first, which ends the write.
bool writeData(const Instr& in, std::span<const FormatItem> items, std::size_t& next, int scale,
               const std::string& notation, LineWriter& line, Field& field) {
  for (int r = 0; r < in.a; ++r) {
    if (next == items.size()) return false;
    const auto* text = std::get_if<std::string_view>(&items[next]);
    if (in.edit == Edit::A && !in.hasWidth && text != nullptr) {
      line.put(*text);  // A without a width: the whole text
    } else {
      editItem(field, in, scale, items[next], notation, next);
      line.put(field.view());
    }
    ++next;
  }
  return true;
}

// Walks the program until the items run out at a data descriptor or a colon,
// or the end of the format is reached with none left.
void interpret(const ProgramData& p, std::span<const FormatItem> items, LineWriter& line) {
  struct Frame {
    std::size_t open;
    int remaining;
  };
  std::array<Frame, kMaxNesting + 1> stack{};
  std::size_t depth = 0;
  Field field;
  std::size_t next = 0;  // next item
  int scale = 0;         // the scale factor starts at 0 in every write
  std::size_t pc = 0;
  for (;;) {
    const Instr& in = p.code[pc];
    switch (in.op) {
      case Op::Literal:
        line.put(std::string_view(p.pool).substr(static_cast<std::size_t>(in.a), static_cast<std::size_t>(in.b)));
        break;
      case Op::Skip:
        line.skip(in.a);
        break;
      case Op::Slash:
        for (int k = 0; k < in.a; ++k) line.endLine();
        break;
      case Op::Colon:
        if (next == items.size()) return;
        break;
      case Op::Scale:
        scale = in.a;
        break;
      case Op::OpenLine:  // acts at the end of the write
        break;
      case Op::Data:
        if (!writeData(in, items, next, scale, p.notation, line, field)) return;
        break;
      case Op::GroupOpen:
        stack[depth++] = Frame{pc, in.a};
        break;
      case Op::GroupClose:
        if (--stack[depth - 1].remaining > 0) {
          pc = stack[depth - 1].open;  // the increment below steps into the group again
        } else {
          --depth;
        }
        break;
      case Op::End:
        if (next == items.size()) return;
        // Items left over: a new line, and the format again from its last
        // top-level group (with that group's repeat count) or its start; the
        // scale factor stays as it is.
        if (!p.reversionHasData) malformed(p.notation, "the items left over meet no edit descriptor on reversion");
        line.endLine();
        depth = 0;
        pc = p.reversion;
        continue;
    }
    ++pc;
  }
}

}  // namespace

void Format::write(TextFile& out, std::span<const FormatItem> items) const {
  const Program& p = *program_;
  if (!items.empty() && !p.hasData) malformed(p.notation, "has no edit descriptor for the items of the write");
  LineWriter line(out);
  interpret(p, items, line);
  // A format whose notation ends the line open leaves it open even when the
  // items ran out before its end.
  if (p.leavesLineOpen) {
    line.leaveOpen();
  } else {
    line.endLine();
  }
}

}  // namespace quendo

namespace quendo {

void writeListRecord(TextFile& out, std::span<const FormatItem> items) {
  char buffer[64];
  for (const FormatItem& item : items) {
    out.put(' ');
    if (const auto* i = std::get_if<std::int64_t>(&item)) {
      const auto res = std::to_chars(buffer, buffer + sizeof buffer, *i);
      out.put(std::string_view(buffer, static_cast<std::size_t>(res.ptr - buffer)));
    } else if (const auto* d = std::get_if<double>(&item)) {
      // The shortest text that reads back as the same double.
      const auto res = std::to_chars(buffer, buffer + sizeof buffer, *d);
      out.put(std::string_view(buffer, static_cast<std::size_t>(res.ptr - buffer)));
    } else if (const auto* s = std::get_if<std::string_view>(&item)) {
      out.put(*s);
    } else {
      out.put(std::get<bool>(item) ? 'T' : 'F');
    }
  }
  out.endLine();
}

}  // namespace quendo
