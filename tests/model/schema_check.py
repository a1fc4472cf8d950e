"""Every shipped model validates against docs/model.schema.json.

Run by CTest: python3 schema_check.py SCHEMA MODEL...; exits 77 (skipped)
when tomllib (Python 3.11) or jsonschema is not installed.
"""
import json
import sys

try:
    import tomllib
    import jsonschema
except ImportError as missing:  # pragma: no cover - depends on the machine
    print(f"skipped: {missing.name} is not installed")
    sys.exit(77)


def main(schema_path, model_paths):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    faults = 0
    for path in model_paths:
        with open(path, "rb") as f:
            model = tomllib.load(f)
        for error in validator.iter_errors(model):
            faults += 1
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: {where}: {error.message}")
    print(f"{len(model_paths)} models checked, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
