// Behaviour of the format interpreter beyond the gfortran comparison: faults of
// the calling code, the open line between writes, and the free-format records
// of the plot-data file.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "report/format.hpp"

namespace quendo {
namespace {

TEST(Format, MalformedNotationsAreRejectedWhenParsed) {
  const char* cases[] = {
      "I5",             // no parentheses
      "(I5",            // unbalanced
      "(I5))",          // text after the end
      "(Q5)",           // unknown descriptor
      "(F10)",          // real without digits
      "(E)",            // no width
      "(A.3)",          // A takes no digits
      "('open)",        // unterminated literal
      "(5H abc)",       // Hollerith past the end
      "(-2X)",          // sign on something other than P
      "(0I5)",          // zero repeat
      "(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(1(I2))))))))))))))))",  // nesting beyond the stack
  };
  for (const char* notation : cases) {
    EXPECT_THROW(Format::fromText(notation), std::logic_error) << notation;
  }
}

// The layout of a notation written in the code is worked out by the compiler.
constexpr FormatLayout kGrouped = checkNotation("(I3,2(1X,F5.1))");
static_assert(kGrouped.reversion > kGrouped.body && kGrouped.hasData && kGrouped.reversionHasData);
static_assert(checkNotation("(5X,'A',\\)").leavesLineOpen);
static_assert(!checkNotation("('HEADING')").hasData);
static_assert(!checkNotation("(I3,2('-'))").reversionHasData);

// A short notation is written from the items its check kept, a long one is
// read again at each write; both must write alike. Empty literals in front
// make a notation long without changing what it writes.
TEST(Format, ShortAndLongNotationsWriteAlike) {
  const std::string longFront = "('','','','','','','','','','','','','','','','','',";
  struct Case {
    std::string body;  // the notation without its opening parenthesis
    std::string expected;
  };
  const Case cases[] = {
      {"I3,2(1X,F5.1))", "  1   2.0   3.0\n   4.0   5.0\n   6.0\n"},
      {"1P,E10.3,'|',2(I2,:,'-'))", " 1.500E+00| 2- 3-\n 4- 5-\n 6\n"},
      {"2X,'A''B',3X,/,I1)", "  A'B\n1\n  A'B\n2\n"},
  };
  for (const Case& c : cases) {
    const std::string shortNotation = "(" + c.body;
    const std::string longNotation = longFront + c.body;
    ASSERT_TRUE(checkNotation(shortNotation).stored) << shortNotation;
    ASSERT_FALSE(checkNotation(longNotation).stored) << longNotation;
    for (const std::string* notation : {&shortNotation, &longNotation}) {
      TextFile out;
      out.openInMemory();
      const Format f = Format::fromText(*notation);
      if (c.body.rfind("I3", 0) == 0) f(out, 1, 2.0, 3.0, 4.0, 5.0, 6.0);
      if (c.body.rfind("1P", 0) == 0) f(out, 1.5, 2, 3, 4, 5, 6);
      if (c.body.rfind("2X", 0) == 0) f(out, 1, 2);
      EXPECT_EQ(out.contents(), c.expected) << *notation;
    }
  }
}

TEST(Format, ItemOfTheWrongKindIsAProgrammingError) {
  TextFile out;
  out.openInMemory();
  const Format integer{"(I5)"}, real{"(F8.2)"}, text{"(A4)"}, logical{"(L2)"};
  EXPECT_THROW(integer(out, "abc"), std::logic_error);
  EXPECT_THROW(integer(out, 1.5), std::logic_error);
  EXPECT_THROW(real(out, 3), std::logic_error);
  EXPECT_THROW(text(out, 7), std::logic_error);
  EXPECT_THROW(logical(out, 1), std::logic_error);
  try {
    integer(out, "abc");
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("(I5)"), std::string::npos) << e.what();
  }
}

TEST(Format, TextWithoutAFieldWidthIsWrittenWhole) {
  TextFile out;
  out.openInMemory();
  const std::string title(3000, 'T');
  static const Format kTitle{"(1X,A)"};
  kTitle(out, title);
  EXPECT_EQ(out.contents(), " " + title + "\n");
}

TEST(Format, NegativeScaleFactorBeyondTheDigitsOfAnFFieldIsRefused) {
  TextFile out;
  out.openInMemory();
  const Format f{"(-3P,F8.1)"};
  EXPECT_THROW(f(out, 1234.5), std::logic_error);
}

TEST(Format, ItemsThatNoDescriptorCanTakeDoNotLoopForever) {
  TextFile out;
  out.openInMemory();
  const Format literalsOnly{"('HEADING')"};
  EXPECT_THROW(literalsOnly(out, 1), std::logic_error);
  // Reversion would land on a group without data descriptors.
  const Format emptyReversion{"(I3,2('-'))"};
  EXPECT_THROW(emptyReversion(out, 1, 2), std::logic_error);
  // Without items both write their text.
  out.openInMemory();
  literalsOnly(out);
  emptyReversion(out);
  EXPECT_EQ(out.contents(), "HEADING\n\n");
}

TEST(Format, OpenLineIsContinuedByTheNextWriteAndEndedByAClosedOne) {
  TextFile out;
  out.openInMemory();
  static const Format kLabel{"(5X,' AREA : ',\\)"};
  static const Format kValue{"(F8.3,\\)"};
  static const Format kUnit{"(' ',A2,A2,A1)"};
  kLabel(out);
  EXPECT_TRUE(out.lineOpen());
  kValue(out, 2.5);
  kUnit(out, "IN", "**", "2");
  EXPECT_FALSE(out.lineOpen());
  kUnit(out, "M ", "**", "2");
  EXPECT_EQ(out.contents(), "      AREA :    2.500 IN**2\n M **2\n");
}

TEST(Format, NotationIsKeptAsWritten) {
  const Format f{"(1P,E10.3)"};
  EXPECT_EQ(f.notation(), "(1P,E10.3)");
}

TEST(ListRecord, ItemsArePrecededByOneBlankAndRealsReadBackExactly) {
  TextFile out;
  out.openInMemory();
  writeList(out, 3, 2.5, 0.1 + 0.2, 1e20, -0.0, "LABEL", true);
  writeList(out);
  static const Format kOpen{"('PRE',\\)"};
  kOpen(out);
  writeList(out, 7);
  EXPECT_EQ(out.contents(), " 3 2.5 0.30000000000000004 1e+20 -0 LABEL T\n\nPRE 7\n");
}

}  // namespace
}  // namespace quendo
