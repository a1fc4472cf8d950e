"""Running an analysis and reading its results."""

import os
import threading
import warnings as _warnings
from collections import namedtuple
from functools import cached_property

from . import _core
from ._errors import InputError, QuendoWarning, RunError

Message = namedtuple("Message", ["kind", "text"])
Message.__doc__ = """A message of the engine during a run: ``kind`` is "progress",
"warning" or "error", ``text`` the line(s) the command prints on stderr."""

# Statuses that are faults of the surroundings, not results.
_RUN_FAULTS = {"files-not-opened", "write-failed", "directory-in-use", "internal-error"}


def run(source, *, workdir=None, keep_files=False, min_passive_safety=1.5):
    """Run an analysis and return its :class:`Run`.

    Args:
        source: a deck (``.dat``) or model file (``.toml``) path, or a
            :class:`quendo.Model`.
        workdir: directory to run in (created when missing; its files are
            kept). Default: a fresh temporary directory, removed after the run
            unless ``keep_files`` is true: under ``TMPDIR`` when it is set,
            else in the RAM file system (``/dev/shm``) for a run whose files
            are removed, else the system's temporary directory.
        keep_files: keep the report (``.out``), plot data (``.plt``) and
            monitor log (``.mon``) of a temporary run directory
            (see :attr:`Run.directory`, :meth:`Run.report_text`).
        min_passive_safety: the passive safety of the embedment below which
            a wall is warned of as close to failing (``quendo run
            --min-passive-safety``); see :attr:`Problem.passive_safety`.

    The analysis releases the GIL, so runs in several threads proceed in
    parallel; each run has its own directory and results. Ctrl-C stops a
    running analysis at its next iteration and raises KeyboardInterrupt.

    A run that stops on a stop code or whose problems find no solution is
    returned, not raised: see :attr:`Run.status` and :attr:`Problem.ending`.
    Engine warnings are also issued as :class:`quendo.QuendoWarning`.

    Raises:
        InputError: the model or deck has a fault (``run`` attribute: the
            results of the problems before it).
        RunError: the run's files could not be opened or written, or the
            engine met an internal fault.
        FileNotFoundError: ``source`` does not exist.
        OSError: the run directory could not be set up.
    """
    from ._model import Model

    deck_text, deck_name, input_path, recorded = "", "", "", ""
    if isinstance(source, Model):
        deck_text = source.to_deck()
        deck_name = source._deck_name()
        recorded = source.source or ""
    else:
        path = os.path.abspath(os.fspath(source))
        if not os.path.isfile(path):
            raise FileNotFoundError(f"no input file '{os.fspath(source)}'")
        if path.lower().endswith(".toml"):
            model = Model.load(path)
            deck_text, deck_name, recorded = model.to_deck(), model._deck_name(), path
        else:
            input_path = path
    record = _core.run(input_path, deck_text, deck_name, recorded,
                       os.fspath(workdir) if workdir is not None else "", bool(keep_files),
                       float(min_passive_safety), threading.current_thread() is threading.main_thread())
    result = Run(record)
    for text in result.warnings:
        _warnings.warn(text, QuendoWarning, stacklevel=2)
    if result.status == "input-error":
        raise InputError.from_engine(result.message, run=result)
    if result.status in _RUN_FAULTS:
        raise RunError(result.message or result.status, status=result.status, run=result)
    return result


class Run:
    """The outcome of one analysis: status, messages and one :class:`Problem`
    per problem of the input, in input order."""

    def __init__(self, record):
        self._record = record

    @property
    def status(self):
        """How the run ended, in the words of the JSON document: "completed",
        "input-error", "stopped", "cancelled", "files-not-opened",
        "write-failed", "directory-in-use" or "internal-error"."""
        return self._record.status

    @property
    def message(self):
        """The input error, stop reason or files problem ("" when none)."""
        return self._record.message

    @property
    def stop_code(self):
        """The stop code of a run that stopped on one, else None."""
        return self._record.stop_code

    @cached_property
    def messages(self):
        """Every message of the engine, in order, as :class:`Message` tuples
        (kind, text); the command prints these on stderr."""
        return [Message(kind, text) for kind, text in self._record.messages]

    @cached_property
    def warnings(self):
        """The engine's warnings about this run: the warning messages'
        texts without the surrounding blank lines and the "quendo: warning: "
        prefix the command prints them with."""
        return [_warning_text(m.text) for m in self.messages if m.kind == "warning"]

    @cached_property
    def problems(self):
        """One :class:`Problem` per problem started, in input order."""
        return [Problem(self._record, i) for i in range(self._record.problem_count)]

    @property
    def input(self):
        """Absolute path of the input that ran (the model file for a model)."""
        return self._record.input

    @property
    def directory(self):
        """The run directory when its files were kept, else None."""
        return self._record.directory or None

    @property
    def engine_seconds(self):
        """Elapsed time of the analysis itself, in seconds."""
        return self._record.engine_seconds

    def summary(self):
        """The per-problem summary that ``quendo run`` prints (text)."""
        return self._record.summary()

    def to_json(self):
        """The results as the JSON document of ``quendo run --json`` (text)."""
        return self._record.to_json()

    def report_text(self):
        """The engineering report (the ``.out`` file) as text; needs the files
        kept (``keep_files=True`` or a ``workdir``)."""
        if self.directory is None:
            raise FileNotFoundError("the run's files were not kept; run with keep_files=True or a workdir")
        with open(self._record.report_path, encoding="latin-1") as report:
            return report.read()

    def plot(self, quantities=None, problems=None):
        """A matplotlib Figure of the results along the wall, depth downwards.

        Args:
            quantities: any of "pressure", "deflection", "moment", "shear",
                "soil_reaction" (default: all five, one panel each, sharing the
                depth axis).
            problems: indices (0-based) of the problems to draw (default: every
                problem with results; stages are overlaid).

        The figure is returned, not shown (``fig.savefig(...)``, or display it
        in a notebook).
        """
        from ._plot import plot_run
        return plot_run(self, quantities, problems)

    def __repr__(self):
        endings = [p.ending for p in self.problems]
        solved = endings.count("solved")
        name = os.path.basename(self.input) if self.input else "?"
        return f"<quendo.Run {self.status}: {len(endings)} problem(s), {solved} solved, input {name}>"


def _warning_text(text):
    text = text.strip()
    prefix = "quendo: warning: "
    return text[len(prefix):] if text.startswith(prefix) else text


def _units(problem_units, columns):
    return {column: problem_units[unit] for column, unit in columns.items()}


class Problem:
    """One problem (construction stage) of a run.

    Units follow the problem's unit system (English or SI) and are never
    converted: depths along the wall in ``units["depth"]`` (FT or M), other
    lengths in ``units["length"]`` (IN or M), forces in ``units["force"]``,
    moments in ``units["moment"]``, soil reaction and pressures in
    ``units["force_per_length"]``. Every DataFrame carries the unit of each
    column in ``df.attrs["units"]``.

    Attributes:
        number: 1-based number in input order.
        title: the problem's title.
        stage: the stage code of the input.
        unit_system: "English" or "SI".
        units: unit label of each quantity (depth, length, force, moment,
            force_per_length, rigidity, slope).
        ending: "solved", "deflection-exceeded", "not-closed", "ended-early"
            or "stopped".
        reason: why it did not solve ("" when solved).
        iterations: iterations used (None when it ended before iterating).
        excavation_depth: depth unit.
        increments, increment: stations 0..increments, spacing (length unit).
        passive_safety: the ultimate resistance of the soil below the
            excavation over the resistance mobilised there (None without
            results or without mobilised resistance); warned of below
            ``min_passive_safety``.
        embedment_at_ultimate: fraction of the stations below the excavation
            at their ultimate resistance.
        ultimate_ranges: (top, bottom) depth ranges where the soil is at its
            ultimate resistance.
        extremes: the largest deflection and shear (magnitude, sign kept), the
            largest and smallest moment, each None or a dict of value, depth
            and station.
    """

    _SCALARS = ("number", "title", "stage", "unit_system", "units", "increments", "increment",
                "excavation_depth", "water_table_depth", "excavation_water_depth",
                "earth_pressure_option", "py_option", "max_iterations", "iterations",
                "ending", "reason", "warnings", "title_cut", "passive_safety", "min_passive_safety",
                "embedment_at_ultimate", "ultimate_ranges", "extremes")

    def __init__(self, record, index):
        self._record = record
        self._index = index
        info = _core.problem_info(record, index)
        for name in self._SCALARS:
            setattr(self, name, info[name])

    def _table(self, name, units):
        try:
            import pandas as pd  # only when a table is asked for: import quendo stays light
        except ImportError as error:
            raise ImportError("quendo's result tables need pandas (pip install pandas, "
                              "or Debian's python3-pandas)") from error
        frame = pd.DataFrame(_core.problem_table(self._record, self._index, name))
        frame.attrs["units"] = _units(self.units, units)
        return frame

    @cached_property
    def stations(self):
        """DataFrame, one row per station: station, depth, deflection, slope,
        moment, shear, soil_reaction (per length of wall), net_force (per
        station), EI; the soil's limits there: ultimate_toward_excavation and
        ultimate_toward_backfill (the largest resistance of the curves for
        the wall moving each way; NaN where no curve acts), mobilisation (soil
        reaction over the ultimate in the direction of movement, 1 = at the
        ultimate), earth_pressure_load and net_pressure (earth pressure plus
        soil reaction, positive toward the excavation), all per length of
        wall. Empty when the problem did not solve."""
        per_length = "force_per_length"
        return self._table("stations", {"depth": "depth", "deflection": "length", "slope": "slope",
                                        "moment": "moment", "shear": "force", "soil_reaction": per_length,
                                        "net_force": "force", "EI": "rigidity",
                                        "ultimate_toward_excavation": per_length,
                                        "ultimate_toward_backfill": per_length,
                                        "earth_pressure_load": per_length, "net_pressure": per_length})

    @cached_property
    def tiebacks(self):
        """DataFrame, one row per tie-back: number, station, depth, angle
        (degrees), spacing, horizontal_force_per_station, force_per_station,
        force_per_tieback."""
        frame = self._table("tiebacks", {"depth": "depth", "spacing": "depth",
                                         "horizontal_force_per_station": "force", "force_per_station": "force",
                                         "force_per_tieback": "force"})
        frame.attrs["units"]["angle"] = "DEG"
        return frame

    @cached_property
    def restraints(self):
        """DataFrame, one row per restraint: station, depth, force, moment."""
        return self._table("restraints", {"depth": "depth", "force": "force", "moment": "moment"})

    @cached_property
    def node_reactions(self):
        """DataFrame, one row per node reaction: number, station, depth, force."""
        return self._table("node_reactions", {"depth": "depth", "force": "force"})

    @cached_property
    def pressure(self):
        """DataFrame of the earth-pressure rows (per length of wall): depth,
        load (what loads the wall), total, soil, uniform, apparent, surcharge,
        water."""
        return self._table("pressure", {c: "force_per_length" for c in
                                        ("load", "total", "soil", "uniform", "apparent", "surcharge", "water")}
                           | {"depth": "depth"})

    @cached_property
    def curves(self):
        """DataFrame of the p-y curves used, one row per point: station (the
        first station the curve serves), last_station, depth, side ("retained"
        for the earth-pressure springs of the soil behind the wall,
        "excavation" for the curves of the soil in front of it), soil_type
        (of a generated curve's layer, 1..7; 0 otherwise), point (index along
        the curve), y (length unit), p (force per length)."""
        return self._table("curves", {"depth": "depth", "y": "length", "p": "force_per_length"})

    @cached_property
    def last_iterate(self):
        """DataFrame of depth and deflection of the last solve of a problem
        that found no solution: what the wall was doing when the iteration
        gave up, not a result. Empty otherwise."""
        return self._table("last_iterate", {"depth": "depth", "deflection": "length"})

    def plot_curves(self, stations=None):
        """A matplotlib Figure of the p-y curves serving ``stations`` (station
        numbers; default: every curve)."""
        from ._plot import plot_curves
        return plot_curves(self, stations)

    def __repr__(self):
        detail = f"in {self.iterations} iterations" if self.iterations is not None else ""
        return f"<quendo.Problem {self.number} {self.title!r}: {self.ending} {detail}".rstrip() + ">"
