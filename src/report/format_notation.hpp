#pragma once
// The format notation of the report, parsed: edit descriptors and quoted
// literals, as in (5X,'DEPTH',1P,3E12.3).
//
// The parser is constexpr and knows nothing of output. It reads one item of
// the notation at a time (`FormatScanner`), and two drivers walk the notation
// with it:
//  - `checkNotation` walks every item once and returns the layout of a
//    well-formed notation, or throws FormatError for a malformed one. Run at
//    compile time (Format's constructor is consteval) a malformed notation
//    stops the build instead of throwing while the library loads;
//  - `playFormat` (report/format_play.hpp) walks a checked notation as a
//    write does, repeating groups and starting again at the reversion point
//    while the handler has items left, and hands every literal, blank run,
//    line end, scale factor and edit descriptor to the handler that does the
//    output.
// A short notation (the rows of the report's tables) is also kept as its
// list of items, worked out by the check, so that a write does not read the
// text again; a long one (mostly headings, written once) is read again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quendo {

// A malformed notation: a fault of the code that wrote it.
class FormatError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class Edit : std::uint8_t { I, F, E, D, G, L, A };

// One data edit descriptor, e.g. 3E12.3E3: repeat 3, width 12, digits 3, exponent digits 3.
struct EditDescriptor {
  Edit edit = Edit::I;
  bool hasWidth = false;
  bool hasDigits = false;
  int repeat = 1;
  int width = 0;
  int digits = 0;     // d of F/E/D/G, m of Iw.m
  int expDigits = 0;  // e of Ew.dEe, 0 when absent
};

// Groups nest at most this deep; fields are at most this wide.
inline constexpr int kMaxFormatNesting = 16;
inline constexpr int kMaxFieldWidth = 255;

struct FormatToken {
  enum class Kind : std::uint8_t { Literal, Skip, Slash, Colon, Scale, OpenLine, Data, GroupOpen, GroupClose, End };
  Kind kind = Kind::End;
  int count = 0;          // Skip, Slash, Scale, GroupOpen: n of nX, n/, kP, n(
  std::string_view text;  // Literal: the characters between the quotes, doubled quotes still doubled
  char quote = 0;         // Literal: the quote character; 0 for a Hollerith text
  EditDescriptor data;    // Data
};

// An item of a notation as the check keeps it: a literal by its place in
// the notation text.
struct StoredToken {
  FormatToken::Kind kind = FormatToken::Kind::End;
  char quote = 0;
  Edit edit = Edit::I;
  bool hasWidth = false;
  bool hasDigits = false;
  std::uint8_t width = 0;
  std::uint8_t digits = 0;
  std::uint8_t expDigits = 0;
  int count = 0;  // count of the item, repeat of a data descriptor
  std::uint16_t offset = 0, length = 0;
};

inline constexpr std::size_t kStoredTokens = 16;

// What a write needs to know of a checked notation besides its text.
struct FormatLayout {
  std::string_view text;
  // The items in order, End included, when they fit; `reversionToken` is the
  // index the reversion starts again at.
  std::array<StoredToken, kStoredTokens> tokens{};
  std::uint8_t tokenCount = 0;
  std::uint8_t reversionToken = 0;
  bool stored = true;
  std::size_t body = 0;       // first character after the opening parenthesis
  std::size_t reversion = 0;  // where a write with items left starts again
  bool hasData = false;
  bool reversionHasData = false;
  bool leavesLineOpen = false;  // the notation holds a backslash (or dollar)
};

// Reads the items of a notation one at a time; throws FormatError naming the
// notation and the column on anything malformed.
class FormatScanner {
 public:
  constexpr explicit FormatScanner(std::string_view text) : text_(text) {}

  constexpr std::size_t position() const { return pos_; }
  constexpr void seek(std::size_t pos) { pos_ = pos; }

  // Steps past the opening parenthesis.
  constexpr void open() {
    skipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '(') fail("must start with '('");
    ++pos_;
  }

  // The next item; separating commas are skipped. A closing parenthesis is
  // GroupClose, or End when `depth` is 0 (the notation's own).
  constexpr FormatToken next(int depth) {
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size()) fail("missing ')'");
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == ')') {
        ++pos_;
        if (depth > 0) return token(FormatToken::Kind::GroupClose, 0);
        skipBlanks();
        if (pos_ != text_.size()) fail("text after the closing parenthesis");
        return token(FormatToken::Kind::End, 0);
      }
      return item(c);
    }
  }

  // Not constexpr: met during a compile-time check, it makes the build fail
  // at the malformed notation.
  [[noreturn]] void fail(std::string_view why) const {
    throw FormatError("format " + std::string(text_) + ": " + std::string(why) + " (at column " +
                      std::to_string(pos_ + 1) + ")");
  }

 private:
  constexpr FormatToken item(char c) {
    if (c == '\'' || c == '"') return quoted(c);
    if (c == '/') {
      ++pos_;
      return token(FormatToken::Kind::Slash, 1);
    }
    if (c == ':') {
      ++pos_;
      return token(FormatToken::Kind::Colon, 0);
    }
    if (c == '\\' || c == '$') {
      ++pos_;
      return token(FormatToken::Kind::OpenLine, 0);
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
        return token(FormatToken::Kind::Scale, count);
      case 'X':
        ++pos_;
        return token(FormatToken::Kind::Skip, hasCount ? count : 1);
      case 'H':
        if (!hasCount) fail("H needs a character count");
        ++pos_;
        return hollerith(count);
      case '/':
        ++pos_;
        return token(FormatToken::Kind::Slash, hasCount ? count : 1);
      case '(':
        ++pos_;
        return token(FormatToken::Kind::GroupOpen, hasCount ? count : 1);
      default:
        return dataDescriptor(hasCount ? count : 1, d);
    }
  }

  constexpr FormatToken dataDescriptor(int repeat, char letter) {
    FormatToken t = token(FormatToken::Kind::Data, 0);
    EditDescriptor& in = t.data;
    in.repeat = repeat;
    switch (letter) {
      case 'I': in.edit = Edit::I; break;
      case 'F': in.edit = Edit::F; break;
      case 'E': in.edit = Edit::E; break;
      case 'D': in.edit = Edit::D; break;
      case 'G': in.edit = Edit::G; break;
      case 'L': in.edit = Edit::L; break;
      case 'A': in.edit = Edit::A; break;
      default: fail("unknown edit descriptor");
    }
    ++pos_;
    skipBlanks();
    in.hasWidth = readNumber(in.width);
    if (in.edit != Edit::A && !in.hasWidth) fail("edit descriptor without a width");
    if (in.width > kMaxFieldWidth) fail("field width too large");
    if (in.hasWidth && in.width == 0 && in.edit != Edit::I) fail("zero width");
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      if (in.edit == Edit::L || in.edit == Edit::A) fail("L and A take no digits");
      ++pos_;
      skipBlanks();
      if (!readNumber(in.digits)) fail("'.' without digits");
      if (in.digits > kMaxFieldWidth) fail("digit count too large");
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
    return t;
  }

  // 'text' or "text"; a doubled quote inside stands for one quote.
  constexpr FormatToken quoted(char quote) {
    const std::size_t start = ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated literal");
      if (text_[pos_++] != quote) continue;
      if (pos_ < text_.size() && text_[pos_] == quote) {
        ++pos_;
        continue;
      }
      break;
    }
    FormatToken t = token(FormatToken::Kind::Literal, 0);
    t.text = text_.substr(start, pos_ - 1 - start);
    t.quote = quote;
    return t;
  }

  constexpr FormatToken hollerith(int count) {
    if (count < 0 || text_.size() - pos_ < static_cast<std::size_t>(count)) fail("Hollerith text runs past the end");
    FormatToken t = token(FormatToken::Kind::Literal, 0);
    t.text = text_.substr(pos_, static_cast<std::size_t>(count));
    pos_ += static_cast<std::size_t>(count);
    return t;
  }

  static constexpr FormatToken token(FormatToken::Kind kind, int count) {
    FormatToken t;
    t.kind = kind;
    t.count = count;
    return t;
  }

  constexpr bool readNumber(int& value) {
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

  constexpr void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  static constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Keeps a token in the layout while there is room (and the notation is short
// enough for 16-bit places); otherwise the writes read the text.
constexpr void storeToken(FormatLayout& layout, const FormatToken& t) {
  if (!layout.stored) return;
  if (layout.tokenCount == kStoredTokens || layout.text.size() > 0xFFFF) {
    layout.stored = false;
    return;
  }
  StoredToken& s = layout.tokens[layout.tokenCount++];
  s.kind = t.kind;
  s.quote = t.quote;
  s.count = t.kind == FormatToken::Kind::Data ? t.data.repeat : t.count;
  if (t.kind == FormatToken::Kind::Literal) {
    s.offset = static_cast<std::uint16_t>(t.text.data() - layout.text.data());
    s.length = static_cast<std::uint16_t>(t.text.size());
  }
  s.edit = t.data.edit;
  s.hasWidth = t.data.hasWidth;
  s.hasDigits = t.data.hasDigits;
  s.width = static_cast<std::uint8_t>(t.data.width);
  s.digits = static_cast<std::uint8_t>(t.data.digits);
  s.expDigits = static_cast<std::uint8_t>(t.data.expDigits);
}

// Walks every item of the notation once and returns its layout.
constexpr FormatLayout checkNotation(std::string_view text) {
  FormatLayout layout;
  layout.text = text;
  FormatScanner scan(text);
  scan.open();
  layout.body = layout.reversion = scan.position();
  int depth = 0;
  for (;;) {
    const std::size_t start = scan.position();
    const FormatToken t = scan.next(depth);
    storeToken(layout, t);
    switch (t.kind) {
      case FormatToken::Kind::GroupOpen:
        if (depth + 1 >= kMaxFormatNesting) scan.fail("groups nested too deeply");
        if (depth == 0) {
          layout.reversion = start;  // the group's repeat count is read again
          layout.reversionToken = static_cast<std::uint8_t>(layout.tokenCount - 1);
          layout.reversionHasData = false;
        }
        ++depth;
        break;
      case FormatToken::Kind::GroupClose:
        --depth;
        break;
      case FormatToken::Kind::Data:
        layout.hasData = layout.reversionHasData = true;
        break;
      case FormatToken::Kind::OpenLine:
        layout.leavesLineOpen = true;
        break;
      case FormatToken::Kind::End:
        return layout;
      default:
        break;
    }
  }
}

}  // namespace quendo
