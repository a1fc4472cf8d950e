#pragma once
// The text of a formatted message for the run's sink: warnings that the
// system shows to the user rather than writing into the report. The format
// ends its last line; a message carries no final newline, the sink adds it.
#include <string>

#include "report/format.hpp"

namespace quendo {

template <class... Args>
std::string messageText(const Format& format, const Args&... args) {
  TextFile text;
  text.openInMemory();
  format(text, args...);
  text.close();
  std::string lines = text.contents();
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines;
}

}  // namespace quendo
