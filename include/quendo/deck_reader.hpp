#pragma once
// The engine's own reader of the input data file, offered to the layers
// above it (the model files), so that a deck is read by one reader only:
// list-directed records (blanks or commas between values, a record running
// on over as many lines as its items need, a slash ending it early, an empty
// value between two commas, r*c repeats) and the fixed-width title line.
//
// Items keep the value they hold when the record leaves them unread (a slash
// or a null value), exactly as the engine's own items do; seed them with the
// value the engine would hold. Every fault throws DeckError carrying the
// engine's message word for word (file, line, record, item, what was
// expected).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "quendo/export.h"

namespace quendo {

class QUENDO_API DeckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QUENDO_API DeckReader {
 public:
  // Reads from text held in memory; `name` is the file name used in messages.
  DeckReader(std::string name, std::string text);
  ~DeckReader();
  DeckReader(DeckReader&&) noexcept;
  DeckReader& operator=(DeckReader&&) noexcept;

  // One list-directed record into the items (int, double or std::string).
  // `what` names the record in messages, as the engine names it.
  template <class... T>
  void read(std::string_view what, T&... items) {
    begin(what);
    (item(items), ...);
    end();
  }

  // The first `width` characters of the next line, blank padded (the title).
  std::string readFixed(std::string_view what, int width);

  // Line number (1-based) of the last line taken.
  int lineNumber() const;
  // True when no further line can be read.
  bool atEnd();
  const std::string& fileName() const;

 private:
  void begin(std::string_view what);
  void item(int& value);
  void item(double& value);
  void item(std::string& value);
  void end();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quendo
