#pragma once
// The format interpreter of the report: a Format holds a checked notation
// (report/format_notation.hpp) and writes typed items with it onto a
// TextFile, editing each field with report/field_edit.hpp. Every report line
// of the system goes through this one interpreter.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/textfile.hpp"
#include "report/format_notation.hpp"

namespace quendo {

// One value of a formatted write.
using FormatItem = std::variant<std::int64_t, double, std::string_view, bool>;

template <class T>
FormatItem toFormatItem(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return FormatItem(value);
  } else if constexpr (std::is_integral_v<T>) {
    return FormatItem(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatItem(static_cast<double>(value));
  } else {
    return FormatItem(std::string_view(value));
  }
}

class Format {
 public:
  // A notation written in the code, including its outer parentheses. It is
  // checked while the library is built: a malformed notation does not
  // compile, and nothing is parsed while the library loads.
  template <std::size_t N>
  consteval Format(const char (&notation)[N]) : layout_(checkNotation(std::string_view(notation, N - 1))) {}

  // A notation assembled at run time; its text must outlive the Format. A
  // malformed notation throws FormatError (a std::logic_error).
  static Format fromText(std::string_view notation) { return Format(checkNotation(notation)); }

  // Writes the items with this format. Continues a line left open by the
  // previous write (trailing backslash); otherwise starts a new line. An item
  // of a kind its edit descriptor cannot write is a fault of the calling code
  // and throws FormatError.
  void write(TextFile& out, std::span<const FormatItem> items) const;

  template <class... Args>
  void operator()(TextFile& out, const Args&... args) const {
    if constexpr (sizeof...(Args) == 0) {
      write(out, {});
    } else {
      const FormatItem items[] = {toFormatItem(args)...};
      write(out, items);
    }
  }

  std::string_view notation() const { return layout_.text; }

 private:
  explicit constexpr Format(const FormatLayout& layout) : layout_(layout) {}

  FormatLayout layout_;
};

// Free-format (list-directed) record of the plot-data file: every item is
// preceded by one blank; integers as integers, reals in the shortest form that
// reads back to the same value, texts as they are; then the line ends.
void writeListRecord(TextFile& out, std::span<const FormatItem> items);

template <class... Args>
void writeList(TextFile& out, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    writeListRecord(out, {});
  } else {
    const FormatItem items[] = {toFormatItem(args)...};
    writeListRecord(out, items);
  }
}

}  // namespace quendo
