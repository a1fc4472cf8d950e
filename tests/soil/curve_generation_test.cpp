// Curve generation through the curve file: curve depths and their layers,
// the first curve of a wall against a table built by hand, the folding into
// one two-sided curve at the nearest station, user curves ahead of the
// generated ones, the storage limit and the files that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.hpp"
#include "core/run_context.hpp"
#include "core/units.hpp"
#include "soil/curve_frame.hpp"
#include "soil/curve_generation.hpp"
#include "soil/profiles.hpp"
#include "report/format.hpp"
#include "soil/sand.hpp"
#include "soil/soft_clay.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

using test::readFile;
using test::TempDir;

// The value as the curve file carries it: four significant digits.
double fourDigits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", v);
  return std::strtod(text, nullptr);
}

SoilLayer layer(int code, double bottom, double thickness, SoilValues top, SoilValues base) {
  SoilLayer l;
  l.type = *soilTypeOfCode(code);  // the deck's code
  l.bottom = bottom;
  l.thickness = thickness;
  l.top = top;
  l.base = base;
  return l;
}

// A problem ready for curve generation: geometry, soil and in-memory report
// and plot files.
struct Problem {
  RunContext ctx;
  TempDir dir;

  void setUp(int unitSystem, int n, double h, WallRecord wall) {
    ctx.input.openText("wall.dat", "");
    ctx.report.openInMemory();
    ctx.plot.openInMemory();
    ctx.control.unitCode = unitSystem;
    setUnitLabels(ctx.units, ctx.control.unitSystem());
    ctx.geo.N = n;
    ctx.geo.h = h;
    ctx.geo.xexc = wall.xexc;
    ctx.soil.wall = wall;
    ctx.soil.loading = 1;
  }
  std::filesystem::path curveFile() const { return dir / "curves.pyc"; }
  void generate() { placeGeneratedCurves(ctx, curveFile()); }
  const PyCurve& curve(int c) const { return ctx.curves.curves[static_cast<std::size_t>(c - 1)]; }
};

// Soldier piles 0.6 m wide at 1.5 m in soft clay, SI units; water table 2 m
// below the top, excavation 4 m, wall 10 m.
void softClayWall(Problem& p) {
  WallRecord wall;
  wall.xexc = 4.0;
  wall.wa = 1.5;
  wall.wp = 0.6;
  wall.wt = 2.0;
  wall.wte = 4.0;
  wall.epmod = 1.0;
  p.setUp(2, 50, 0.2, wall);
  p.ctx.soil.layers = {layer(1, 15.0, 15.0, {17.0, 25.0, 0.0, 0.01, 0.0, 0.0}, {17.5, 40.0, 0.0, 0.007, 0.0, 0.0})};
}

// A continuous sheet-pile wall in dry sand, English units: excavation 15 ft,
// wall 40 ft, with an active pressure of 5 lb/in along the whole wall.
void sandWall(Problem& p) {
  WallRecord wall;
  wall.xexc = 180.0;
  wall.wa = 12.0;
  wall.wp = 12.0;
  wall.wt = 1000.0;
  wall.wte = 1000.0;
  wall.epmod = 1.0;
  p.setUp(1, 40, 12.0, wall);
  const SoilValues sand{0.0694, 0.0, 32.0, 0.0, 90.0, 0.0};
  p.ctx.soil.layers = {layer(4, 600.0, 600.0, sand, sand)};
  p.ctx.work.arrays[ZD] = {0.0, 600.0};
  p.ctx.work.arrays[TOT] = {5.0 * 12.0, 5.0 * 12.0};
  p.ctx.pressureRows = 2;
}

TEST(CurveLayout, FiveDepthsPerLayerAssignedInOrder) {
  const double delta = double(0.01f);
  std::vector<PyLayer> layers = {{SoilType::SoftClay, 0.0, 2.0, 0.0}, {SoilType::Sand, 2.0, 6.0, 10.0}};
  CurveLayout l = layoutCurves(layers, UnitSystem::SI);
  ASSERT_EQ(l.curves, 10);
  const double expected[] = {delta, 0.5, 1.0, 1.5, 2.0 - delta, 2.0 + delta, 3.0, 4.0, 5.0, 6.0 - delta};
  for (int k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(l.depth[k], expected[k - 1]) << k;
  EXPECT_EQ(l.first[1], 1);
  EXPECT_EQ(l.last[1], 5);
  EXPECT_EQ(l.first[2], 6);
  EXPECT_EQ(l.last[2], 10);

  // A layer 0.02 m thick: its first and last depths coincide at
  // mid-thickness, and all five curves are still made.
  layers = {{SoilType::SoftClay, 0.0, 0.02, 0.0}, {SoilType::SoftClay, 0.02, 1.0, 0.0}};
  l = layoutCurves(layers, UnitSystem::SI);
  EXPECT_NEAR(l.depth[1], l.depth[5], 1e-9);
  EXPECT_EQ(l.first[1], 1);
  EXPECT_EQ(l.last[1], 5);
  EXPECT_EQ(l.first[2], 6);

  // English units: 0.1 in inside the layer.
  l = layoutCurves({{SoilType::Sand, 0.0, 100.0, 50.0}}, UnitSystem::English);
  EXPECT_DOUBLE_EQ(l.depth[1], double(0.1f));
  EXPECT_DOUBLE_EQ(l.depth[5], 100.0 - double(0.1f));
}

TEST(CurveGeneration, SoftClayFirstCurveMatchesTheHandTable) {
  Problem p;
  softClayWall(p);
  p.generate();
  ASSERT_EQ(p.ctx.curves.count, 5);

  // Profile values at x = 0.01 m in a layer cut at 6.4 m (two increments below
  // the tip), strength from 25 at the excavation toward 40 at the layer bottom 11 m lower.
  const double x = double(0.01f), X = 4.0 + x;
  const double c = 25.0 + (40.0 - 25.0) * x / 11.0;
  const double e50 = 0.01 + (0.007 - 0.01) * x / 11.0;
  const double g = 17.0 - double(9.81f);  // below the water table
  const double b = 0.6, h = 0.2;
  const double group = double(0.5292f) * std::pow(1.5 / 0.6, double(0.5659f));
  const double fractions[17] = {0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15,
                                0.225, 0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2};
  const auto side = [&](double z) {
    const double pu = (3.0 + g * z / c + 0.5 * z / b) * c * b;
    const double y50 = 2.5 * e50 * b;
    HalfCurve hc;
    for (int i = 0; i < 17; ++i) {
      hc.y[i] = 8.0 * y50 * fractions[i];
      hc.p[i] = (hc.y[i] <= 8.0 * y50 ? 0.5 * pu * std::pow(hc.y[i] / y50, double(1.0f / 3.0f)) : pu) * group;
    }
    return hc;
  };
  const HalfCurve excavation = side(x);
  const HalfCurve backfill = side(X);  // the backfill side measures depth from the wall top
  const PyCurve& first = p.curve(1);
  EXPECT_EQ(first.first, 20);  // nearest station to 4.01 m
  EXPECT_EQ(first.last, 20);
  EXPECT_EQ(first.contd, 1);
  ASSERT_EQ(first.n, 33);
  // The cohesion term exceeds the (absent) active pressure: no offset, the
  // curve passes through the origin.
  EXPECT_EQ(first.y[16], 0.0);
  EXPECT_EQ(first.p[16], 0.0);
  for (int i = 2; i <= 17; ++i) {
    const auto k = static_cast<std::size_t>(i + 15);
    EXPECT_EQ(first.y[k], fourDigits(excavation.y[i - 1])) << "excavation point " << i;
    EXPECT_DOUBLE_EQ(first.p[k], -fourDigits(excavation.p[i - 1]) * h) << "excavation point " << i;
  }
  for (int i = 1; i <= 17; ++i) {
    const auto k = static_cast<std::size_t>(17 - i);
    EXPECT_EQ(first.y[k], -fourDigits(backfill.y[i - 1])) << "backfill point " << i;
    EXPECT_DOUBLE_EQ(first.p[k], fourDigits(backfill.p[i - 1]) * h) << "backfill point " << i;
  }
}

TEST(CurveGeneration, SandFirstCurveWithOffsetMatchesTheHandInputs) {
  Problem p;
  sandWall(p);
  p.generate();
  ASSERT_EQ(p.ctx.curves.count, 5);
  const double x = double(0.1f), X = 180.0 + x;
  SandInput in;
  in.d = in.z0 = in.z = x;
  in.b = 12.0;
  in.b0 = 12.0;
  in.phi = frictionAngleAt(p.ctx.soil.profiles, x);
  in.gammaAvg = 0.0694;
  in.k = 90.0;
  in.spacingRatio = 1.0;  // continuous wall
  const HalfCurve excavation = sandCurve(in).points;
  in.side = WallSide::Backfill;
  in.d = in.z0 = in.z = X;
  in.sigmaV = 0.0694 * X;
  const HalfCurve backfill = sandCurve(in).points;
  const double pa = 5.0;  // the active pressure on the wall at its full width
  const PyCurve& first = p.curve(1);
  EXPECT_EQ(first.first, 15);
  EXPECT_DOUBLE_EQ(first.p[16], fourDigits(pa) * 12.0);  // the common origin carries pa
  for (int i = 2; i <= 17; ++i) {
    const auto k = static_cast<std::size_t>(i + 15);
    EXPECT_EQ(first.y[k], fourDigits(excavation.y[i - 1])) << i;
    EXPECT_DOUBLE_EQ(first.p[k], -fourDigits(excavation.p[i - 1] - pa) * 12.0) << i;
  }
  for (int i = 1; i <= 17; ++i) {
    const auto k = static_cast<std::size_t>(17 - i);
    EXPECT_EQ(first.y[k], -fourDigits(backfill.y[i - 1])) << i;
    EXPECT_DOUBLE_EQ(first.p[k], fourDigits(backfill.p[i - 1] + pa) * 12.0) << i;
  }
}

TEST(CurveGeneration, LayeringCarriesTheSandAboveIntoTheClayBelow) {
  // Soldier piles (R = 2.5) in 2 m of dry sand over soft clay, both below
  // the excavation at 4 m.
  Problem p;
  softClayWall(p);
  p.ctx.soil.wall.wt = p.ctx.soil.wall.wte = 20.0;
  const SoilValues sand{19.0, 0.0, 32.0, 0.0, 20000.0, 0.0}, clay{17.0, 30.0, 0.0, 0.01, 0.0, 0.0};
  p.ctx.soil.layers = {layer(4, 6.0, 6.0, sand, sand), layer(1, 15.0, 9.0, clay, clay)};
  p.generate();
  ASSERT_EQ(p.ctx.curves.count, 10);

  // S(1): the trapezoids of the excavation-side ultimate resistances of the
  // sand curves, and the strip from the last curve to the layer bottom.
  const double delta = double(0.01f);
  const double depths[5] = {delta, 0.5, 1.0, 1.5, 2.0 - delta};
  double pu[5], sum = 0.0;
  for (int k = 0; k < 5; ++k) {
    SandInput in;
    in.d = in.z0 = in.z = depths[k];
    in.b = 0.6;
    in.b0 = 0.30479999631643295;
    in.phi = frictionAngleAt(p.ctx.soil.profiles, depths[k]);
    in.gammaAvg = 19.0;
    in.k = 20000.0;
    in.spacingRatio = 2.5;
    pu[k] = sandCurve(in).pu;
    if (k > 0) sum += 0.5 * (pu[k - 1] + pu[k]) * (depths[k] - depths[k - 1]);
  }
  sum += (2.0 - depths[4]) * pu[4];

  // The clay's first curve works at the depth where clay alone would have
  // gathered that resistance.
  const double x = 2.0 + delta;
  const double g = (19.0 * 2.0 + 0.5 * (17.0 + 17.0) * delta) / x;
  const double xeq = softClayEquivalentDepth(sum, 0.6, 30.0, g, true);
  const double z = x - 2.0 + xeq;
  const double np = std::min(3.0 + g * z / 30.0 + 0.5 * z / 0.6, 9.0);
  const double group = double(0.5292f) * std::pow(2.5, double(0.5659f));
  const PyCurve& clayFirst = p.curve(6);
  EXPECT_DOUBLE_EQ(clayFirst.p[32], -fourDigits(np * 30.0 * 0.6 * group) * 0.2);  // point 17: the plateau
  EXPECT_GT(xeq, 0.0);
}

TEST(CurveGeneration, SoftClayLayersLikeStaticLoadingForEveryFlagButZero) {
  // Soft clay over soft clay, soldier piles. A loading flag of 2 draws the
  // cyclic curve but sums and layers like static loading (only 0 is
  // cyclic there): below three y50 the two curves coincide, and the lower
  // layer must then see the same equivalent depth under flags 1 and 2.
  auto run = [](int flag) {
    Problem p;
    softClayWall(p);
    p.ctx.soil.loading = flag;
    const SoilValues upper{17.0, 20.0, 0.0, 0.01, 0.0, 0.0}, lower{18.0, 40.0, 0.0, 0.01, 0.0, 0.0};
    p.ctx.soil.layers = {layer(1, 6.0, 6.0, upper, upper), layer(1, 15.0, 9.0, lower, lower)};
    p.generate();
    return p.curve(6);
  };
  const PyCurve statically = run(1), flagTwo = run(2);
  // Folded points 18 to 22: excavation-side points 2 to 6, y <= 0.32·y50.
  for (int j = 17; j < 22; ++j) {
    EXPECT_EQ(flagTwo.p[static_cast<std::size_t>(j)], statically.p[static_cast<std::size_t>(j)]) << j;
  }
}

TEST(CurveGeneration, SoftClayWarnsOfDeflectionsBelowTheFloor) {
  // A y-factor of 1E-12 takes the first points of every curve below 1E-14.
  Problem p;
  softClayWall(p);
  p.ctx.reduction.rows = {{0.0, 1.0, 1.0e-12}, {20.0, 1.0, 1.0e-12}};
  p.generate();
  const std::string& report = p.ctx.report.contents();
  // The warning carries the secant modulus k0 of the curve.
  const double x = double(0.01f);
  const double c = 25.0 + 15.0 * x / 11.0, e50 = 0.01 - 0.003 * x / 11.0, g = 17.0 - double(9.81f);
  const double pu = (3.0 + g * x / c + 0.5 * x / 0.6) * c * 0.6, y50 = 2.5 * e50 * 0.6;
  const double k0 = 0.5 * pu * std::pow(y50 / double(1.0e-14f), double(2.0f / 3.0f)) / y50;
  TextFile expected;
  expected.openInMemory();
  static const Format kWarning{
      "(/29X,'**** WARNING ****'/5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM'/5X,'USED A SOIL MODULUS OF ',G12.4)"};
  kWarning(expected, k0);
  EXPECT_NE(report.find(expected.contents()), std::string::npos) << expected.contents();
  EXPECT_GT(test::countOccurrences(report, "DEFLECTION IS LESS THAN 1.0E-14."), 10);
}

TEST(CurveGeneration, FileAndPlotRecordsOfGeneratedCurves) {
  Problem p;
  sandWall(p);
  p.generate();
  const std::string file = readFile(p.curveFile());
  EXPECT_EQ(file.substr(0, 3), " 5\n");
  EXPECT_EQ(test::countOccurrences(file, " 34\n"), 5);
  EXPECT_NE(file.find("\n    1 -5.000E+00  0.000E+00\n"), std::string::npos) << "excavation point 1: -pa";

  // Plot data: U, n; per curve a fixed head with the depth and 33, then 33
  // free records of the folded points before their multiplication by h.
  const std::string& plot = p.ctx.plot.contents();
  EXPECT_EQ(plot.substr(0, 5), " 1 5\n");
  EXPECT_NE(plot.find("\n     180.10    33\n"), std::string::npos);
  EXPECT_EQ(test::countOccurrences(plot, "    33\n"), 5);

  // Every curve sits at the nearest station with the continuation flag set,
  // at 180.1, 261, 342 (28.5 increments: away from zero), 423 and 503.9 in.
  const int stations[] = {15, 22, 29, 35, 42};
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(p.curve(c).first, stations[c - 1]) << c;
    EXPECT_EQ(p.curve(c).contd, 1);
  }
}

TEST(CurveGeneration, UserCurvesTravelAheadOfTheGeneratedOnes) {
  Problem p;
  softClayWall(p);
  FileCurve user;
  user.station = 25;
  user.n = 3;
  user.y = {-0.1, 0.0, 0.1};
  user.p = {50.0, 0.0, -50.0};
  p.ctx.generation.userCurves = {user};
  p.generate();
  ASSERT_EQ(p.ctx.curves.count, 6);
  const std::string file = readFile(p.curveFile());
  EXPECT_EQ(file.substr(0, file.find(" 34\n")), " 6\n 25 3\n 1 50 -0.1\n 2 0 0\n 3 -50 0.1\n 4.009999999776483");
  const PyCurve& u = p.curve(1);
  EXPECT_EQ(u.first, 25);
  EXPECT_EQ(u.contd, 1);
  EXPECT_EQ(u.n, 3);
  EXPECT_DOUBLE_EQ(u.p[0], 50.0 * 0.2);
  EXPECT_EQ(p.curve(2).n, 33);
  // With user curves every head is free-format: the user curve's carries
  // the depth of its station.
  const std::string& plot = p.ctx.plot.contents();
  EXPECT_EQ(plot.substr(0, plot.find(" -0.1")), " 2 6\n 5 3\n");
  EXPECT_NE(plot.find("\n 4.009999999776483 33\n"), std::string::npos);
}

TEST(CurveGeneration, MoreThan200CurvesEndTheProblemWithTheStorageMessage) {
  Problem p;
  softClayWall(p);
  FileCurve user;
  user.station = 25;
  user.n = 2;
  user.y = {0.0, 0.1};
  user.p = {0.0, -5.0};
  p.ctx.generation.userCurves.assign(196, user);  // with 5 generated: 201
  try {
    p.generate();
    FAIL() << "201 curves accepted";
  } catch (const ProblemEnded& ended) {
    EXPECT_NE(ended.reason.find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
  }
  EXPECT_NE(p.ctx.report.contents().find("\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n"), std::string::npos);
  EXPECT_NE(p.ctx.plot.contents().find(" 2 201\n"), std::string::npos);
  EXPECT_EQ(p.ctx.curves.count, 0);  // the curve table is left alone
}

// Generates on the soft clay wall as `change` leaves it and returns the
// message of the input error that refuses it; a generation that goes
// through is a failure of the test.
namespace {
std::string refusalOf(Problem& p, void (*change)(Problem&), const char* what) {
  softClayWall(p);
  change(p);
  try {
    p.generate();
  } catch (const InputError& error) {
    return error.what();
  }
  ADD_FAILURE() << what << " accepted";
  return {};
}
}  // namespace

// The reader refuses the signs it can see; a curve turned round by any other
// way (a negative p-y modification factor, values set by a host) is refused
// where it is generated, before it reaches the curve file.
TEST(CurveGeneration, ACurveWhoseResistanceDoesNotOpposeTheDeflectionIsRefused) {
  struct Case {
    const char* what;
    void (*change)(Problem&);
  };
  const Case cases[] = {
      {"negative p-factor", [](Problem& p) { p.ctx.reduction.rows = {{0.0, -1.0, 1.0}, {20.0, -1.0, 1.0}}; }},
      {"sand with a negative modulus k",
       [](Problem& p) {
         const SoilValues sand{18.0, 0.0, 32.0, 0.0, -20000.0, 0.0};
         p.ctx.soil.layers = {layer(4, 15.0, 15.0, sand, sand)};
       }},
      {"stiff clay with a negative modulus k",
       [](Problem& p) {
         const SoilValues clay{19.0, 100.0, 0.0, 0.005, -135000.0, 0.0};
         p.ctx.soil.layers = {layer(2, 15.0, 15.0, clay, clay)};
       }},
      {"weak rock with RQD 200 %",
       [](Problem& p) {
         const SoilValues rock{22.0, 1000.0, 0.0, 0.0005, 50000.0, 200.0};
         p.ctx.soil.layers = {layer(7, 15.0, 15.0, rock, rock)};
       }},
  };
  for (const Case& c : cases) {
    Problem p;
    const std::string message = refusalOf(p, c.change, c.what);
    EXPECT_NE(message.find("does not oppose the deflection"), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("p-y curve at depth "), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(p.ctx.curves.count, 0) << c.what;
  }
}

TEST(CurveGeneration, InputThatCannotBeGeneratedIsRefusedBeforeAnyCurve) {
  struct Case {
    const char* what;
    void (*change)(Problem&);
    const char* message;
  };
  const Case cases[] = {
      {"no width", [](Problem& p) { p.ctx.soil.wall.wp = 0.0; }, "width for soil resistance WP"},
  };
  for (const Case& c : cases) {
    Problem p;
    const std::string message = refusalOf(p, c.change, c.what);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(readFile(p.curveFile()), "") << c.what;
  }
}

TEST(CurveFile, CannotBeWrittenOrReadBack) {
  Problem p;
  softClayWall(p);
  // The input is not at fault when the file cannot be written.
  EXPECT_THROW(generateSoilCurves(p.ctx, p.dir / "missing" / "curves.pyc"), WriteFailure);
  if (std::filesystem::exists("/dev/full")) {  // every write fails: no space left
    try {
      generateSoilCurves(p.ctx, "/dev/full");
      ADD_FAILURE() << "a curve file on a full device passed for written";
    } catch (const WriteFailure& error) {
      EXPECT_NE(std::string(error.what()).find("'/dev/full' could not be written"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(readBackCurveFile(p.ctx, p.dir / "absent.pyc"), InputError);

  // A file cut short or holding something else than a number.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {" 1\n 4.01 34\n    1  0.000E+00  0.000E+00\n", "curves.pyc"},
      {" 1\n 4.01 17\n", "expected a depth and 34 points"},
      {" 1\n 1E30 34\n", "outside the wall"},
      {" 1\n 4.01 34\n    1  NOT-A-NUMBER  0.0\n", "curves.pyc"},
  };
  for (const Case& c : cases) {
    test::writeFile(p.curveFile(), c.text);
    try {
      readBackCurveFile(p.ctx, p.curveFile());
      ADD_FAILURE() << c.text;
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(CurveFile, NoCurvesLeaveTheTableEmpty) {
  Problem p;
  softClayWall(p);
  p.ctx.curves.count = 3;  // from an earlier problem
  test::writeFile(p.curveFile(), " 0\n");
  readBackCurveFile(p.ctx, p.curveFile());
  EXPECT_EQ(p.ctx.curves.count, 0);
  EXPECT_EQ(p.ctx.report.contents(), "\n                    \n");
  EXPECT_EQ(p.ctx.plot.contents(), " 2 0\n");
}

}  // namespace
}  // namespace quendo
