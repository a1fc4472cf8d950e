// The HTML page of two examples loaded in headless Chromium, as a person
// would open it: no console error, nothing fetched from outside the file,
// every diagram with one series per stage whose extreme is the engine's
// value; a screenshot is kept as a test artefact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/app_support.hpp"

using nlohmann::json;
using quendo::test::CommandRun;

namespace {

std::string chromiumPath() {
  if (const char* given = std::getenv("QUENDO_CHROMIUM"); given != nullptr && *given != '\0') return given;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return "";
}

std::string chromiumCommand(const std::string& chromium, const std::filesystem::path& profile) {
  return chromium +
         " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking"
         " --disable-component-update --disable-sync --user-data-dir=" +
         profile.string() + " --virtual-time-budget=10000 --window-size=1450,1300";
}

// Collects every error the page reports, before any other script runs.
const char* const kErrorCollector = R"(<script>
window.__errors = [];
(function () {
  var original = console.error;
  console.error = function () { window.__errors.push(Array.prototype.join.call(arguments, ' ')); original.apply(console, arguments); };
  window.addEventListener('error', function (e) { window.__errors.push('error: ' + (e.message || (e.target && (e.target.src || e.target.href)) || 'resource')); }, true);
  window.addEventListener('unhandledrejection', function (e) { window.__errors.push('unhandled rejection: ' + e.reason); });
})();
</script>)";

// Reads what the page shows: per chart the number of series and each
// series' extremes.
const char* const kProbe = R"(<script>
window.addEventListener('load', function () {
  var charts = [];
  document.querySelectorAll('.js-plotly-plot').forEach(function (gd) {
    charts.push({ id: gd.id, series: gd.data.length, points: gd.data.map(function (t) { return t.x.length; }),
                  max: gd.data.map(function (t) { return Math.max.apply(null, t.x); }),
                  min: gd.data.map(function (t) { return Math.min.apply(null, t.x); }) });
  });
  var probe = document.createElement('pre');
  probe.id = 'quendo-probe';
  probe.textContent = JSON.stringify({ errors: window.__errors, charts: charts,
                                       fetched: performance.getEntriesByType('resource').map(function (r) { return r.name; }) });
  document.body.appendChild(probe);
});
</script>)";

std::string unescapeHtml(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), plain);
    }
  }
  return text;
}

const json* chart(const json& probe, const std::string& id) {
  for (const json& c : probe.at("charts")) {
    if (c.at("id") == id) return &c;
  }
  return nullptr;
}

double extremeOf(const json& rows, const char* field, bool largest) {
  double best = largest ? -INFINITY : INFINITY;
  for (const json& row : rows) best = largest ? std::max(best, row.at(field).get<double>()) : std::min(best, row.at(field).get<double>());
  return best;
}

}  // namespace

class BrowserPage : public testing::TestWithParam<const char*> {};

TEST_P(BrowserPage, ShowsEveryStageWithTheEnginesValues) {
  const std::string chromium = chromiumPath();
  if (chromium.empty()) {
    GTEST_SKIP() << "Chromium is not installed (apt-get install chromium; or set QUENDO_CHROMIUM): "
                    "the HTML page was not checked in a browser";
  }
  const std::string example = GetParam();
  std::filesystem::create_directories(QUENDO_ARTEFACTS);
  CommandRun page(example, "-q --html " + (std::string(QUENDO_ARTEFACTS) + "/" + example + ".html"));
  ASSERT_EQ(page.exitCode, 0) << page.stderrText;
  const std::filesystem::path html = std::filesystem::path(QUENDO_ARTEFACTS) / (example + ".html");

  std::string text = quendo::test::readFile(html);
  text.insert(text.find("<head>") + 6, kErrorCollector);
  text.insert(text.rfind("</body>"), kProbe);
  quendo::test::writeFile(page.dir / "probe.html", text);
  const std::string dump = (page.dir / "dom.html").string();
  const std::string log = (page.dir / "chromium.log").string();
  ASSERT_EQ(quendo::test::runShell(chromiumCommand(chromium, page.dir / "profile-1") + " --enable-logging=stderr --v=0 --dump-dom file://" +
                                   (page.dir / "probe.html").string() + " > " + dump + " 2> " + log),
            0)
      << quendo::test::readFile(log);
  const std::string dom = quendo::test::readFile(dump);
  const auto begin = dom.find("<pre id=\"quendo-probe\">");
  ASSERT_NE(begin, std::string::npos) << "the page did not finish loading\n" << quendo::test::readFile(log);
  const auto start = begin + std::string("<pre id=\"quendo-probe\">").size();
  const json probe = json::parse(unescapeHtml(dom.substr(start, dom.find("</pre>", start) - start)));

  EXPECT_TRUE(probe.at("errors").empty()) << probe.at("errors").dump(1);
  EXPECT_TRUE(probe.at("fetched").empty()) << "the page fetched " << probe.at("fetched").dump(1);
  EXPECT_EQ(quendo::test::readFile(log).find("Uncaught"), std::string::npos) << quendo::test::readFile(log);

  const json& problems = page.results.at("problems");
  std::vector<const json*> withPressure;
  for (const json& p : problems) {
    ASSERT_EQ(p.at("ending"), "solved");
    if (!p.at("pressure").empty()) withPressure.push_back(&p);
  }
  struct Diagram {
    const char* id;
    const char* field;
  };
  const Diagram diagrams[] = {{"chart-deflection", "deflection"}, {"chart-moment", "moment"},
                              {"chart-shear", "shear"}, {"chart-reaction", "soilReaction"}};
  for (const Diagram& d : diagrams) {
    SCOPED_TRACE(d.id);
    const json* c = chart(probe, d.id);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->at("series").get<std::size_t>(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const json& stations = problems[i].at("stations");
      EXPECT_EQ(c->at("points")[i].get<std::size_t>(), stations.size());
      EXPECT_EQ(c->at("max")[i].get<double>(), extremeOf(stations, d.field, true)) << "stage " << i + 1;
      EXPECT_EQ(c->at("min")[i].get<double>(), extremeOf(stations, d.field, false)) << "stage " << i + 1;
    }
  }
  const json* pressure = chart(probe, "chart-pressure");
  ASSERT_EQ(pressure != nullptr, !withPressure.empty());
  if (pressure != nullptr) {
    ASSERT_EQ(pressure->at("series").get<std::size_t>(), withPressure.size());
    for (std::size_t i = 0; i < withPressure.size(); ++i) {
      EXPECT_EQ(pressure->at("max")[i].get<double>(), extremeOf(withPressure[i]->at("pressure"), "load", true));
    }
  }

  const std::filesystem::path screenshot = std::filesystem::path(QUENDO_ARTEFACTS) / (example + ".png");
  std::filesystem::remove(screenshot);
  EXPECT_EQ(quendo::test::runShell(chromiumCommand(chromium, page.dir / "profile-2") + " --screenshot=" +
                                   screenshot.string() + " file://" + html.string() + " > /dev/null 2>&1"),
            0);
  EXPECT_TRUE(std::filesystem::exists(screenshot) && std::filesystem::file_size(screenshot) > 10000)
      << "no screenshot at " << screenshot;
}

INSTANTIATE_TEST_SUITE_P(Examples, BrowserPage, testing::Values("three_stage", "layered_clay_over_sand"));
