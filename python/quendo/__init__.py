"""quendo: analysis of flexible retaining walls from Python.

Run a deck or a model file and read the results as pandas DataFrames::

    import quendo
    run = quendo.run("examples/three_stage.dat")
    run.problems[1].stations          # depth, deflection, moment, ... per station
    fig = run.plot()                  # matplotlib Figure, every stage overlaid

Models are edited by the model file's own key names::

    model = quendo.Model.load("examples/three_stage.dat")
    model.stages[1].excavation_depth = 16.0
    run = quendo.run(model)

Importing the package loads neither pandas nor matplotlib; they are imported
when a table or a figure is first asked for.
"""

from . import _core
from ._errors import InputError, QuendoWarning, RunError
from ._model import Model
from ._run import Message, Problem, Run, run

__version__ = _core.version

__all__ = ["run", "Run", "Problem", "Message", "Model", "InputError", "RunError", "QuendoWarning", "__version__"]
