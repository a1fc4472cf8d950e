"""Figures: every stage overlaid on one downward depth axis, p-y curves."""

import pytest

import quendo
from conftest import EXAMPLES

pytest.importorskip("pandas", reason="pandas is not installed")
pytest.importorskip("matplotlib", reason="matplotlib is not installed")


@pytest.fixture(scope="module")
def three_stage():
    return quendo.run(EXAMPLES / "three_stage.dat")


def test_the_run_figure_overlays_the_stages_downwards(three_stage):
    fig = three_stage.plot()
    assert [ax.get_title() for ax in fig.axes] == ["Earth pressure", "Deflection", "Bending moment", "Shear",
                                                   "Soil reaction"]
    assert all(len(ax.get_lines()) == 3 + 1 for ax in fig.axes)  # three stages and the zero line
    assert all(ax.yaxis_inverted() for ax in fig.axes)
    assert fig.axes[2].get_xlabel() == "moment (LBS-IN)"


def test_chosen_quantities_and_problems(three_stage):
    fig = three_stage.plot(quantities=["moment"], problems=[0, 2])
    (ax,) = fig.axes
    first, third = ax.get_lines()[:2]
    assert list(first.get_xdata()) == list(three_stage.problems[0].stations["moment"])
    assert list(third.get_ydata()) == list(three_stage.problems[2].stations["depth"])
    with pytest.raises(ValueError, match="unknown quantity"):
        three_stage.plot(quantities=["torque"])


def test_py_curves_of_chosen_stations(three_stage):
    problem = three_stage.problems[0]
    curves = problem.curves
    everything = problem.plot_curves()
    assert len(everything.axes[0].get_lines()) == len(curves.groupby("station"))
    first = int(curves["station"].iloc[0])
    (line,) = problem.plot_curves(stations=[first]).axes[0].get_lines()
    assert list(line.get_xdata()) == list(curves[curves["station"] == first]["y"])
