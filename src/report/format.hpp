#pragma once
// The format notation of the report: edit descriptors and quoted literals, as
// in (5X,1P,E10.3,A3). A Format is parsed once from its notation and then
// interprets writes of typed items onto a TextFile. Every report line of the
// system goes through this one interpreter.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/textfile.hpp"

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
  // Parses the notation, including its outer parentheses. A malformed
  // notation is a programming error and throws std::logic_error.
  explicit Format(std::string_view notation);
  ~Format();
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;
  Format(const Format&) = delete;
  Format& operator=(const Format&) = delete;

  // Writes the items with this format. Continues a line left open by the
  // previous write (trailing backslash); otherwise starts a new line.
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

  const std::string& notation() const;

 private:
  struct Program;
  std::unique_ptr<Program> program_;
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
