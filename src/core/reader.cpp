// List-directed ("free format") and fixed-width reading of the input data file
// and the names file.
//
// The whole file is held in memory and walked line by line. A record is
// scanned as a stream of values in which a line end counts as a blank, so a
// record continues over as many lines as its items need. The scanner keeps
// one bit of separator state: right after the start of the record or after a
// comma, another comma means "no value here" (a null value that leaves its
// item unchanged); after a value, the first comma is merely its separator.
//
// Values are views into the file held in memory; only a quoted value with a
// doubled quote in it is decoded into a string of its own.
//
// Numbers are checked against a strict grammar before conversion, so a value
// with trailing junk, a real given for an integer item, an out-of-range value
// or a non-finite real is refused with a message instead of being misread.
// A quote left open at the end of its line is an error too: gluing the next
// line on (or the rest of the file) as one character value would hide the
// slip and put the following records out of step. A slash
// ends the record wherever it stands, also at the start of a continuation
// line, and a repeated constant (2*5) is converted for each item it fills.
#include "core/reader.hpp"

#include "core/short_decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <system_error>

namespace quendo {

namespace {

enum class Kind { Integer, Real, Character };

const char* describe(Kind kind) {
  switch (kind) {
    case Kind::Integer: return "an integer";
    case Kind::Real: return "a real number";
    case Kind::Character: return "a character value";
  }
  return "a value";
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that end an unquoted value (the line end ends it too).
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }

// A value as it stood in the file.
struct Token {
  enum class Type { Value, Null, End } type = Type::Value;
  std::string_view raw;   // characters as written, for messages
  std::string_view text;  // the value; for a quoted one the characters between the quotes
  bool quoted = false;
  bool doubledQuote = false;  // a quoted value holding a doubled quote
  int line = 0;
  char quote = 0;
};

// The value of a quoted text: a doubled quote stands for one quote.
std::string decodeQuoted(std::string_view text, char quote) {
  std::string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    value += text[i];
    if (text[i] == quote) ++i;
  }
  return value;
}

// Bytes that cannot be shown in a message become '?'; very long values are
// cut so a line of junk cannot flood the report.
std::string printable(std::string_view raw) {
  constexpr std::size_t kMaxShown = 40;
  std::string out;
  for (std::size_t i = 0; i < raw.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  }
  if (raw.size() > kMaxShown) out += "...";
  return out;
}

// Digits of an unsigned magnitude; false when empty, not all digits, or
// beyond `limit`.
bool parseMagnitude(std::string_view digits, std::uint64_t limit, std::uint64_t& value) {
  if (digits.empty()) return false;
  for (char c : digits)
    if (!isDigit(c)) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc{} && end == digits.data() + digits.size() && value <= limit;
}

enum class Parse { Ok, Bad, OutOfRange };

// Optional sign and digits only, within [min, max].
Parse parseInteger(std::string_view s, std::int64_t min, std::int64_t max, std::int64_t& value) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return Parse::Bad;
  for (char c : s)
    if (!isDigit(c)) return Parse::Bad;
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1u
                                       : static_cast<std::uint64_t>(max);
  std::uint64_t magnitude = 0;
  if (!parseMagnitude(s, limit, magnitude)) return Parse::OutOfRange;
  value = negative ? static_cast<std::int64_t>(0u - magnitude) : static_cast<std::int64_t>(magnitude);
  return Parse::Ok;
}

// Real constant as Fortran input accepts it: [sign] mantissa [exponent], the
// mantissa digits with an optional decimal point (at least one digit), the
// exponent a letter E, D or Q (either case) with optional sign and digits, or
// a sign and digits without a letter ("1.5+3" is 1500). Infinity, NaN and
// values beyond the range of a double are refused; a value too small for a
// double reads as zero.
Parse parseReal(std::string_view s, double& value) {
  // Most values are in the form from_chars reads (no leading plus, no D or Q
  // exponent letter, no exponent without its letter); anything it does not
  // take whole, or takes as infinite, NaN or out of range, gets the full
  // check below.
  if (!s.empty() && s.front() != '+') {
    if (parseShortDecimal(s, value)) return Parse::Ok;
    double quick = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), quick, std::chars_format::general);
    if (ec == std::errc{} && end == s.data() + s.size() && std::isfinite(quick)) {
      value = quick;
      return Parse::Ok;
    }
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string intDigits, fracDigits;
  while (i < s.size() && isDigit(s[i])) intDigits += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) fracDigits += s[i++];
  }
  if (intDigits.empty() && fracDigits.empty()) return Parse::Bad;
  long long exponent = 0;
  if (i < s.size()) {
    const char c = s[i];
    const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
    if (!letter && c != '+' && c != '-') return Parse::Bad;
    if (letter) ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (i >= s.size()) return Parse::Bad;
    for (; i < s.size(); ++i) {
      if (!isDigit(s[i])) return Parse::Bad;
      // Clamped: anything this large is out of range either way.
      if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }

  const std::string digits = intDigits + fracDigits;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    value = negative ? -0.0 : 0.0;
    return Parse::Ok;
  }
  std::string normal = negative ? "-" : "";
  normal += intDigits.empty() ? "0" : intDigits;
  normal += '.';
  normal += fracDigits;
  normal += 'e';
  normal += std::to_string(exponent);
  double result = 0.0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), result,
                                         std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Decimal order of the leading digit decides overflow or underflow.
    const long long order = static_cast<long long>(intDigits.size()) -
                            static_cast<long long>(firstNonZero) - 1 + exponent;
    if (order > 0) return Parse::OutOfRange;
    value = negative ? -0.0 : 0.0;
    return Parse::Ok;
  }
  if (ec != std::errc{} || end != normal.data() + normal.size()) return Parse::Bad;
  if (!std::isfinite(result)) return Parse::OutOfRange;
  value = result;
  return Parse::Ok;
}

}  // namespace

struct RecordReader::State {
  std::string name;
  std::string text;
  bool open = false;
  std::size_t next = 0;  // offset of the first byte of the next unread line
  int line = 0;          // number of the last line consumed

  // The record being read.
  std::string what;
  int item = 0;               // number of the item being read, from 1
  bool haveLine = false;      // a line of this record has been taken
  std::string_view current;   // that line, without its line end
  std::size_t col = 0;
  bool atRecordStart = true;   // nothing of the record scanned yet
  bool afterSeparator = true;  // a comma here gives a null value
  bool ended = false;          // a slash ended the record
  int repeatLeft = 0;          // further uses of `repeated`
  Token repeated;

  void reset() {
    next = 0;
    line = 0;
    startRecord("");
  }

  void startRecord(std::string_view record) {
    what = record;
    item = 0;
    haveLine = false;
    current = {};
    col = 0;
    atRecordStart = true;
    afterSeparator = true;
    ended = false;
    repeatLeft = 0;
    repeated = Token{};
  }

  // Takes the next line; false at the end of the file. A trailing carriage
  // return belongs to the line end, not to the data.
  bool takeLine() {
    if (!open || next >= text.size()) return false;
    std::size_t end = text.find('\n', next);
    if (end == std::string::npos) end = text.size();
    current = std::string_view(text).substr(next, end - next);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    next = end < text.size() ? end + 1 : end;
    ++line;
    haveLine = true;
    col = 0;
    return true;
  }

  [[noreturn]] void endOfFile(Kind kind, const char* detail = "") const {
    std::ostringstream msg;
    msg << name << ": end of file while reading " << what << ", item " << item << " ("
        << describe(kind) << ") expected" << detail;
    throw InputError(msg.str());
  }

  [[noreturn]] void badValue(Kind kind, const Token& token, const char* detail = "") const {
    std::ostringstream msg;
    msg << name << ", line " << token.line << ": " << what << ": item " << item << " expected "
        << describe(kind) << ", found '" << printable(token.raw) << "'" << detail;
    throw InputError(msg.str());
  }

  // Moves to the next non-blank character, taking lines as needed. A comma
  // opening the record gives a null value only on the record's first line:
  // after blank lines it is taken as an ordinary separator.
  void skipBlanks(Kind kind) {
    for (;;) {
      if (!haveLine || col >= current.size()) {
        const bool continuing = haveLine;
        if (!takeLine()) endOfFile(kind);
        if (continuing && atRecordStart) afterSeparator = false;
        continue;
      }
      if (!isBlank(current[col])) return;
      ++col;
    }
  }

  // Unquoted value: up to the next blank, comma, slash or line end.
  void unquoted(Token& token) {
    const std::size_t start = col;
    while (col < current.size() && !endsValue(current[col])) ++col;
    token.raw = token.text = current.substr(start, col - start);
  }

  // Quoted character value, closed on its own line; a doubled quote stands
  // for one quote.
  void quoted(Token& token, Kind kind) {
    const char quote = current[col];
    token.quoted = true;
    token.quote = quote;
    const std::size_t start = col++;
    for (;;) {
      if (col >= current.size()) {
        token.raw = current.substr(start);
        badValue(kind, token, " (the quote is not closed on this line)");
      }
      if (current[col++] != quote) continue;
      if (col < current.size() && current[col] == quote) {
        token.doubledQuote = true;
        ++col;
        continue;
      }
      break;
    }
    token.text = current.substr(start + 1, col - start - 2);
    // After the closing quote only a separator may follow.
    if (col < current.size() && !endsValue(current[col])) {
      while (col < current.size() && !endsValue(current[col])) ++col;
      token.raw = current.substr(start, col - start);  // the trailing characters go into the message
      badValue(kind, token);
    }
    token.raw = current.substr(start, col - start);
  }

  // The constant of a value or of a repeat r*c, starting at `col`.
  Token constant(Kind kind) {
    Token token;
    token.line = line;
    if (kind == Kind::Character && (current[col] == '\'' || current[col] == '"'))
      quoted(token, kind);
    else
      unquoted(token);
    return token;
  }

  // The next value of the record for an item of the given kind.
  Token fetch(Kind kind) {
    for (;;) {
      skipBlanks(kind);
      const char c = current[col];
      atRecordStart = false;
      if (c == ',') {
        ++col;
        if (afterSeparator) return Token{Token::Type::Null, ",", "", false, false, line};
        afterSeparator = true;
        continue;
      }
      if (c == '/') {
        ++col;
        ended = true;
        return Token{Token::Type::End, "/", "", false, false, line};
      }
      afterSeparator = false;
      return valueOrRepeat(kind);
    }
  }

  // A value, or r*c / r* (r values c, or r null values).
  Token valueOrRepeat(Kind kind) {
    std::size_t i = col;
    while (i < current.size() && isDigit(current[i])) ++i;
    if (i == col || i >= current.size() || current[i] != '*') return constant(kind);

    const std::size_t start = col;
    const std::string_view count = current.substr(col, i - col);
    std::uint64_t r = 0;
    col = i + 1;
    Token token;
    token.line = line;
    if (col >= current.size() || endsValue(current[col])) {
      token.type = Token::Type::Null;
    } else {
      token = constant(kind);
    }
    token.raw = current.substr(start, col - start);
    if (!parseMagnitude(count, std::numeric_limits<int>::max(), r))
      badValue(kind, token, " (repeat count out of range)");
    if (r == 0) badValue(kind, token, " (zero repeat count)");
    repeated = token;
    repeatLeft = static_cast<int>(r) - 1;
    return token;
  }

  // The value for the next item; nothing when the item is to stay unchanged.
  const Token* nextValue(Kind kind, Token& scratch) {
    ++item;
    if (ended) return nullptr;
    if (repeatLeft > 0) {
      --repeatLeft;
      return repeated.type == Token::Type::Value ? &repeated : nullptr;
    }
    scratch = fetch(kind);
    return scratch.type == Token::Type::Value ? &scratch : nullptr;
  }

  void integerItem(std::int64_t& item64, std::int64_t min, std::int64_t max) {
    Token scratch;
    const Token* token = nextValue(Kind::Integer, scratch);
    if (token == nullptr) return;
    if (token->quoted) badValue(Kind::Integer, *token);
    std::int64_t value = 0;
    switch (parseInteger(token->text, min, max, value)) {
      case Parse::Ok: item64 = value; return;
      case Parse::Bad: badValue(Kind::Integer, *token);
      case Parse::OutOfRange: badValue(Kind::Integer, *token, " (out of range)");
    }
  }
};

RecordReader::RecordReader() : state_(std::make_unique<State>()) {}
RecordReader::~RecordReader() = default;
RecordReader::RecordReader(RecordReader&&) noexcept = default;
RecordReader& RecordReader::operator=(RecordReader&&) noexcept = default;

bool RecordReader::open(const std::string& path) {
  close();
  state_->name = path;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::string& text = state_->text;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    text.clear();
    return false;
  }
  state_->open = true;
  return true;
}

void RecordReader::openText(std::string name, std::string text) {
  close();
  state_->name = std::move(name);
  state_->text = std::move(text);
  state_->open = true;
}

void RecordReader::close() {
  state_->open = false;
  state_->text.clear();
  state_->reset();
}

bool RecordReader::isOpen() const { return state_->open; }
const std::string& RecordReader::fileName() const { return state_->name; }
int RecordReader::lineNumber() const { return state_->line; }

std::string RecordReader::readFixed(std::string_view what, int width, std::string* rest) {
  State& s = *state_;
  s.startRecord(what);
  if (!s.takeLine()) throw InputError(s.name + ": end of file while reading " + std::string(what));
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  std::string field(s.current.substr(0, w));
  if (rest != nullptr) *rest = s.current.size() > w ? std::string(s.current.substr(w)) : std::string();
  field.resize(w, ' ');
  s.haveLine = false;
  return field;
}

bool RecordReader::atEnd() { return !state_->open || state_->next >= state_->text.size(); }

void RecordReader::beginRecord(std::string_view what) { state_->startRecord(what); }

void RecordReader::endRecord() {
  State& s = *state_;
  // A read with no items still consumes one line.
  if (!s.haveLine && !s.takeLine())
    throw InputError(s.name + ": end of file while reading " + s.what);
  // Whatever is left on the last line belongs to no item and is skipped.
  s.haveLine = false;
  s.repeatLeft = 0;
}

void RecordReader::readItem(int& item) {
  std::int64_t value = item;
  state_->integerItem(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  item = static_cast<int>(value);
}

void RecordReader::readItem(std::int64_t& item) {
  state_->integerItem(item, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max());
}

void RecordReader::readItem(double& item) {
  State& s = *state_;
  Token scratch;
  const Token* token = s.nextValue(Kind::Real, scratch);
  if (token == nullptr) return;
  if (token->quoted) s.badValue(Kind::Real, *token);
  double value = 0.0;
  switch (parseReal(token->text, value)) {
    case Parse::Ok: item = value; return;
    case Parse::Bad: s.badValue(Kind::Real, *token);
    case Parse::OutOfRange: s.badValue(Kind::Real, *token, " (out of range)");
  }
}

void RecordReader::readItem(std::string& item) {
  State& s = *state_;
  Token scratch;
  const Token* token = s.nextValue(Kind::Character, scratch);
  if (token == nullptr) return;
  if (token->doubledQuote) {
    item = decodeQuoted(token->text, token->quote);
  } else {
    item = token->text;
  }
}

}  // namespace quendo
