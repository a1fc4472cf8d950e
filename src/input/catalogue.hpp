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

// The five values the host writes for one reinforcing bar or strand: the
// echo shows the second to fifth as diameter, area and the two coordinates.
using BarRecord = std::array<double, 5>;

// The 18 values E1..E18 of an elastic entry at one end (top or bottom).
// Values the system uses are named; the others are kept as read.
struct ElasticValues {
  std::array<double, 18> E{};  // E[k - 1] holds Ek

  double value(int k) const { return E[static_cast<std::size_t>(k - 1)]; }
};

// Numbers k of the named values Ek.
enum ElasticValue : int {
  kDiameterValue = 1,       // equivalent or external diameter
  kInnerDiameterValue = 2,  // internal diameter of a pipe
  kWidthValue = 3,
  kDepthValue = 4,
  kInnerWidthValue = 5,
  kInnerDepthValue = 6,
  kFlangeValue = 7,         // flange thickness
  kWebValue = 8,            // web thickness
  kInertiaValue = 12,       // moment of inertia
  kModulusValue = 17,       // modulus of elasticity
};

struct ElasticEntry {
  // The bottom is a copy of the top unless the entry is tapered (flag > 0).
  ElasticValues top, bottom;
  int tapered = 0;
  int aiscFamily = 0;          // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  double pipeThickness = 0.0;  // wall thickness of an AISC pipe
  int diameterLabel = 0;       // 0: E1 is an equivalent diameter, else external
  std::string shapeName;       // AISC or sheet-pile section name, 80 characters

  double E(int k) const { return top.value(k); }
  double bottomE(int k) const { return bottom.value(k); }
};

// A nonlinear entry (records 3 to 16 of a cross section). Each field notes
// the host's number for it (C1..C40 reals, N1..N36 integers); numbers not
// listed are read and not used.
struct NonlinearEntry {
  int type = 0;                      // N1: 1..10
  double equivalentDiameter = 0.0;   // record 3, first value
  double displayInertia = 0.0;       // record 3, fourth value: I shown for a user-defined EI
  double equivalentModulus = 0.0;    // record 3, last value

  // Concrete and outer shape.
  double externalWidth = 0.0;        // C1
  double externalDepth = 0.0;        // C2
  double diameter = 0.0;             // C3: external or concrete diameter
  double voidDiameter = 0.0;         // C4
  double cornerChamfer = 0.0;        // C5
  double concreteStrength = 0.0;     // C12: f'c

  // Steel: the pile itself (types 7 to 9) or the section embedded in a shaft (type 3).
  double webThickness = 0.0;         // C6
  double flangeThickness = 0.0;      // C7
  double pipeDiameter = 0.0;         // C10
  double pipeThickness = 0.0;        // C11
  double steelModulus = 0.0;         // C15
  double steelYield = 0.0;           // C16
  int embeddedSteel = 0;             // N2: 0 none, 1 pipe, 2 I or H, 3 AISC
  int hShape = 0;                    // N3: 0 I, 1 H
  int aiscFamily = 0;                // N4: above 11 a pipe shape
  std::string steelName;             // record 6: AISC name, 80 characters
  int aiscDiameterHidden = 0;        // N30: not 0 hides the equivalent diameter of an AISC pile

  // Casing of a round shaft.
  double casingDiameter = 0.0;       // C8
  double casingThickness = 0.0;      // C9
  double casingModulus = 0.0;        // C13
  double casingYield = 0.0;          // C14

  // Longitudinal reinforcement.
  int rebarLayout = 0;               // N7: 0 circular, 1 rectangular, 2 manual
  int rebarCount = 0;                // N10
  double rebarArea = 0.0;            // C17
  double rebarDiameter = 0.0;        // C18
  double rebarCover = 0.0;           // C19
  double rebarModulus = 0.0;         // C20
  double rebarYield = 0.0;           // C21
  std::vector<BarRecord> bars;       // record 9, N10 records

  // Confinement by transverse reinforcement.
  int confined = 0;                  // N11: greater than 0 confined
  int transverseKind = 0;            // N12: 0 spiral, 1 hoop
  int transverseBars = 0;            // N15
  int legsY = 0;                     // N16
  int legsZ = 0;                     // N17
  double transverseArea = 0.0;       // C22
  double transverseDiameter = 0.0;   // C23
  double transverseSpacing = 0.0;   // C24
  double transverseYield = 0.0;      // C25

  // Prestressing strands.
  int strandLayout = 0;              // N20: 0 circular, 1 square, 2 manual
  int strandCount = 0;               // N22
  double strandDiameter = 0.0;       // C26
  double strandArea = 0.0;           // C27
  double strandCover = 0.0;          // C28
  double strandStrength = 0.0;       // C29
  double prestressForce = 0.0;       // C30
  std::vector<BarRecord> strands;    // record 11, N22 records

  // Strain hardening of the steel.
  int strainHardening = 0;           // N33: greater than 0 on
  double hardeningStrain = 0.0;      // C34: ESH
  double ultimateStrain = 0.0;       // C35: ESU
  double ultimateToYield = 0.0;      // C36: FU/FY

  // User-defined EI (type 10).
  int inertiaDisplaySwitch = 0;      // N28: 0 shows the record-3 inertia
  int eiSetIndex = 0;                // N29: the user EI set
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
