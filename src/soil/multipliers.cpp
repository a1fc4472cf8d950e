/*
 * Finds the depth-dependent p and y multipliers of a p-y curve. The reduction table is read by a
 * depth search with linear interpolation. The p multiplier is that table factor times the spacing
 * group factor, which applies only when the table is empty or uses option 1.
 */
#include "soil/multipliers.hpp"

#include <cmath>
#include <cstddef>

namespace quendo {

double reductionFactor(const ReductionTable& table, double X, double ReductionRow::*column) {
  const auto& rows = table.rows;
  const std::size_t n = rows.size();
  if (n == 0 || X < rows[0].depth) return 1.0;
  std::size_t i = 1;
  while (i < n && rows[i].depth < X) ++i;
  if (i == n) return 1.0;  // below the last row the factors revert to 1
  if (X == rows[n - 1].depth) return rows[i].*column;
  if (X == rows[i].depth) {
    // At a step (two rows at one depth) the lower row applies.
    if (i + 1 < n && rows[i + 1].depth == rows[i].depth) return rows[i + 1].*column;
    return rows[i].*column;
  }
  const ReductionRow& a = rows[i - 1];
  const ReductionRow& b = rows[i];
  // Linear between the rows that bracket X: rows at depth 0 with factor 0.5 and at depth 10 with
  // factor 1.0 give 0.7 at X = 4.
  return a.*column + (b.*column - a.*column) * (X - a.depth) / (b.depth - a.depth);
}

double groupFactor(double ratio, double X, double xexc) {
  if (ratio >= double(1.1f) && ratio < 3.1 && X >= xexc) {
    return double(0.5292f) * std::pow(ratio, double(0.5659f));
  }
  return 1.0;
}

double CurveMultipliers::pMultiplier(double X, double& spacingRatio) const {
  double group = 1.0;
  if (table->rows.empty() || table->option == 1) {
    const double ratio = wa / wp;
    spacingRatio = ratio;
    group = groupFactor(ratio, X, xexc);
  }
  return group * reductionFactor(*table, X, &ReductionRow::pFactor);
}

double CurveMultipliers::yMultiplier(double X) const { return reductionFactor(*table, X, &ReductionRow::yFactor); }

}  // namespace quendo
