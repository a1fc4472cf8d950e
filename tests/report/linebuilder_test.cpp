// Unit labels and the report line builder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "report/format.hpp"
#include "report/linebuilder.hpp"
#include "core/units.hpp"

namespace quendo {
namespace {

std::string putnum(int width, int digits, double value) {
  TextFile out;
  out.openInMemory();
  putNumber(out, width, digits, value);
  EXPECT_TRUE(out.lineOpen());
  endReportLine(out);
  std::string text = out.contents();
  return text.substr(0, text.size() - 2);  // without endReportLine's blank and line end
}

TEST(Putnum, ChoosesFixedOrExponentFormFromTheMagnitude) {
  struct Case {
    int width, digits;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {13, 5, 0.0, "      0.00000"},
      {13, 5, 1.0e-51, "      0.00000"},
      {13, 5, -1.0e-51, "      0.00000"},  // printed as the value 0.0, no sign
      {13, 5, 0.01, "  1.00000E-02"},
      {13, 5, 0.0100001, "    0.0100001"},
      {13, 5, 0.05, "    0.0500000"},
      {13, 5, 0.1, "    0.1000000"},
      {13, 5, 0.5, "      0.50000"},
      {13, 5, 1.0, "      1.00000"},
      {13, 5, 12345.67, "      12345.7"},
      {13, 5, 99999.4, "      99999.4"},
      {13, 5, 100000.0, "  1.00000E+05"},
      {13, 5, -3.2, "     -3.20000"},
      {14, 5, -123456.0, "  -1.23456E+05"},
      {14, 5, 2.0e-7, "   2.00000E-07"},
      // 10^(1-b) compared in single precision: 0.100000001 lies between the
      // double 0.1 and the float 0.1f, so it still takes the exponent form.
      {13, 2, 0.100000001, "     1.00E-01"},
      {13, 2, 0.11, "         0.11"},
      {5, 5, -12345.6, "*****"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(putnum(c.width, c.digits, c.value), c.expected) << c.value;
  }
}

TEST(Putnum, NonFiniteValuesAndBadArgumentsDoNotCrash) {
  EXPECT_EQ(putnum(13, 5, std::numeric_limits<double>::quiet_NaN()), "          NaN");
  EXPECT_EQ(putnum(13, 5, -std::numeric_limits<double>::infinity()), "    -Infinity");
  TextFile out;
  out.openInMemory();
  EXPECT_THROW(putNumber(out, 0, 5, 1.0), std::logic_error);
  EXPECT_THROW(putNumber(out, 13, 0, 1.0), std::logic_error);
  EXPECT_THROW(putInteger(out, 100, 1), std::logic_error);
}

TEST(LineBuilder, BuildsOneLineAcrossWritersAndFormats) {
  TextFile out;
  out.openInMemory();
  static const Format kLabel{"(5X,' NUMBER BARS       : ',\\)"};
  putBlanks(out, 0);
  putBlanks(out, -3);
  putBlanks(out, 5);
  putInteger(out, 5, 12);
  putInteger(out, 3, -1234);
  putText1(out, "/X");
  putText2(out, "FT      ");
  putText3(out, "IN");
  endReportLine(out);
  kLabel(out);
  putInteger(out, 13, 8);
  endReportLine(out);
  endReportLine(out);
  EXPECT_EQ(out.contents(),
            "        12***/FT IN \n"
            "      NUMBER BARS       :             8 \n"
            " \n");
}

// The wall-depth labels fill an A3 and an A2 field alike, and a unit weight
// reads as force per length cubed, in both unit systems.
TEST(Setunits, DepthLabelsLineUpInTheirFields) {
  static const Format kDepths{"(A3,'|',A2,'|',A3,A1,A2,A2,A1)"};
  const struct {
    UnitSystem system;
    const char* printed;
  } cases[] = {{UnitSystem::English, " FT|FT|LBS/IN**3\n"}, {UnitSystem::SI, "  M| M| KN/ M**3\n"}};
  for (const auto& c : cases) {
    UnitLabels labels;
    setUnitLabels(labels, c.system);
    TextFile out;
    out.openInMemory();
    kDepths(out, labels.FEET3, labels.FEET2, labels.FORCE3, labels.SLASH, labels.LEN2, labels.POWER, labels.CUBE);
    EXPECT_EQ(out.contents(), c.printed);
  }
}

}  // namespace
}  // namespace quendo
