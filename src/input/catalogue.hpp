#pragma once
// The descriptive cross-section catalogue: every value of a cross-section
// entry as the host wrote it. Most of it is only echoed into the report; the
// few values the analysis needs are copied into CrossSectionModel.
#include <array>
#include <string>
#include <vector>

namespace quendo {

// Characters kept of a section name; the echo prints the first 32.
constexpr int kSectionNameLength = 80;

// The five values the host writes for one reinforcing bar or strand.
using BarRecord = std::array<double, 5>;

struct ElasticEntry {
  // E1..E18 at the top and at the bottom, index k - 1 for Ek. The bottom is a
  // copy of the top unless the entry is tapered (flag > 0).
  std::array<double, 18> top{}, bottom{};
  int tapered = 0;
  int aiscFamily = 0;          // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  double pipeThickness = 0.0;  // wall thickness of an AISC pipe
  int diameterLabel = 0;       // 0: E1 is an equivalent diameter, else external
  std::string shapeName;       // AISC or sheet-pile section name, 80 characters

  double E(int k) const { return top[static_cast<std::size_t>(k - 1)]; }
  double bottomE(int k) const { return bottom[static_cast<std::size_t>(k - 1)]; }
};

struct NonlinearEntry {
  std::array<double, 9> record3{};  // [0] equivalent diameter, [3] display I, [8] equivalent modulus
  // C1..C40 and N1..N36 by their own numbers (index 0 unused).
  std::array<double, 41> C{};
  std::array<int, 37> N{};
  std::string steelName;            // AISC name of the steel section, 80 characters
  std::vector<BarRecord> bars;      // N10 records
  std::vector<BarRecord> strands;   // N22 records

  int type() const { return N[1]; }
  double equivalentDiameter() const { return record3[0]; }
  double displayInertia() const { return record3[3]; }
  double equivalentModulus() const { return record3[8]; }
};

struct CrossSectionEntry {
  int shape = 0;          // elastic shape code
  int nonlinearFlag = 0;  // 0 elastic
  std::string name;       // 80 characters, blank padded
  ElasticEntry elastic;
  NonlinearEntry nonlinear;

  bool isElastic() const { return nonlinearFlag == 0; }
};

}  // namespace quendo
