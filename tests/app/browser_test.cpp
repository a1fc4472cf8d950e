// The HTML page of two examples loaded in headless Chromium, as a person
// would open it: no console error, nothing fetched from outside the file,
// every diagram with one series per stage whose extreme is the engine's
// value; a screenshot is kept as a test artefact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_support.hpp"

using nlohmann::json;
using quendo::test::CommandRun;

namespace {

// Chromium binary: QUENDO_CHROMIUM when set and non-empty, else the first of two usual install
// paths that exists; an empty result makes the tests skip.
std::string chromiumPath() {
  if (const char* given = std::getenv("QUENDO_CHROMIUM"); given != nullptr && *given != '\0') return given;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return "";
}

std::string chromiumCommand(const std::string& chromium, const std::filesystem::path& profile) {
  // These flags turn off the browser's own network traffic and first-run setup.
  // --virtual-time-budget gives the page's scripts 10000 ms of virtual time before the dump or
  // screenshot. Each caller passes a fresh --user-data-dir, so no run picks up another run's
  // profile.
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
                  meta: gd.data.map(function (t) { return t.meta || ''; }),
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

// Undoes the entity escaping that --dump-dom applies to the probe's text, so the JSON parses.
// "&amp;" is undone last, so "&amp;lt;" becomes "&lt;" and not "<".
std::string unescapeHtml(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), plain);
    }
  }
  return text;
}

// The probe entry with this id, or nullptr when the page drew no such chart; the pointer points
// into probe and is valid only while probe lives.
const json* chart(const json& probe, const std::string& id) {
  for (const json& c : probe.at("charts")) {
    if (c.at("id") == id) return &c;
  }
  return nullptr;
}

// Largest or smallest value of `field` over the rows; with no rows it returns -INFINITY or
// INFINITY, and at() throws when a row lacks the field.
double extremeOf(const json& rows, const char* field, bool largest) {
  double best = largest ? -INFINITY : INFINITY;
  for (const json& row : rows) best = largest ? std::max(best, row.at(field).get<double>()) : std::min(best, row.at(field).get<double>());
  return best;
}

}  // namespace

// The parameter is the name of the example deck to render.
class BrowserPage : public testing::TestWithParam<const char*> {};

TEST_P(BrowserPage, ShowsEveryStageWithTheEnginesValues) {
  const std::string chromium = chromiumPath();
  if (chromium.empty()) {
    GTEST_SKIP() << "Chromium is not installed (apt-get install chromium; or set QUENDO_CHROMIUM): "
                    "the HTML page was not checked in a browser";
  }
  const std::string example = GetParam();
  std::filesystem::create_directories(QUENDO_ARTEFACTS);
  // The HTML is written to the artefacts directory so it outlives page.dir; the report and JSON
  // still go under page.dir.
  CommandRun page(example, "-q --html " + (std::string(QUENDO_ARTEFACTS) + "/" + example + ".html"));
  ASSERT_EQ(page.exitCode, 0) << page.stderrText;
  const std::filesystem::path html = std::filesystem::path(QUENDO_ARTEFACTS) / (example + ".html");

  std::string text = quendo::test::readFile(html);
  // The collector goes right after <head>, so console.error is wrapped before any script of the
  // page runs; the probe goes before the last </body>, after the page's content.
  text.insert(text.find("<head>") + 6, kErrorCollector);
  text.insert(text.rfind("</body>"), kProbe);
  quendo::test::writeFile(page.dir / "probe.html", text);
  const std::string dump = (page.dir / "dom.html").string();
  const std::string log = (page.dir / "chromium.log").string();
  // A non-zero exit fails the test and prints Chromium's log; the same log is searched for
  // "Uncaught" below.
  ASSERT_EQ(quendo::test::runShell(chromiumCommand(chromium, page.dir / "profile-1") + " --enable-logging=stderr --v=0 --dump-dom file://" +
                                   (page.dir / "probe.html").string() + " > " + dump + " 2> " + log),
            0)
      << quendo::test::readFile(log);
  const std::string dom = quendo::test::readFile(dump);
  const auto begin = dom.find("<pre id=\"quendo-probe\">");
  // The probe element is added only by the load handler, so its absence means the load event did
  // not fire within the virtual time budget.
  ASSERT_NE(begin, std::string::npos) << "the page did not finish loading\n" << quendo::test::readFile(log);
  const auto start = begin + std::string("<pre id=\"quendo-probe\">").size();
  const json probe = json::parse(unescapeHtml(dom.substr(start, dom.find("</pre>", start) - start)));

  EXPECT_TRUE(probe.at("errors").empty()) << probe.at("errors").dump(1);
  // Every resource must be inlined in the file: any resource entry the browser timed counts as a
  // fetch, even of a local file.
  EXPECT_TRUE(probe.at("fetched").empty()) << "the page fetched " << probe.at("fetched").dump(1);
  EXPECT_EQ(quendo::test::readFile(log).find("Uncaught"), std::string::npos) << quendo::test::readFile(log);

  const json& problems = page.results.at("problems");
  std::vector<const json*> withPressure;
  for (const json& p : problems) {
    // The first unsolved problem ends the test, since every problem's stations are compared with
    // the page below.
    ASSERT_EQ(p.at("ending"), "solved");
    if (!p.at("pressure").empty()) withPressure.push_back(&p);
  }
  struct Diagram {
    const char* id;
    const char* field;
    const char* quantity;
  };
  // Each diagram's chart id, the station field it plots and the quantity whose display-unit factor
  // scales it.
  const Diagram diagrams[] = {{"chart-deflection", "deflection", "deflection"}, {"chart-moment", "moment", "moment"},
                              {"chart-shear", "shear", "force"}, {"chart-reaction", "soilReaction", "pressure"}};
  // The page shows the engine's values in the problem's display units.
  const auto factor = [&](std::size_t i, const char* quantity) {
    return problems[i].at("displayUnits").at(quantity).at("factor").get<double>();
  };
  for (const Diagram& d : diagrams) {
    SCOPED_TRACE(d.id);
    const json* c = chart(probe, d.id);
    ASSERT_NE(c, nullptr);
    // One series per problem, in problem order; series i is matched with problems[i] below.
    ASSERT_EQ(c->at("series").get<std::size_t>(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const json& stations = problems[i].at("stations");
      const double f = factor(i, d.quantity);
      EXPECT_EQ(c->at("points")[i].get<std::size_t>(), stations.size());
      // The tolerance is 1e-12 relative plus 1e-12 absolute, so the page must show the JSON value
      // times the factor up to rounding; the absolute term covers an extreme of zero.
      EXPECT_NEAR(c->at("max")[i].get<double>(), extremeOf(stations, d.field, true) * f, 1e-12 * std::fabs(extremeOf(stations, d.field, true) * f) + 1e-12) << "stage " << i + 1;
      EXPECT_NEAR(c->at("min")[i].get<double>(), extremeOf(stations, d.field, false) * f, 1e-12 * std::fabs(extremeOf(stations, d.field, false) * f) + 1e-12) << "stage " << i + 1;
    }
  }
  // The earth-pressure diagram: per stage the load on the wall, the ultimate
  // resistance in front and the net pressure, the load as the engine gave it.
  const json* pressure = chart(probe, "chart-pressure");
  // The earth-pressure chart must exist exactly when at least one problem has pressure data.
  ASSERT_EQ(pressure != nullptr, !withPressure.empty());
  if (pressure != nullptr) {
    std::vector<double> loadMax;
    // The pressure chart has several series per stage; only those whose meta is "load" are
    // compared, and there must be one per problem.
    for (std::size_t k = 0; k < pressure->at("meta").size(); ++k) {
      if (pressure->at("meta")[k] == "load") loadMax.push_back(pressure->at("max")[k].get<double>());
    }
    ASSERT_EQ(loadMax.size(), problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const double expected = extremeOf(problems[i].at("stations"), "earthPressureLoad", true) * factor(i, "pressure");
      EXPECT_NEAR(loadMax[i], expected, 1e-12 * std::fabs(expected) + 1e-12);
    }
  }

  const std::filesystem::path screenshot = std::filesystem::path(QUENDO_ARTEFACTS) / (example + ".png");
  // Removing the old image first keeps a file from an earlier run from passing the checks below.
  std::filesystem::remove(screenshot);
  EXPECT_EQ(quendo::test::runShell(chromiumCommand(chromium, page.dir / "profile-2") + " --screenshot=" +
                                   screenshot.string() + " file://" + html.string() + " > /dev/null 2>&1"),
            0);
  // The size bound rejects an image file that is nearly empty.
  EXPECT_TRUE(std::filesystem::exists(screenshot) && std::filesystem::file_size(screenshot) > 10000)
      << "no screenshot at " << screenshot;
}

// Each example runs as its own instance of the test.
INSTANTIATE_TEST_SUITE_P(Examples, BrowserPage, testing::Values("three_stage", "layered_clay_over_sand"));

namespace {

// Writes out the boxes of the five depth diagrams and the window's size once
// the page has drawn.
const char* const kBoxes = R"(<script>
window.addEventListener('load', function () {
  var ids = ['chart-pressure', 'chart-deflection', 'chart-moment', 'chart-shear', 'chart-reaction'];
  var boxes = ids.map(function (id) {
    var e = document.getElementById(id);
    if (!e) return { id: id, missing: true };
    var r = e.getBoundingClientRect();
    var svg = e.querySelector('svg.main-svg');
    var s = svg ? svg.getBoundingClientRect() : r;
    return { id: id, left: Math.min(r.left, s.left), right: Math.max(r.right, s.right), top: r.top,
             bottom: Math.max(r.bottom, s.bottom) };
  });
  var probe = document.createElement('pre');
  probe.id = 'quendo-boxes';
  probe.textContent = JSON.stringify({ width: window.innerWidth, height: window.innerHeight, boxes: boxes });
  document.body.appendChild(probe);
});
</script>)";

// Like chromiumCommand, but with a chosen window size and with scrollbars hidden, so no scrollbar
// takes width from the page.
std::string chromiumAt(const std::string& chromium, const std::filesystem::path& profile, int width, int height) {
  return chromium +
         " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking"
         " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
         profile.string() + " --virtual-time-budget=10000 --window-size=" + std::to_string(width) + "," +
         std::to_string(height);
}

}  // namespace

// The page of the three stages fits windows from 1000 to 1400 pixels wide
// (the five depth diagrams side by side, inside the window, measured from
// their boxes) and prints its diagrams on the first landscape page.
TEST(BrowserLayout, DiagramsFitTheWindowAndThePrintedPage) {
  const std::string chromium = chromiumPath();
  if (chromium.empty()) GTEST_SKIP() << "Chromium is not installed: the page's layout was not checked";
  std::filesystem::create_directories(QUENDO_ARTEFACTS);
  const std::filesystem::path artefacts(QUENDO_ARTEFACTS);
  // A separate file name keeps this page from overwriting three_stage.html, which BrowserPage
  // writes to the same artefacts directory.
  CommandRun page("three_stage", "-q --html " + (artefacts / "three_stage-layout.html").string());
  ASSERT_EQ(page.exitCode, 0) << page.stderrText;
  std::string text = quendo::test::readFile(artefacts / "three_stage-layout.html");
  text.insert(text.rfind("</body>"), kBoxes);
  quendo::test::writeFile(page.dir / "boxes.html", text);

  // The two ends of the width range. Each width gets its own profile; the dump file is overwritten
  // each time.
  for (const int width : {1000, 1400}) {
    SCOPED_TRACE("window " + std::to_string(width) + " px wide");
    const std::string dump = (page.dir / "boxes-dom.html").string();
    ASSERT_EQ(quendo::test::runShell(chromiumAt(chromium, page.dir / ("profile-w" + std::to_string(width)), width, 900) +
                                     " --dump-dom file://" + (page.dir / "boxes.html").string() + " > " + dump +
                                     " 2> /dev/null"),
              0);
    const std::string dom = quendo::test::readFile(dump);
    const auto begin = dom.find("<pre id=\"quendo-boxes\">");
    ASSERT_NE(begin, std::string::npos) << "the page did not finish loading";
    const auto start = begin + std::string("<pre id=\"quendo-boxes\">").size();
    const json boxes = json::parse(unescapeHtml(dom.substr(start, dom.find("</pre>", start) - start)));
    // The window's inner size as the page measured it; every box must lie inside it.
    const double w = boxes.at("width").get<double>(), h = boxes.at("height").get<double>();
    double previousRight = 0.0;
    for (const json& box : boxes.at("boxes")) {
      SCOPED_TRACE(box.dump());
      ASSERT_FALSE(box.contains("missing"));
      EXPECT_GE(box.at("left").get<double>(), 0.0);
      EXPECT_LE(box.at("right").get<double>(), w);
      EXPECT_GE(box.at("top").get<double>(), 0.0);
      EXPECT_LE(box.at("bottom").get<double>(), h);
      // Boxes come in the order of the ids, which must also run left to right; the half-pixel
      // slack allows for sub-pixel rounding where two boxes meet.
      EXPECT_GE(box.at("left").get<double>(), previousRight - 0.5) << "diagrams side by side, not overlapping";
      // At 1000 px each diagram must be wider than 150 px, so the five together need more than 750
      // px.
      EXPECT_GT(box.at("right").get<double>() - box.at("left").get<double>(), 0.15 * w) << "a fifth of the width each";
      previousRight = box.at("right").get<double>();
    }
    const std::filesystem::path shot = artefacts / ("three_stage-" + std::to_string(width) + ".png");
    std::filesystem::remove(shot);
    EXPECT_EQ(quendo::test::runShell(chromiumAt(chromium, page.dir / ("profile-s" + std::to_string(width)), width, 900) +
                                     " --screenshot=" + shot.string() + " file://" +
                                     (artefacts / "three_stage-layout.html").string() + " > /dev/null 2>&1"),
              0);
    EXPECT_TRUE(std::filesystem::exists(shot));
  }

  // The window checks above have already run; only the print checks are skipped when poppler-utils
  // is missing.
  if (quendo::test::runShell("command -v pdftotext > /dev/null && command -v pdfinfo > /dev/null") != 0) {
    GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed: the print was not checked";
  }
  const std::filesystem::path pdf = artefacts / "three_stage.pdf";
  std::filesystem::remove(pdf);
  // The PDF is printed from a 1400 px window without Chromium's header and footer.
  ASSERT_EQ(quendo::test::runShell(chromiumAt(chromium, page.dir / "profile-print", 1400, 900) +
                                   " --no-pdf-header-footer --print-to-pdf=" + pdf.string() + " file://" +
                                   (artefacts / "three_stage-layout.html").string() + " > /dev/null 2>&1"),
            0);
  ASSERT_EQ(quendo::test::runShell("pdfinfo " + pdf.string() + " > " + (page.dir / "info.txt").string()), 0);
  const std::string info = quendo::test::readFile(page.dir / "info.txt");
  // Landscape: the page is wider than high.
  const auto size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info;
  double pageWidth = 0, pageHeight = 0;
  // pdfinfo prints "Page size: W x H"; both numbers must be read before they are compared.
  ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &pageWidth, &pageHeight), 2) << info;
  EXPECT_GT(pageWidth, pageHeight) << info;
  // -f 1 -l 1 keeps only the text of the first page, where every diagram title must appear.
  ASSERT_EQ(quendo::test::runShell("pdftotext -f 1 -l 1 " + pdf.string() + " " + (page.dir / "first.txt").string()), 0);
  const std::string firstPage = quendo::test::readFile(page.dir / "first.txt");
  for (const char* title : {"Earth pressure", "Deflection", "Bending moment", "Shear", "Soil reaction"}) {
    EXPECT_NE(firstPage.find(title), std::string::npos) << title << " is not on the first printed page";
  }
  // Every diagram whole on that page: its depth axis runs to the toe (40 ft)
  // five times, once per diagram.
  EXPECT_GE(quendo::test::countOccurrences(firstPage, "depth (ft)"), 5) << firstPage;
}
