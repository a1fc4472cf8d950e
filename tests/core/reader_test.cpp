// The list-directed reader against the reading rules of Fortran list-directed
// input. The expected values of the table were taken from gfortran where the
// reader follows it; the live comparison at the end re-checks those rows when
// gfortran is installed. Rows marked `Own` are deliberate departures (values
// gfortran reads silently wrong or refuses for no engineering reason).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/reader.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

constexpr int kUnset = -999;
constexpr int kNoNext = -12345;  // no follow-up record to check

// Reads one record with the item kinds of `sig` (i int, l int64, d double,
// s string), each item starting from a sentinel, and renders the values as
// text: integers in decimal, reals with 17 significant digits, strings in
// brackets.
std::vector<std::string> readAs(RecordReader& in, const std::string& sig) {
  int i[3] = {kUnset, kUnset, kUnset};
  std::int64_t l[1] = {kUnset};
  double d[3] = {kUnset, kUnset, kUnset};
  std::string s[3] = {"UNSET", "UNSET", "UNSET"};
  const char* what = "TEST RECORD";
  if (sig == "iii") in.readInto(what, i[0], i[1], i[2]);
  else if (sig == "ddd") in.readInto(what, d[0], d[1], d[2]);
  else if (sig == "ss") in.readInto(what, s[0], s[1]);
  else if (sig == "id") in.readInto(what, i[0], d[0]);
  else if (sig == "di") in.readInto(what, d[0], i[0]);
  else if (sig == "ids") in.readInto(what, i[0], d[0], s[0]);
  else if (sig == "l") in.readInto(what, l[0]);
  else ADD_FAILURE() << "no signature " << sig;

  std::vector<std::string> out;
  int ni = 0, nd = 0, ns = 0;
  for (char k : sig) {
    char buf[64];
    switch (k) {
      case 'i': out.push_back(std::to_string(i[ni++])); break;
      case 'l': out.push_back(std::to_string(l[0])); break;
      case 'd':
        std::snprintf(buf, sizeof buf, "%.16e", d[nd++]);
        out.push_back(buf);
        break;
      case 's': out.push_back("[" + s[ns++] + "]"); break;
    }
  }
  return out;
}

std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Expected reals are written in any form and compared as rendered doubles.
std::vector<std::string> expectedValues(const std::string& sig, const std::string& expect) {
  std::vector<std::string> words;
  if (sig.find('s') == std::string::npos) {
    words = split(expect);
  } else {  // strings may hold blanks: "[a b] 5" -> bracket groups and words
    for (std::size_t p = 0; p < expect.size();) {
      if (expect[p] == ' ') { ++p; continue; }
      const std::size_t end = expect[p] == '[' ? expect.find(']', p) + 1 : expect.find(' ', p);
      words.push_back(expect.substr(p, end == std::string::npos ? std::string::npos : end - p));
      p = end == std::string::npos ? expect.size() : end;
    }
  }
  for (std::size_t k = 0; k < words.size() && k < sig.size(); ++k) {
    if (sig[k] == 'd') {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.16e", std::strtod(words[k].c_str(), nullptr));
      words[k] = buf;
    }
  }
  return words;
}

enum class Ref { Gfortran, Own };

struct Case {
  const char* name;
  const char* sig;
  const char* text;
  const char* expect;  // values after the read; -999 / [UNSET] = left unchanged
  int next;            // integer read by the following record (where the next record starts)
  Ref ref;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case kCases[] = {
  // Separators, continuation and leftovers.
  {"blanks_tabs_commas", "iii", "1\t2,\t3\n7\n",          "1 2 3",         7,       Ref::Gfortran},
  {"continues_on_lines", "iii", "\n\n1\n\n2 3\n7\n",      "1 2 3",         7,       Ref::Gfortran},
  {"leftovers_skipped",  "iii", "1 2 3 4 5\n7\n",         "1 2 3",         7,       Ref::Gfortran},
  {"crlf_line_ends",     "iii", "1\r\n2\r\n3 9\r\n7\r\n", "1 2 3",         7,       Ref::Gfortran},
  {"signs_leading_zero", "iii", "+5 -0 007\n7\n",         "5 0 7",         7,       Ref::Gfortran},
  {"int32_limits",       "iii", "-2147483648 2147483647 0\n7\n", "-2147483648 2147483647 0", 7, Ref::Gfortran},
  {"int64_item",         "l",   "-9223372036854775808\n7\n", "-9223372036854775808", 7, Ref::Gfortran},
  // Null values: two commas, a leading comma, a comma after a line end.
  {"null_between_commas","iii", "1 , , 3\n7\n",           "1 -999 3",      7,       Ref::Gfortran},
  {"null_leading_comma", "iii", ",5,6\n7\n",              "-999 5 6",      7,       Ref::Gfortran},
  {"comma_then_newline", "iii", "1,\n,2\n7\n",            "1 -999 2",      7,       Ref::Gfortran},
  // A leading comma is a null value only on the record's first line.
  // Two commas with only line ends between give a null value wherever the
  // first one stands (gfortran 12 reads 4 12 7 here).
  {"commas_own_lines",   "iii", "4\n,\n,12\n7\n",         "4 -999 12",     7,       Ref::Own},
  {"comma_after_blank",  "iii", "\n ,5 6\n7\n",           "5 6 7",         kNoNext, Ref::Gfortran},
  {"commas_after_blank", "iii", "\n,,5 6\n7\n",           "-999 5 6",      7,       Ref::Gfortran},
  {"trailing_comma_ok",  "iii", "1,2,\n3\n7\n",           "1 2 3",         7,       Ref::Gfortran},
  // Slash ends the record, leaving the rest unchanged, even mid-line.
  {"slash_after_value",  "iii", "1/ 5 6\n7\n",            "1 -999 -999",   7,       Ref::Gfortran},
  {"slash_alone",        "ddd", " /\n7\n",                "-999 -999 -999", 7,      Ref::Gfortran},
  {"slash_on_next_line", "iii", "1 2\n/\n7\n",            "1 2 -999",      7,       Ref::Gfortran},
  // gfortran 12 assigns the value after a slash that opens a line (5 here);
  // the slash ends the record wherever it stands.
  {"slash_opens_line",   "iii", "1 2\n/5\n7\n",           "1 2 -999",      7,       Ref::Own},
  // Repeat counts.
  {"repeat_value",       "iii", "2*5 9\n7\n",             "5 5 9",         7,       Ref::Gfortran},
  {"repeat_null_blank",  "iii", "2* 9\n7\n",              "-999 -999 9",   7,       Ref::Gfortran},
  {"repeat_null_comma",  "iii", "2*,9\n7\n",              "-999 -999 9",   7,       Ref::Gfortran},
  {"repeat_past_end",    "iii", "5*4\n7\n",               "4 4 4",         7,       Ref::Gfortran},
  {"repeat_real",        "ddd", "3*2.5\n7\n",             "2.5 2.5 2.5",   7,       Ref::Gfortran},
  // A repeated integer constant suits both an integer and a real item.
  {"repeat_int_to_real", "id",  "2*5\n7\n",               "5 5",           7,       Ref::Own},
  // Real forms.
  {"real_forms",         "ddd", "1.5E3 -2.d-1 .5\n7\n",   "1500 -0.2 0.5", 7,       Ref::Gfortran},
  {"real_sign_exponent", "ddd", "1.5+3 1.5-3 1+3\n7\n",   "1500 0.0015 1000", 7,    Ref::Gfortran},
  {"real_point_forms",   "ddd", "5. 1.e5 -7\n7\n",        "5 100000 -7",   7,       Ref::Gfortran},
  {"real_q_exponent",    "ddd", "1.5q3 2D2 3e0\n7\n",     "1500 200 3",    7,       Ref::Gfortran},
  {"real_underflow_zero","ddd", "1e-400 -1e-999 0e999\n7\n", "0 -0 0",     7,       Ref::Gfortran},
  {"real_rounding",      "ddd", "0.1 2.2250738585072014e-308 1.7976931348623157e308\n7\n",
                                 "0.1 2.2250738585072014e-308 1.7976931348623157e308", 7, Ref::Gfortran},
  {"mixed_types",        "ids", "3 4 name\n7\n",          "3 4 [name]",    7,       Ref::Gfortran},
  // Character values.
  {"quoted_both_kinds",  "ss",  "'a b' \"c,d\"\n7\n",     "[a b] [c,d]",   7,       Ref::Gfortran},
  {"doubled_quote",      "ss",  "'it''s' \"x\"\"y\"\n7\n", "[it's] [x\"y]", 7,      Ref::Gfortran},
  {"other_quote_inside", "ss",  "'ab\" c' \"x''y\"\n7\n", "[ab\" c] [x''y]", 7,     Ref::Gfortran},
  {"slash_in_quotes",    "ss",  "'a/b' c\n7\n",           "[a/b] [c]",     7,       Ref::Gfortran},
  {"unquoted_to_comma",  "ss",  "abc,def\n7\n",           "[abc] [def]",   7,       Ref::Gfortran},
  {"unquoted_to_slash",  "ss",  "ab/cd ef\n7\n",          "[ab] [UNSET]",  7,       Ref::Gfortran},
  {"unquoted_with_quote","ss",  "ab'c d\n7\n",            "[ab'c] [d]",    7,       Ref::Gfortran},
  {"repeat_quoted",      "ss",  "2*'q r'\n7\n",           "[q r] [q r]",   7,       Ref::Gfortran},
  {"star_not_repeat",    "ss",  "a*b c\n7\n",             "[a*b] [c]",     7,       Ref::Gfortran},
  {"empty_quoted",       "ss",  "'' x\n7\n",              "[] [x]",        7,       Ref::Gfortran},
  // The last record of a file needs no line end.
  {"no_final_newline",   "iii", "1 2 3",                  "1 2 3",         kNoNext, Ref::Gfortran},
};
// clang-format on

class ReaderValues : public ::testing::TestWithParam<Case> {};

TEST_P(ReaderValues, ReadsLikeFortranListInput) {
  const Case& c = GetParam();
  RecordReader in;
  in.openText("t.dat", c.text);
  EXPECT_EQ(readAs(in, c.sig), expectedValues(c.sig, c.expect));
  if (c.next != kNoNext) {
    int next = 0;
    in.readInto("NEXT", next);
    EXPECT_EQ(next, c.next);
  }
  EXPECT_TRUE(in.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Table, ReaderValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  const char* sig;
  const char* text;
  const char* message;  // the whole message
  Ref ref;              // Gfortran: gfortran also refuses the record
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ErrorCase kErrors[] = {
  {"real_for_integer",   "iii", "1\n2 3.5\n",   "e.dat, line 2: TEST RECORD: item 3 expected an integer, found '3.5'", Ref::Gfortran},
  {"exponent_integer",   "iii", "1E2 1 1\n",    "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '1E2'", Ref::Gfortran},
  {"trailing_junk",      "iii", "1 2 12abc\n",  "e.dat, line 1: TEST RECORD: item 3 expected an integer, found '12abc'", Ref::Gfortran},
  {"sign_alone",         "iii", "- 1 2\n",      "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '-'", Ref::Gfortran},
  {"int_overflow",       "iii", "2147483648 1 1\n", "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '2147483648' (out of range)", Ref::Gfortran},
  {"int_underflow",      "iii", "1 -2147483649 1\n", "e.dat, line 1: TEST RECORD: item 2 expected an integer, found '-2147483649' (out of range)", Ref::Gfortran},
  {"int64_overflow",     "l",   "9223372036854775808\n", "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '9223372036854775808' (out of range)", Ref::Gfortran},
  {"quoted_integer",     "iii", "'5' 1 1\n",    "e.dat, line 1: TEST RECORD: item 1 expected an integer, found ''5''", Ref::Gfortran},
  {"real_point_alone",   "ddd", ".\n",          "e.dat, line 1: TEST RECORD: item 1 expected a real number, found '.'", Ref::Gfortran},
  {"real_no_mantissa",   "ddd", "1 .e5 1\n",    "e.dat, line 1: TEST RECORD: item 2 expected a real number, found '.e5'", Ref::Gfortran},
  {"real_two_points",    "ddd", "1.5.3 1 1\n",  "e.dat, line 1: TEST RECORD: item 1 expected a real number, found '1.5.3'", Ref::Gfortran},
  {"real_exponent_empty","ddd", "1e 2 3\n",     "e.dat, line 1: TEST RECORD: item 1 expected a real number, found '1e'", Ref::Own},
  // gfortran reads these as Infinity / NaN without complaint.
  {"real_overflow",      "ddd", "1 1e400 1\n",  "e.dat, line 1: TEST RECORD: item 2 expected a real number, found '1e400' (out of range)", Ref::Own},
  {"real_infinity",      "ddd", "inf 1 1\n",    "e.dat, line 1: TEST RECORD: item 1 expected a real number, found 'inf'", Ref::Own},
  {"real_nan",           "ddd", "1 1 NaN\n",    "e.dat, line 1: TEST RECORD: item 3 expected a real number, found 'NaN'", Ref::Own},
  // Semicolons separate values only in decimal-comma mode.
  {"semicolon",          "iii", "1;2;3\n",      "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '1;2;3'", Ref::Own},
  {"repeat_real_to_int", "di",  "2*5.5\n",      "e.dat, line 1: TEST RECORD: item 2 expected an integer, found '2*5.5'", Ref::Gfortran},
  {"zero_repeat",        "iii", "0*5\n",        "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '0*5' (zero repeat count)", Ref::Gfortran},
  {"huge_repeat",        "iii", "99999999999*5\n", "e.dat, line 1: TEST RECORD: item 1 expected an integer, found '99999999999*5' (repeat count out of range)", Ref::Own},
  {"junk_after_quote",   "ss",  "'abc'def x\n", "e.dat, line 1: TEST RECORD: item 1 expected a character value, found ''abc'def'", Ref::Gfortran},
  {"eof_in_record",      "iii", "1 2\n",        "e.dat: end of file while reading TEST RECORD, item 3 (an integer) expected", Ref::Gfortran},
  {"eof_after_commas",   "iii", "5 ,,\n",       "e.dat: end of file while reading TEST RECORD, item 3 (an integer) expected", Ref::Gfortran},
  {"eof_empty_file",     "ddd", "",             "e.dat: end of file while reading TEST RECORD, item 1 (a real number) expected", Ref::Gfortran},
  // gfortran glues the next line on to a quote left open (or takes the end of
  // the file as its close): the records after it would be read out of step.
  {"quote_open_at_eol",  "ss",  "'ab\ncd' x\n7\n", "e.dat, line 1: TEST RECORD: item 1 expected a character value, found ''ab' (the quote is not closed on this line)", Ref::Own},
  {"quote_open_at_eof",  "ss",  "x 'abc\n\n",   "e.dat, line 1: TEST RECORD: item 2 expected a character value, found ''abc' (the quote is not closed on this line)", Ref::Own},
};
// clang-format on

class ReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, RefusesWithFileLineAndItem) {
  const ErrorCase& c = GetParam();
  RecordReader in;
  in.openText("e.dat", c.text);
  try {
    readAs(in, c.sig);
    FAIL() << "no error for " << c.name;
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReaderErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderJunk, BinaryAndLongLinesGiveAnErrorNotACrash) {
  RecordReader in;
  const std::string junk("1 \x01\x7f\xff\0z 3\n", 11);
  in.openText("j.dat", junk);
  double a = 0, b = 0, c = 0;
  try {
    in.readInto("R", a, b, c);
    FAIL();
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "j.dat, line 1: R: item 2 expected a real number, found '????z'");
  }

  // A megabyte-long value is refused with a shortened quote of it.
  in.openText("j.dat", std::string(1 << 20, '9') + "x\n");
  try {
    in.readInto("R", a);
    FAIL();
  } catch (const InputError& e) {
    const std::string msg = e.what();
    EXPECT_EQ(msg, "j.dat, line 1: R: item 1 expected a real number, found '" + std::string(40, '9') + "...'");
  }

  // A long line of blanks and a long run of values are read through.
  in.openText("j.dat", std::string(100000, ' ') + "\n" + std::string(200000, ',') + "4 5\n");
  int i = 1, j = 2;
  in.readInto("R", i, j);
  EXPECT_EQ(i, 1);  // the first comma after the line start is a null value
  EXPECT_EQ(j, 2);
}

TEST(ReaderLines, LineNumbersFollowTheRecords) {
  RecordReader in;
  in.openText("n.dat", "TITLE LINE\n1 2\n3\n\n4 5 6\n");
  EXPECT_EQ(in.lineNumber(), 0);
  EXPECT_EQ(in.readFixed("TITLE", 5), "TITLE");
  EXPECT_EQ(in.lineNumber(), 1);
  auto [a, b, c] = in.read<int, int, int>("R");
  EXPECT_EQ(a + b + c, 6);
  EXPECT_EQ(in.lineNumber(), 3);
  in.readInto("EMPTY RECORD");  // a read without items still takes one line
  EXPECT_EQ(in.lineNumber(), 4);
  EXPECT_FALSE(in.atEnd());
  auto [d, s] = in.read<double, std::string>("R");
  EXPECT_EQ(d, 4.0);
  EXPECT_EQ(s, "5");
  EXPECT_EQ(in.lineNumber(), 5);
  EXPECT_TRUE(in.atEnd());
  EXPECT_THROW(in.readInto("EMPTY RECORD"), InputError);
}

TEST(ReaderLines, TupleReadLeavesNullAndUnreadItemsZero) {
  RecordReader in;
  in.openText("t.dat", "1,,/\n");
  auto [a, b, c, s] = in.read<int, double, int, std::string>("R");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(s, "");
}

TEST(ReaderFixed, TakesTheFirstCharactersPaddedWithBlanks) {
  RecordReader in;
  in.openText("f.dat", "V1.0\r\n" + std::string(300, 'x') + "\n\tTAB, /\n");
  EXPECT_EQ(in.readFixed("VERSION", 12), "V1.0        ");  // no carriage return in the field
  EXPECT_EQ(in.readFixed("NAME", 255), std::string(255, 'x'));
  EXPECT_EQ(in.readFixed("TITLE", 4), "\tTAB");  // taken as it stands, separators and all
  EXPECT_TRUE(in.atEnd());
  try {
    in.readFixed("NAME OF THE OUTPUT FILE", 255);
    FAIL();
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "f.dat: end of file while reading NAME OF THE OUTPUT FILE");
  }
}

TEST(ReaderFixed, RecordAfterAFixedReadStartsOnTheNextLine) {
  RecordReader in;
  in.openText("f.dat", "12 13\n14\n");
  EXPECT_EQ(in.readFixed("TITLE", 70), "12 13" + std::string(65, ' '));
  EXPECT_EQ(std::get<0>(in.read<int>("R")), 14);
}

TEST(ReaderFiles, OpensAFileAndReportsAMissingOne) {
  test::TempDir dir;
  test::writeFile(dir / "in.dat", "3 4.5\n");
  RecordReader in;
  EXPECT_FALSE(in.open((dir / "absent.dat").string()));
  EXPECT_FALSE(in.isOpen());
  EXPECT_THROW(in.readInto("R"), InputError);
  ASSERT_TRUE(in.open((dir / "in.dat").string()));
  EXPECT_TRUE(in.isOpen());
  EXPECT_EQ(in.fileName(), (dir / "in.dat").string());
  auto [n, x] = in.read<int, double>("R");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 4.5);
  in.close();
  EXPECT_FALSE(in.isOpen());
  EXPECT_TRUE(in.atEnd());
}

// ---- Live comparison with gfortran (skipped when it is not installed). ----

std::string fortranItems(const std::string& sig) {
  std::string items;
  int n = 0;
  for (char k : sig) {
    ++n;
    if (!items.empty()) items += ", ";
    items += std::string(1, k) + "(" + std::to_string(n) + ")";
  }
  return items;
}

std::string fortranPrints(const std::string& sig) {
  std::string out;
  int n = 0;
  for (char k : sig) {
    const std::string v = std::string(1, k) + "(" + std::to_string(++n) + ")";
    if (k == 'i' || k == 'l') out += "  print '(I0)', " + v + "\n";
    if (k == 'd') out += "  print '(ES25.16E3)', " + v + "\n";
    if (k == 's') out += "  print '(3A)', '[', trim(" + v + "), ']'\n";
  }
  return out;
}

// Builds (once per signature) a program that reads in.txt with one
// list-directed read and prints iostat and the items.
std::string fortranReader(const test::TempDir& dir, const std::string& sig) {
  const std::string exe = (dir / ("rd_" + sig)).string();
  if (std::filesystem::exists(exe)) return exe;
  const std::string src = exe + ".f90";
  test::writeFile(src,
                  "program rd\n"
                  "  integer :: i(3), ios\n  integer(8) :: l(3)\n  double precision :: d(3)\n"
                  "  character(len=64) :: s(3)\n"
                  "  i = -999; l = -999; d = -999d0; s = 'UNSET'\n"
                  "  open(10, file='" + (dir / "in.txt").string() + "', status='old')\n"
                  "  read(10, *, iostat=ios) " + fortranItems(sig) + "\n"
                  "  print '(I0)', ios\n" + fortranPrints(sig) +
                  "  if (ios == 0) then\n    read(10, *, iostat=ios) i(1)\n"
                  "    if (ios == 0) print '(I0)', i(1)\n  end if\nend program\n");
  const std::string cmd = "gfortran -o '" + exe + "' '" + src + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0 ? exe : std::string{};
}

std::vector<std::string> runFortran(const test::TempDir& dir, const std::string& sig, const std::string& text) {
  const std::string exe = fortranReader(dir, sig);
  if (exe.empty()) return {};
  test::writeFile(dir / "in.txt", text);
  const std::string outFile = (dir / "out.txt").string();
  if (std::system(("'" + exe + "' > '" + outFile + "'").c_str()) != 0) return {};
  std::istringstream lines(test::readFile(outFile));
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);) out.push_back(line);
  return out;
}

bool haveGfortran() { return std::system("gfortran --version > /dev/null 2>&1") == 0; }

// Rendered the way readAs renders, so the two lists compare directly.
std::vector<std::string> normalise(const std::string& sig, std::vector<std::string> values) {
  for (std::size_t k = 0; k < sig.size() && k < values.size(); ++k) {
    if (sig[k] == 'd') {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.16e", std::strtod(values[k].c_str(), nullptr));
      values[k] = buf;
    }
    if (sig[k] == 's') {  // gfortran pads to the variable length; trim to compare
      std::string& v = values[k];
      const std::size_t close = v.rfind(']');
      const std::size_t last = v.find_last_not_of(' ', close - 1);
      v = v.substr(0, last + 1) + "]";
    }
  }
  return values;
}

TEST(ReaderVsGfortran, TableRowsReadTheSame) {
  if (!haveGfortran()) GTEST_SKIP() << "gfortran not installed";
  test::TempDir dir;
  for (const Case& c : kCases) {
    if (c.ref != Ref::Gfortran) continue;
    SCOPED_TRACE(c.name);
    const auto ref = runFortran(dir, c.sig, c.text);
    ASSERT_FALSE(ref.empty());
    EXPECT_EQ(ref[0], "0");
    RecordReader in;
    in.openText("t.dat", c.text);
    auto ours = readAs(in, c.sig);
    if (!in.atEnd()) ours.push_back(std::to_string(std::get<0>(in.read<int>("NEXT"))));
    EXPECT_EQ(normalise(c.sig, ours), normalise(c.sig, std::vector<std::string>(ref.begin() + 1, ref.end())));
  }
  for (const ErrorCase& c : kErrors) {
    if (c.ref != Ref::Gfortran) continue;
    SCOPED_TRACE(c.name);
    const auto ref = runFortran(dir, c.sig, c.text);
    ASSERT_FALSE(ref.empty());
    EXPECT_NE(ref[0], "0");
  }
}

}  // namespace
}  // namespace quendo
