// The public face of the format interpreter: one number under one format.
#include <stdexcept>
#include <string>

#include "core/textfile.hpp"
#include "quendo/format.hpp"
#include "report/format.hpp"

namespace quendo {

std::string formatNumber(double value, std::string_view format) {
  // Format keeps a view of its notation; the copy outlives it here.
  const std::string notation(format);
  try {
    const Format f = Format::fromText(notation);
    TextFile text;
    text.openInMemory();
    f(text, value);
    text.close();
    std::string s = text.contents();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  } catch (const std::logic_error& e) {
    throw std::invalid_argument("format " + notation + ": " + e.what());
  }
}

}  // namespace quendo
