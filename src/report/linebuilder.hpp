#pragma once
// Writers that build one report line item by item without ending it, and the
// writer that ends it. The real-number writer picks fixed-point or exponent
// form from the magnitude of the value.
#include <string_view>

#include "core/textfile.hpp"

namespace quendo {

void putBlanks(TextFile& out, int count);
void putInteger(TextFile& out, int width, long long value);
void putNumber(TextFile& out, int width, int digits, double value);
void putText1(TextFile& out, std::string_view text);
void putText2(TextFile& out, std::string_view text);
void putText3(TextFile& out, std::string_view text);
void endReportLine(TextFile& out);

}  // namespace quendo
