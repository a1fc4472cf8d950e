"""quendo.Model: editing by the model file's names, checked on assignment;
files, copies, and running an edited model."""

import json

import pytest

import quendo
from conftest import EXAMPLES

DECK = EXAMPLES / "three_stage.dat"


def results(run):
    document = json.loads(run.to_json())
    document.pop("input")
    for key in ("report", "plot", "monitor"):
        document["run"].pop(key)
    return document


def test_the_three_ways_of_editing_agree_and_the_run_follows():
    edits = [
        lambda m: setattr(m.stages[1], "excavation_depth", 192.0),
        lambda m: m["stages"][1].__setitem__("excavation_depth", 192.0),
        lambda m: m.set("stages[1].excavation_depth", 192.0),
    ]
    original = quendo.Model.load(DECK)
    assert results(quendo.run(original)) == results(quendo.run(DECK))
    edited = []
    for edit in edits:
        model = quendo.Model.load(DECK)
        edit(model)
        assert model.stages[1].excavation_depth == 192.0
        assert model.stages[0].excavation_depth == original.stages[0].excavation_depth
        edited.append(results(quendo.run(model)))
    assert edited[0] == edited[1] == edited[2]
    assert edited[0]["problems"][1]["excavationDepth"] == 16.0  # the report's depth unit, feet
    assert edited[0]["problems"][1] != results(quendo.run(DECK))["problems"][1]


@pytest.mark.parametrize("path, value, fragment", [
    ("stages[1].excavation_depth", "deep", "number"),
    ("stages[1].wall.increments", 0, "out of range"),
    ("stages[1].no_such_key", 1, "unknown key"),
])
def test_a_bad_value_is_refused_with_its_key_path_and_leaves_the_model(path, value, fragment):
    model = quendo.Model.load(DECK)
    before = model.to_toml()
    with pytest.raises(quendo.InputError, match=fragment) as caught:
        model.set(path, value)
    assert caught.value.key_path == path
    assert caught.value.file == str(DECK) or caught.value.file.endswith("three_stage.dat")
    assert model.to_toml() == before


def test_names_that_are_not_in_the_model():
    model = quendo.Model.load(DECK)
    assert not hasattr(model.stages[0], "no_such_key")
    with pytest.raises(IndexError):
        model.stages[9]
    assert len(model.stages) == 3
    assert model.stages[-1].title == model.stages[2].title


def test_files_and_copies(tmp_path):
    model = quendo.Model.load(DECK)
    twin = model.copy()
    twin.stages[1].excavation_depth = 192.0
    assert model.stages[1].excavation_depth != 192.0

    twin.save(tmp_path / "wall.toml")
    twin.save(tmp_path / "wall.dat")
    assert (tmp_path / "wall.dat").read_text() == twin.to_deck()
    again = quendo.Model.load(tmp_path / "wall.toml")
    assert again.to_deck() == twin.to_deck()
    run = quendo.run(tmp_path / "wall.toml")
    assert run.input == str(tmp_path / "wall.toml")
    assert results(run) == results(quendo.run(tmp_path / "wall.dat"))


def test_a_fault_in_a_model_file_names_file_and_line(tmp_path):
    text = quendo.Model.load(DECK).to_toml().replace("increments = 40", "increments = -40", 1)
    path = tmp_path / "bad.toml"
    path.write_text(text)
    with pytest.raises(quendo.InputError) as caught:
        quendo.run(path)
    error = caught.value
    assert error.file.endswith("bad.toml")
    assert text.splitlines()[error.line - 1].strip() == "increments = -40"
    assert error.key_path == "stages[0].wall.increments"
