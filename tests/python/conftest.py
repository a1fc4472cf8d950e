"""Shared fixtures of the Python package's tests: the examples, the command
(whose --json output is the reference) and decks varied from the examples."""

import json
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("QUENDO_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
EXAMPLES = SOURCE / "examples"
EXAMPLE_NAMES = sorted(p.stem for p in EXAMPLES.glob("*.dat"))
CLI = os.environ.get("QUENDO_CLI", str(SOURCE / "build" / "quendo"))


def example_text(name):
    return (EXAMPLES / f"{name}.dat").read_text(encoding="latin-1")


def varied(name, replacements):
    """The example's deck with each (old, new) replaced once; old must occur."""
    text = example_text(name)
    for old, new in replacements:
        assert old in text, f"{old!r} not in {name}"
        text = text.replace(old, new, 1)
    return text


@pytest.fixture
def write_deck(tmp_path):
    def write(text, name="wall.dat"):
        path = tmp_path / name
        path.write_text(text, encoding="latin-1")
        return path
    return write


@pytest.fixture
def command_run(tmp_path):
    """What `quendo run DECK --json FILE` gives: the results document and the
    summary it prints after the lines naming the files."""
    def run(deck):
        results = tmp_path / "cli.json"
        done = subprocess.run([CLI, "run", str(deck), "-o", str(tmp_path / "cli-run"), "--json", str(results)],
                              capture_output=True, text=True, check=False)
        summary = done.stdout.split("\n\n", 1)[1] if "\n\n" in done.stdout else ""
        return json.loads(results.read_text()), summary
    return run


@pytest.fixture(autouse=True)
def private_tmpdir(tmp_path, monkeypatch):
    """Temporary run directories go under the test's own directory, so a test
    can see that none is left behind."""
    scratch = tmp_path / "tmp"
    scratch.mkdir()
    monkeypatch.setenv("TMPDIR", str(scratch))
    return scratch
