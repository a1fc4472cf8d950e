// Placeholder until this group is built.
#include "report/linebuilder.hpp"

namespace quendo {

void PUTBLK(TextFile&, int) {}
void PUTINT(TextFile&, int, long long) {}
void PUTNUM(TextFile&, int, int, double) {}
void PUTA1(TextFile&, std::string_view) {}
void PUTA2(TextFile&, std::string_view) {}
void PUTA3(TextFile&, std::string_view) {}
void PUTEND(TextFile& out) { out.endLine(); }
}  // namespace quendo
