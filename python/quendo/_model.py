"""Models: the readable model file edited in code (filled in with the model layer)."""


class Model:
    """A wall model (placeholder until the model layer is bound)."""

    source = None
