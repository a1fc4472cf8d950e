"""Exceptions and warnings of the quendo package."""

import re

# "FILE, line N: ITEM: what is wrong", as the engine words a deck fault.
_DECK_MESSAGE = re.compile(r"^(?P<file>.+?), line (?P<line>\d+): (?P<rest>.*)$", re.S)


class InputError(ValueError):
    """A fault of a model file or deck (or of a value assigned to a model).

    Attributes:
        message: the description of the fault, as the command prints it.
        file: the file it is in (None when it is not in a file).
        line: its 1-based line number (None when unknown).
        key_path: the model key it concerns, e.g. ``"stages[1].excavation_depth"``
            (None for deck faults, whose message names the record and item).
        diagnostics: every fault found, each a dict with ``file``, ``line``,
            ``column``, ``key_path`` and ``message`` (the first is the one above).
        run: for a fault found while running a deck, the :class:`quendo.Run` with
            the results of the problems before it; otherwise None.
    """

    def __init__(self, message, *, file=None, line=None, key_path=None, diagnostics=None, run=None):
        super().__init__(message)
        self.message = message
        self.file = file
        self.line = line
        self.key_path = key_path
        self.diagnostics = list(diagnostics or [])
        self.run = run

    @classmethod
    def from_engine(cls, message, run=None):
        match = _DECK_MESSAGE.match(message)
        if match is None:
            return cls(message, run=run)
        return cls(message, file=match["file"], line=int(match["line"]), run=run,
                   diagnostics=[{"file": match["file"], "line": int(match["line"]), "column": 0,
                                 "key_path": None, "message": match["rest"]}])


class RunError(RuntimeError):
    """A run that could not do its work for reasons outside the input: its files
    could not be opened or written, another run holds the directory, or the
    engine met an internal fault. ``status`` is the engine's status in words,
    ``run`` the :class:`quendo.Run` with whatever it produced."""

    def __init__(self, message, *, status, run=None):
        super().__init__(message)
        self.message = message
        self.status = status
        self.run = run


class QuendoWarning(UserWarning):
    """A warning of the engine about a run (e.g. a wall that nothing holds)."""
