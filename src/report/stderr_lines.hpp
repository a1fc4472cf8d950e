#pragma once
// Formatted lines on the standard error stream: warnings that the system
// writes there rather than into the report.
#include <cstdio>

#include "report/format.hpp"

namespace quendo {

template <class... Args>
void writeToStderr(const Format& format, const Args&... args) {
  TextFile text;
  text.openInMemory();
  format(text, args...);
  text.close();
  std::fputs(text.contents().c_str(), stderr);
}

}  // namespace quendo
