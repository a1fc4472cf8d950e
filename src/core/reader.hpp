#pragma once
// The one reader of the input data file and of the names file. It implements
// list-directed ("free format") reading: each read starts on a new line and
// continues on following lines while items remain; values are separated by
// blanks or a comma; a slash ends the record leaving the remaining items
// unchanged; an empty value between two commas leaves its item unchanged; r*c
// repeats c r times (r* alone gives r null values); leftovers of the last line
// are skipped. Character items take quoted ('..' or "..", doubled quote
// inside) or unquoted values. Fixed-width reads (A70, A255) take the first w
// characters of the next line, blank padded.
//
// Every failure throws InputError with the file name, the line number, the
// record being read and the item that was expected.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/errors.hpp"

namespace quendo {

class RecordReader {
 public:
  RecordReader();
  ~RecordReader();
  RecordReader(RecordReader&&) noexcept;
  RecordReader& operator=(RecordReader&&) noexcept;

  // Files larger than this are not read: an input deck, a names file or
  // the engine's own pressure and curve files are far smaller.
  static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

  // Reads a regular file of at most kMaxReadBytes whole; false when it cannot
  // be opened or read, is not a regular file (a device, a FIFO) or is larger,
  // with the reason in openFailure().
  bool open(const std::string& path);
  const std::string& openFailure() const;
  // Reads from text held in memory (tests); `name` is used in messages.
  void openText(std::string name, std::string text);
  void close();
  bool isOpen() const;
  const std::string& fileName() const;
  // Line number (1-based) of the last line consumed.
  int lineNumber() const;

  // Reads one list-directed record into the items, which may be int,
  // std::int64_t, double or std::string. `what` names the record for messages
  // ("WALL GEOMETRY AND SOLUTION CONTROLS").
  template <class... T>
  void readInto(std::string_view what, T&... items) {
    beginRecord(what);
    (readItem(items), ...);
    endRecord();
  }

  // Same, returning the values; items left null or unread by a slash are 0 / empty.
  template <class... T>
  std::tuple<T...> read(std::string_view what) {
    std::tuple<T...> values{};
    std::apply([&](auto&... v) { readInto(what, v...); }, values);
    return values;
  }

  // Fixed-width character read (format Aw) of the next line: its first
  // `width` characters, padded with blanks to `width`.
  // `rest`, when given, receives what the line holds beyond the width.
  std::string readFixed(std::string_view what, int width, std::string* rest = nullptr);

  // True when no further line can be read.
  bool atEnd();

  // The same reading item by item, for a reader whose record layout is only
  // known at run time (the public deck reader): beginRecord, one readItem per
  // item, endRecord.
  void beginRecord(std::string_view what);
  void endRecord();
  void readItem(int& item);
  void readItem(std::int64_t& item);
  void readItem(double& item);
  void readItem(std::string& item);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quendo
