"""Wall models edited in code, through the model layer of the engine.

A model is what a model file (``.toml``) holds: the unit system and the
construction stages, each stage taking from the stage before every group it
does not give. Keys are the model file's own names; values keep the units the
model file states (nothing is converted). Reading an item gives the stage's
effective value (inherited or its own); assigning writes it into that stage.
"""

import json
import os


class Model:
    """A wall model, loaded from a model file or a deck and edited by key.

    Edit with attributes or items named as in the model file::

        model = quendo.Model.load("examples/three_stage.dat")
        model.stages[1].excavation_depth = 16.0          # depth unit of the model
        model["stages"][1]["excavation_depth"] = 16.0    # the same
        model.set("stages[1].excavation_depth", 16.0)    # the same, by key path

    Every assignment is checked against the whole model at once; a value the
    model cannot take raises :class:`quendo.InputError` (with ``key_path``)
    and leaves the model unchanged.
    """

    __slots__ = ("_core",)

    def __init__(self, core):
        object.__setattr__(self, "_core", core)

    @classmethod
    def load(cls, path):
        """Read a model file (``.toml``) or a deck (``.dat``; any other
        extension is read as a deck). Raises InputError on a fault."""
        path = os.fspath(path)
        if not os.path.isfile(path):
            raise FileNotFoundError(f"no model file '{path}'")
        from . import _core
        return cls(_core.Model.load(path))

    @classmethod
    def from_toml(cls, text, source_name="<model>"):
        """A model from model-file text."""
        from . import _core
        return cls(_core.Model.from_toml(text, source_name))

    @classmethod
    def from_deck(cls, text, source_name="<deck>"):
        """A model from deck text."""
        from . import _core
        return cls(_core.Model.from_deck(text, source_name))

    @property
    def source(self):
        """The file (or name) the model was read from."""
        return self._core.source_name

    def save(self, path):
        """Write the model to ``path``: a model file for ``.toml``, else a deck.
        The file is written under a temporary name and renamed into place."""
        path = os.fspath(path)
        text = self.to_toml() if path.lower().endswith(".toml") else self.to_deck()
        temporary = f"{path}.{os.getpid()}.tmp"
        try:
            with open(temporary, "w", encoding="utf-8", newline="") as out:
                out.write(text)
            os.replace(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.remove(temporary)
            raise

    def to_toml(self):
        """The model file text."""
        return self._core.to_toml()

    def to_deck(self):
        """The engine's input deck as text."""
        return self._core.to_deck()

    def to_dict(self):
        """The whole model as plain Python values (dicts and lists), keys as in the model file."""
        return json.loads(self._core.to_json())

    def get(self, key_path):
        """The value at a key path such as ``"stages[1].excavation_depth"``,
        as plain Python values (the effective value for inherited stage keys)."""
        return json.loads(self._core.get(key_path))

    def set(self, key_path, value):
        """Set the value at a key path; checked against the whole model
        (InputError on a fault, the model left unchanged)."""
        self._core.set(key_path, json.dumps(_plain(value), allow_nan=False))

    def warnings(self):
        """Plausibility warnings: things the engine accepts that are most
        likely not meant. Each a dict with file, line, column, key_path,
        message and text."""
        return self._core.warnings()

    def copy(self):
        """An independent copy."""
        return Model(self._core.copy())

    __copy__ = copy

    def __deepcopy__(self, memo):
        return self.copy()

    def _deck_name(self):
        stem = os.path.splitext(os.path.basename(self.source or ""))[0]
        return (stem or "model") + ".dat"

    # Editing by the model file's names: model.stages, model["units"].
    def __getattr__(self, name):
        return _item(self, name, AttributeError)

    def __setattr__(self, name, value):
        self.set(name, value)

    def __getitem__(self, key):
        return _item(self, _key(key), KeyError)

    def __setitem__(self, key, value):
        self.set(_key(key), value)

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self.to_dict()))

    def __repr__(self):
        model = self.to_dict()
        stages = model.get("stages", [])
        name = os.path.basename(self.source) if self.source else "?"
        return f"<quendo.Model {name!r}: {model.get('units', '?')} units, {len(stages)} stage(s)>"


def _key(key):
    if isinstance(key, str) and key.isidentifier():
        return key
    raise KeyError(f"model keys are names: {key!r}")


def _plain(value):
    """Values as JSON takes them (a Node assigned elsewhere, numpy scalars)."""
    if isinstance(value, Node):
        return value.value()
    if hasattr(value, "item") and not isinstance(value, (list, dict, str)):
        return value.item()
    return value


def _item(model, path, missing):
    """The value at `path`: a Node for a table or array, else the plain value."""
    from ._errors import InputError
    if path.startswith("__"):
        raise missing(path)
    try:
        text = model._core.get(path)
    except InputError as error:
        detail = error.diagnostics[0]["message"] if error.diagnostics else error.message
        raise missing(f"{path}: {detail}") from None
    value = json.loads(text)
    if isinstance(value, (dict, list)):
        return Node(model, path)
    return value


class Node:
    """A table or array inside a model, addressed by its key path; reads and
    writes go to the model (``node.value()`` gives its plain value)."""

    __slots__ = ("_model", "_path")

    def __init__(self, model, path):
        object.__setattr__(self, "_model", model)
        object.__setattr__(self, "_path", path)

    def value(self):
        """The plain Python value (dict or list)."""
        return self._model.get(self._path)

    def _child(self, key):
        if isinstance(key, int):
            if key < 0:
                key += len(self)
            return f"{self._path}[{key}]"
        return f"{self._path}.{_key(key)}"

    def __getattr__(self, name):
        return _item(self._model, self._child(name), AttributeError)

    def __setattr__(self, name, value):
        self._model.set(self._child(name), value)

    def __getitem__(self, key):
        try:
            return _item(self._model, self._child(key), IndexError if isinstance(key, int) else KeyError)
        except IndexError:
            raise IndexError(f"{self._path}[{key}] is out of range") from None

    def __setitem__(self, key, value):
        self._model.set(self._child(key), value)

    def __len__(self):
        return len(self.value())

    def __iter__(self):
        value = self.value()
        if isinstance(value, dict):
            return iter(value)
        return (self[i] for i in range(len(value)))

    def __eq__(self, other):
        return self.value() == _plain(other)

    __hash__ = None

    def __dir__(self):
        value = self.value()
        return sorted(value) if isinstance(value, dict) else []

    def __repr__(self):
        return f"<quendo.Model item {self._path}: {json.dumps(self.value())[:200]}>"
