"""quendo.run: results identical to the command's JSON, endings and faults,
run directories, quiet runs, threads and Ctrl-C."""

import json
import math
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import pytest

import quendo
from conftest import CLI, EXAMPLE_NAMES, EXAMPLES, varied

# JSON member -> DataFrame column, per table.
TABLES = {
    "stations": {"station": "station", "depth": "depth", "deflection": "deflection", "slope": "slope",
                 "moment": "moment", "shear": "shear", "soilReaction": "soil_reaction", "netForce": "net_force",
                 "rigidity": "EI", "ultimateTowardExcavation": "ultimate_toward_excavation",
                 "ultimateTowardBackfill": "ultimate_toward_backfill", "mobilisation": "mobilisation",
                 "earthPressureLoad": "earth_pressure_load", "netPressure": "net_pressure"},
    "tieBacks": {"number": "number", "station": "station", "depth": "depth", "angle": "angle", "spacing": "spacing",
                 "horizontalForcePerStation": "horizontal_force_per_station",
                 "forcePerStation": "force_per_station", "forcePerTieBack": "force_per_tieback"},
    "restraints": {"station": "station", "depth": "depth", "force": "force", "moment": "moment"},
    "nodeReactions": {"number": "number", "station": "station", "depth": "depth", "force": "force"},
    "pressure": {k: k for k in ("depth", "load", "total", "soil", "uniform", "apparent", "surcharge", "water")},
    "lastIterate": {"depth": "depth", "deflection": "deflection"},
}
FRAMES = {"stations": "stations", "tieBacks": "tiebacks", "restraints": "restraints",
          "nodeReactions": "node_reactions", "pressure": "pressure", "lastIterate": "last_iterate"}


def same_number(value, expected):
    """Bit-for-bit, with the JSON's null standing for a value that is not finite."""
    if expected is None:
        return math.isnan(value)
    return float(value).hex() == float(expected).hex()


def same_optional(value, expected):
    return value is None if expected is None else same_number(value, expected)


def without_paths(document):
    for key in ("report", "plot", "monitor"):
        document["run"].pop(key)
    return document


@pytest.mark.filterwarnings("ignore::quendo.QuendoWarning")
@pytest.mark.parametrize("name", EXAMPLE_NAMES)
def test_results_equal_the_command_json(name, command_run):
    deck = EXAMPLES / f"{name}.dat"
    expected, summary = command_run(deck)
    run = quendo.run(deck)
    assert run.summary() == summary
    assert without_paths(json.loads(run.to_json())) == without_paths(json.loads(json.dumps(expected)))
    assert run.status == expected["run"]["status"]
    assert len(run.problems) == len(expected["problems"])

    pytest.importorskip("pandas", reason="pandas is not installed: the DataFrames are not checked")
    for problem, doc in zip(run.problems, expected["problems"]):
        assert (problem.number, problem.title, problem.stage, problem.iterations, problem.ending, problem.reason) == (
            doc["number"], doc["title"], doc["stageCode"], doc["iterations"], doc["ending"], doc["reason"])
        assert problem.units["force_per_length"] == doc["units"]["forcePerLength"]
        assert same_optional(problem.passive_safety, doc["passiveSafety"])
        assert problem.warnings == doc["warnings"]
        assert problem.ultimate_ranges == [(r["top"], r["bottom"]) for r in doc["ultimateRanges"]]
        assert problem.extremes["max_moment"] == doc["extremes"]["maxMoment"]
        for member, columns in TABLES.items():
            frame = getattr(problem, FRAMES[member])
            assert len(frame) == len(doc[member]), member
            for json_name, column in columns.items():
                values = [row[json_name] for row in doc[member]]
                assert all(same_number(v, e) for v, e in zip(frame[column], values)), (member, column)
        points = [(c["firstStation"], c["lastStation"], c["soilType"], c["earthPressureSpring"], c["depth"], y, p)
                  for c in doc["curves"] for y, p in c["points"]]
        curves = problem.curves
        assert len(curves) == len(points)
        for row, (first, last, soil, spring, depth, y, p) in zip(curves.itertuples(), points):
            assert (row.station, row.last_station, row.soil_type) == (first, last, soil)
            assert row.side == ("retained" if spring else "excavation")
            assert same_number(row.depth, depth) and same_number(row.y, y) and same_number(row.p, p)


def test_tables_carry_their_units():
    pytest.importorskip("pandas")
    problem = quendo.run(EXAMPLES / "anchored_wall.dat").problems[0]
    assert problem.unit_system == "SI"
    assert problem.stations.attrs["units"]["depth"] == "M"
    assert problem.stations.attrs["units"]["moment"] == "KN-M"
    assert problem.tiebacks.attrs["units"]["force_per_tieback"] == "KN"
    assert list(problem.stations.columns)[:9] == ["station", "depth", "deflection", "slope", "moment", "shear",
                                                  "soil_reaction", "net_force", "EI"]
    assert problem.stations.attrs["units"]["net_pressure"] == "KN/M"


def test_the_safety_limit_is_the_commands(tmp_path):
    deck = EXAMPLES / "sand_sheet_pile.dat"
    done = subprocess.run([CLI, "run", str(deck), "-o", str(tmp_path / "cli"), "-q", "--json", "-",
                           "--min-passive-safety", "50"], capture_output=True, text=True)
    with pytest.warns(quendo.QuendoWarning, match="passive safety"):
        run = quendo.run(deck, min_passive_safety=50)
    assert without_paths(json.loads(run.to_json())) == without_paths(json.loads(done.stdout))
    assert [w for w in run.warnings if "passive safety" in w] == [
        line.removeprefix("quendo: warning: ") for line in done.stderr.splitlines() if "passive safety" in line]
    assert all(p.min_passive_safety == 50 for p in run.problems)


CANTILEVER_ENDINGS = [
    ("deflection limit", [("40 12.0 20.0 0.0001", "40 12.0 0.001 0.0001")], "deflection-exceeded"),
    ("iteration limit", [("40 12.0 20.0 0.0001 180.0 12.0 480.0 100", "40 12.0 20.0 1e-12 180.0 12.0 480.0 2")],
     "not-closed"),
]


@pytest.mark.parametrize("case, replacements, ending", CANTILEVER_ENDINGS, ids=[c[0] for c in CANTILEVER_ENDINGS])
def test_problems_without_a_solution_are_results_not_exceptions(case, replacements, ending, write_deck):
    run = quendo.run(write_deck(varied("cantilever_sheet_pile", replacements)))
    assert run.status == "completed"
    assert [p.ending for p in run.problems] == [ending]
    assert run.problems[0].reason
    assert "no results" in run.summary()


def test_a_stop_is_a_run_with_its_code(write_deck):
    # Soil above the excavation only: the earth-pressure generation stops.
    text = varied("dry_sand_cantilever", [])
    start, end = text.index("180.0 12.0 12.0 600.0"), text.index("15 7 1.0 1.0")
    soil = ("180.0 12.0 12.0 600.0 600.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n"
            "1 1 0\n4 120.0\n0.0637 0 32 0 50 0\n0.0637 0 32 0 50 0\n")
    run = quendo.run(write_deck(text[:start] + soil + text[end:]))
    assert (run.status, run.stop_code) == ("stopped", 1)
    assert [p.ending for p in run.problems] == ["stopped"]


def test_a_deck_fault_raises_input_error_naming_file_and_line(write_deck):
    deck = write_deck(varied("cantilever_sheet_pile", [("0.0 40.0 1", "0.0 forty 1")]))
    with pytest.raises(quendo.InputError) as caught:
        quendo.run(deck)
    error = caught.value
    assert error.file == str(deck)
    assert error.line == 4
    assert "WALL SECTION" in error.message
    assert error.run.status == "input-error"
    assert [p.ending for p in error.run.problems] == ["ended-early"]


def test_a_wall_that_nothing_holds_warns(write_deck):
    text = varied("cantilever_sheet_pile", [("1 0 1 1 0 1 0 6 0 0 0 0", "1 0 1 1 0 1 0 0 0 0 0 0")])
    deck = write_deck(text[:text.index("15 7 1.0 1.0")] + "0\n")
    with pytest.warns(quendo.QuendoWarning, match="zero pivot"):
        run = quendo.run(deck)
    assert any("zero pivot" in w for w in run.warnings)


def test_missing_input_is_file_not_found(tmp_path):
    with pytest.raises(FileNotFoundError):
        quendo.run(tmp_path / "absent.dat")


def test_run_directories(tmp_path, private_tmpdir):
    deck = EXAMPLES / "three_stage.dat"
    plain = quendo.run(deck)
    assert plain.directory is None and os.listdir(private_tmpdir) == []
    with pytest.raises(FileNotFoundError):
        plain.report_text()

    kept = quendo.run(deck, keep_files=True)
    assert os.path.dirname(kept.directory) == str(private_tmpdir)
    assert sorted(os.listdir(kept.directory)) == ["NAMES.dat", "three_stage.mon", "three_stage.out", "three_stage.plt"]
    assert kept.report_text().rstrip().endswith("END OF ANALYSIS")

    chosen = quendo.run(deck, workdir=tmp_path / "mine")
    assert chosen.directory == str(tmp_path / "mine")
    assert (tmp_path / "mine" / "three_stage.out").is_file()


def test_version_is_the_commands():
    done = subprocess.run([CLI, "--version"], capture_output=True, text=True, check=True)
    assert done.stdout.strip() == f"quendo {quendo.__version__}"


def run_python(code, **kwargs):
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True, **kwargs)


def test_the_library_is_quiet_and_needs_pandas_only_for_tables():
    # The sand example generates its curves (progress messages on the
    # command's stderr); pandas is made unimportable.
    done = run_python(f"""
        import sys
        sys.modules["pandas"] = None
        import quendo
        run = quendo.run({str(EXAMPLES / "sand_sheet_pile.dat")!r})
        assert run.status == "completed", run.status
        assert any("READ SOIL DATA" in m.text for m in run.messages), run.messages
        try:
            run.problems[0].stations
        except ImportError as error:
            print("ImportError:", error)
    """)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    assert "ImportError: " in done.stdout and "pandas" in done.stdout


def test_threads_run_at_once_without_sharing_anything():
    decks = [EXAMPLES / "three_stage.dat", EXAMPLES / "anchored_wall.dat", EXAMPLES / "drilled_shaft_wall.dat"]
    serial = {deck: without_paths(json.loads(quendo.run(deck).to_json())) for deck in decks}
    work = decks * 8
    with ThreadPoolExecutor(max_workers=8) as pool:
        runs = list(pool.map(quendo.run, work))
    for deck, run in zip(work, runs):
        assert without_paths(json.loads(run.to_json())) == serial[deck]


def test_ctrl_c_cancels_the_analysis_and_cleans_up(tmp_path, private_tmpdir):
    # Thousands of stages give the interrupt time to arrive mid-run.
    text = (EXAMPLES / "anchored_wall.dat").read_text(encoding="latin-1")
    problem = text[:text.rindex("\n", 0, len(text) - 1) + 1]
    deck = tmp_path / "many.dat"
    deck.write_text((problem + "1\n") * 8000 + problem + "0\n", encoding="latin-1")
    child = subprocess.Popen([sys.executable, "-c", textwrap.dedent(f"""
        import quendo
        try:
            quendo.run({str(deck)!r})
        except KeyboardInterrupt:
            print("interrupted")
    """)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 20
    while not any(private_tmpdir.glob("quendo-run-*/many.out")) and time.monotonic() < deadline:
        time.sleep(0.01)
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=20)
    assert (child.returncode, out.strip()) == (0, "interrupted"), err
    assert os.listdir(private_tmpdir) == []
