#pragma once
// Numbers as the report prints them, for hosts that show a value next to the
// report (a summary, a table) and want it to read exactly the same.
#include <string>
#include <string_view>

#include "quendo/export.h"

namespace quendo {

// The record the report's format interpreter writes for `value` under
// `format`, a parenthesised format such as "(1P,E10.3)" or "(F8.2)", without
// the line end: the field as printed, leading blanks included. A format the
// interpreter does not accept, or one that cannot write a real number,
// throws std::invalid_argument.
QUENDO_API std::string formatNumber(double value, std::string_view format);

}  // namespace quendo
