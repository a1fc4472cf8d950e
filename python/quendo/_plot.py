"""matplotlib figures of a run: the wall's results against depth, p-y curves.

Figures are made with matplotlib.figure.Figure, not pyplot, so nothing is
shown or kept in pyplot's list of open figures; the caller decides."""

_PANELS = {
    "pressure": ("Earth pressure", "load", "force_per_length"),
    "deflection": ("Deflection", "deflection", "length"),
    "moment": ("Bending moment", "moment", "moment"),
    "shear": ("Shear", "shear", "force"),
    "soil_reaction": ("Soil reaction", "soil_reaction", "force_per_length"),
}


def _figure(columns, rows=1):
    from matplotlib.figure import Figure
    return Figure(figsize=(3.2 * columns, 6.0 * rows), layout="constrained")


def plot_run(run, quantities=None, problems=None):
    quantities = list(quantities or _PANELS)
    unknown = [q for q in quantities if q not in _PANELS]
    if unknown:
        raise ValueError(f"unknown quantity {unknown[0]!r}; choose from {', '.join(_PANELS)}")
    chosen = run.problems if problems is None else [run.problems[i] for i in problems]
    chosen = [p for p in chosen if len(p.stations) or len(p.pressure)]
    fig = _figure(len(quantities))
    axes = fig.subplots(1, len(quantities), sharey=True, squeeze=False)[0]
    for ax, quantity in zip(axes, quantities):
        title, column, unit = _PANELS[quantity]
        units = ""
        for problem in chosen:
            table = problem.pressure if quantity == "pressure" else problem.stations
            if table.empty:
                continue
            ax.plot(table[column], table["depth"], label=f"{problem.number}: {problem.title}"[:48])
            units = problem.units[unit]
        ax.axvline(0.0, color="0.6", linewidth=0.8)
        ax.set_title(title)
        ax.set_xlabel(f"{quantity.replace('_', ' ')} ({units})" if units else quantity.replace("_", " "))
        ax.grid(True, linewidth=0.4, alpha=0.6)
    if chosen:
        axes[0].set_ylabel(f"depth ({chosen[0].units['depth']})")
        axes[0].invert_yaxis()  # shared: every panel reads downwards
        # Beside the last panel, where constrained layout keeps room for it.
        axes[-1].legend(loc="upper left", bbox_to_anchor=(1.02, 1.0), fontsize="small")
    return fig


def plot_curves(problem, stations=None):
    curves = problem.curves
    if stations is not None:
        wanted = set(stations)
        curves = curves[[any(first <= s <= last for s in wanted)
                         for first, last in zip(curves["station"], curves["last_station"])]]
    fig = _figure(2)
    ax = fig.subplots()
    for (station, depth), points in curves.groupby(["station", "depth"], sort=True):
        ax.plot(points["y"], points["p"], marker=".", label=f"station {station} ({depth:g} {problem.units['depth']})")
    ax.set_xlabel(f"y ({problem.units['length']})")
    ax.set_ylabel(f"p ({problem.units['force_per_length']})")
    ax.set_title(f"p-y curves, problem {problem.number}")
    ax.grid(True, linewidth=0.4, alpha=0.6)
    if len(curves):
        ax.legend(fontsize="small")
    return fig
