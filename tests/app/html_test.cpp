// Texts from the input reach the page as text: a title that looks like markup
// cannot end a script element or add one, and bytes that are not UTF-8 do
// not stop the page from being written.
#include <gtest/gtest.h>

#include "html_report.hpp"
#include "results_json.hpp"
#include "support/test_support.hpp"

TEST(HtmlReport, InputTextsCannotBreakOutOfThePage) {
  const std::string title = "WALL </script><script>alert(1)</script> <!-- A&B \xff\xfe";
  nlohmann::ordered_json results = {{"input", "wall<1>.dat"},
                                    {"problems", nlohmann::ordered_json::array({{{"title", title}}})}};
  std::string page;
  ASSERT_NO_THROW(page = quendo::app::renderHtmlReport(results, quendo::app::resultsText(results), "problem 1: " + title + "\n"));
  // The library, the results and the page script: nothing else closes a script.
  EXPECT_EQ(quendo::test::countOccurrences(page, "</script>"), 3);
  EXPECT_EQ(quendo::test::countOccurrences(page, "<script>alert"), 0);
  EXPECT_NE(page.find("WALL &lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt; &lt;!-- A&amp;B"), std::string::npos);

  const std::string open = "<script type=\"application/json\" id=\"quendo-results\">";
  const auto start = page.find(open) + open.size();
  const std::string raw = page.substr(start, page.find("</script>", start) - start);
  EXPECT_EQ(raw.find('<'), std::string::npos) << "markup inside the results element";
  const auto embedded = nlohmann::json::parse(raw);
  EXPECT_EQ(embedded.at("problems")[0].at("title").get<std::string>().substr(0, 40), title.substr(0, 40));
}
