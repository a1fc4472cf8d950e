// p-y modification factors for closely spaced wall elements: an option flag
// and rows of depth, p-factor and y-factor, read here and applied when the
// curves are generated. Depths are stored as read (inches or metres).
#include "input/structure.hpp"

namespace quendo {

void readModificationFactors(RecordReader& input, int count, ReductionTable& reduction) {
  reduction = ReductionTable{};
  if (count <= 0) return;
  input.readInto("P-Y MODIFICATION FACTOR OPTION", reduction.option);
  for (int i = 0; i < count; ++i) {
    ReductionRow row;
    input.readInto("P-Y MODIFICATION FACTOR ROW", row.depth, row.pFactor, row.yFactor);
    reduction.rows.push_back(row);
  }
}

}  // namespace quendo
