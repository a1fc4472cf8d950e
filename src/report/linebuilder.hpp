#pragma once
// Writers that build one report line item by item without ending it, and the
// writer that ends it. The real-number writer picks fixed-point or exponent
// form from the magnitude of the value.
#include <string_view>

#include "report/textfile.hpp"

namespace quendo {

void PUTBLK(TextFile& out, int count);
void PUTINT(TextFile& out, int width, long long value);
void PUTNUM(TextFile& out, int width, int digits, double value);
void PUTA1(TextFile& out, std::string_view text);
void PUTA2(TextFile& out, std::string_view text);
void PUTA3(TextFile& out, std::string_view text);
void PUTEND(TextFile& out);

}  // namespace quendo
