// The format interpreter: plays a checked notation (report/format_notation.hpp)
// into a handler that edits each item with its descriptor
// (report/field_edit.hpp) and writes the line.
//
// nX moves the position: the blanks appear when something is written after
// them on the same line, so a line never ends in blanks that only an X made.
// A format that leaves the line open writes its pending blanks, so the next
// write continues after them.
#include "report/format.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "report/field_edit.hpp"
#include "report/format_play.hpp"

namespace quendo {

namespace {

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

// The output side of one write.
class WriteHandler {
 public:
  WriteHandler(TextFile& out, std::string_view notation, std::span<const FormatItem> items)
      : out_(out), notation_(notation), items_(items) {}

  void literal(std::string_view text, char quote) {
    flushBlanks();
    if (quote == 0) return out_.put(text);
    // A doubled quote inside a quoted literal stands for one quote.
    for (std::size_t at = text.find(quote); at != std::string_view::npos; at = text.find(quote)) {
      out_.put(text.substr(0, at + 1));
      text.remove_prefix(at + 2);
    }
    out_.put(text);
  }
  void skip(int n) {
    if (n > 0) pending_ += n;
  }
  void slash(int n) {
    for (int k = 0; k < n; ++k) endLine();
  }
  void scale(int k) { scale_ = k; }
  bool itemsLeft() const { return next_ < items_.size(); }

  bool data(const EditDescriptor& in) {
    if (next_ == items_.size()) return false;
    const FormatItem& item = items_[next_];
    const auto* text = std::get_if<std::string_view>(&item);
    if (in.edit == Edit::A && !in.hasWidth && text != nullptr) {
      put(*text);  // A without a width: the whole text
    } else {
      editItem(in, item);
      put(field_.view());
    }
    ++next_;
    return true;
  }

  // Items left over at the end of the notation: a new line; the scale factor
  // stays as it is.
  void reversion() {
    if (!reversionHasData_) fail("the items left over meet no edit descriptor on reversion");
    endLine();
  }

  void setReversionHasData(bool value) { reversionHasData_ = value; }

  void finish(bool leaveOpen) {
    if (leaveOpen) {
      flushBlanks();
      out_.setLineOpen(true);
    } else {
      endLine();
    }
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw FormatError("format " + std::string(notation_) + ": " + why);
  }

 private:
  void put(std::string_view text) {
    flushBlanks();
    out_.put(text);
  }
  void endLine() {
    pending_ = 0;
    out_.endLine();
  }
  void flushBlanks() {
    static constexpr char kBlanks[] = "                                                                ";
    constexpr int chunk = static_cast<int>(sizeof kBlanks - 1);
    while (pending_ > 0) {
      const int n = std::min(pending_, chunk);
      out_.put(std::string_view(kBlanks, static_cast<std::size_t>(n)));
      pending_ -= n;
    }
  }

  // Formats one item with its edit descriptor into field_.
  void editItem(const EditDescriptor& in, const FormatItem& item) {
    Field& f = field_;
    const int minDigits = in.hasDigits ? in.digits : -1;
    switch (in.edit) {
      case Edit::I:
        if (const auto* v = std::get_if<std::int64_t>(&item)) return editInteger(f, in.width, minDigits, *v);
        break;
      case Edit::F:
        if (const auto* v = std::get_if<double>(&item)) {
          // A negative scale factor larger than d would round left of the
          // decimal point; no report format asks for it.
          if (in.digits + scale_ < 0) fail("negative scale factor beyond the digits of an F field");
          return editFixed(f, in.width, in.digits, scale_, *v);
        }
        break;
      case Edit::E:
      case Edit::D:
        if (const auto* v = std::get_if<double>(&item)) {
          return editExponent(f, in.width, in.digits, in.expDigits, scale_, in.edit == Edit::E ? 'E' : 'D', *v);
        }
        break;
      case Edit::G:
        if (const auto* v = std::get_if<double>(&item)) {
          return editGeneral(f, in.width, in.digits, in.expDigits, scale_, *v);
        }
        if (const auto* v = std::get_if<std::int64_t>(&item)) return editInteger(f, in.width, -1, *v);
        if (const auto* v = std::get_if<bool>(&item)) return editLogical(f, in.width, *v);
        if (const auto* v = std::get_if<std::string_view>(&item)) return editText(f, in.width, *v);
        break;
      case Edit::L:
        if (const auto* v = std::get_if<bool>(&item)) return editLogical(f, in.width, *v);
        break;
      case Edit::A:
        if (const auto* v = std::get_if<std::string_view>(&item)) return editText(f, in.width, *v);
        break;
    }
    fail("item " + std::to_string(next_ + 1) + " is " + itemKind(item) + ", which edit descriptor " +
         editName(in.edit) + " cannot write");
  }

  TextFile& out_;
  std::string_view notation_;
  std::span<const FormatItem> items_;
  std::size_t next_ = 0;  // next item
  int scale_ = 0;         // the scale factor starts at 0 in every write
  int pending_ = 0;       // blanks made by X, written when something follows
  bool reversionHasData_ = true;
  Field field_;
};

}  // namespace

void Format::write(TextFile& out, std::span<const FormatItem> items) const {
  WriteHandler handler(out, layout_.text, items);
  if (!items.empty() && !layout_.hasData) handler.fail("has no edit descriptor for the items of the write");
  handler.setReversionHasData(layout_.reversionHasData);
  playFormat(layout_, handler);
  // A format whose notation ends the line open leaves it open even when the
  // items ran out before its end.
  handler.finish(layout_.leavesLineOpen);
}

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
