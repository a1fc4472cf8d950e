"""The README's worked Python script runs as written."""

import os
import re
import subprocess
import sys

import pytest

from conftest import SOURCE

pytest.importorskip("pandas", reason="pandas is not installed")
pytest.importorskip("matplotlib", reason="matplotlib is not installed")


def test_the_worked_script_runs_as_written(tmp_path):
    readme = (SOURCE / "README.md").read_text(encoding="utf-8")
    scripts = [block for block in re.findall(r"```python\n(.*?)```", readme, re.S) if "Model.load" in block]
    assert len(scripts) == 1
    # Run from a directory of its own that sees the examples where the README's paths expect them.
    (tmp_path / "examples").symlink_to(SOURCE / "examples")
    done = subprocess.run([sys.executable, "-c", scripts[0]], cwd=tmp_path, capture_output=True, text=True,
                          env=dict(os.environ, MPLBACKEND="Agg"))
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("180.0\n")
    assert (tmp_path / "three_stage_moments.png").stat().st_size > 0
    assert (tmp_path / "three_stage_deeper.toml").is_file()
