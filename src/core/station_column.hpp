#pragma once
// Limits of the data model and the per-station column that every subsystem
// indexes by station number.
#include <cassert>
#include <cstddef>
#include <vector>

namespace quendo {

// ---- Limits of the data model -------------------------------------------
constexpr int kMaxIncrements = 409;        // station tables of N + 7 <= 416 entries
constexpr int kMaxSpecifiedPoints = 20;
constexpr int kMaxWallSections = 20;
constexpr int kMaxCrossSections = 20;
constexpr int kMaxBarsPerSection = 100;
constexpr int kMaxUserEISets = 20;
constexpr int kMaxUserEIPoints = 100;
constexpr int kMaxTableARows = 52;
constexpr int kMaxTableBRows = 20;
constexpr int kMaxTieBacks = 20;
constexpr int kMaxCurves = 200;
constexpr int kMaxCurvePoints = 34;
constexpr int kMaxIterations = 999;        // the results print the iteration count in three digits
constexpr int kWorkArrayCount = 17;
constexpr int kWorkArrayLimit = 2000;

// A per-station column indexed by the station number j itself, for stations
// -3 to N + 3 (N + 7 entries; j = -3 is table position 1 of the classic
// numbering k = j + 4). The three spare stations beyond each end carry the
// zero entries that make the end equations reduce to free-end conditions.
template <class T>
class StationColumn {
 public:
  void reset(int n) { values_.assign(static_cast<std::size_t>(n) + 7, T{}); }
  T& operator[](int station) {
    assert(station >= -3 && station + 3 < entries() && "station outside the column");
    return values_[static_cast<std::size_t>(station + 3)];
  }
  const T& operator[](int station) const {
    assert(station >= -3 && station + 3 < entries() && "station outside the column");
    return values_[static_cast<std::size_t>(station + 3)];
  }
  int entries() const { return static_cast<int>(values_.size()); }
  void fill(T value) { values_.assign(values_.size(), value); }

 private:
  std::vector<T> values_;
};

}  // namespace quendo
