"""The key tables of docs/model-format.md name exactly the keys of
docs/model.schema.json: a key added to the model without its row, or a row
left behind by a renamed key, fails here.

Run by CTest: python3 docs_check.py SCHEMA MARKDOWN
"""
import json
import re
import sys

ROW = re.compile(r"^\|\s*`([a-z_0-9.]+)`\s*\|")


def keys_below(node, defs):
    """Every property name of a schema node, through nested tables and lists."""
    if "$ref" in node:
        node = defs[node["$ref"].rsplit("/", 1)[1]]
    names = set()
    for choice in node.get("anyOf", []) + node.get("oneOf", []):
        names |= keys_below(choice, defs)
    if "items" in node and isinstance(node["items"], dict):
        names |= keys_below(node["items"], defs)
    for name, child in node.get("properties", {}).items():
        names.add(name)
        names |= keys_below(child, defs)
    return names


def documented(markdown):
    """Keys of the table rows under each heading: {heading: set of keys}."""
    sections, current = {}, None
    for line in markdown.splitlines():
        heading = re.match(r"^#{2,3} (.+)$", line)
        if heading:
            current = heading.group(1).strip()
            sections.setdefault(current, set())
            continue
        row = ROW.match(line)
        if row and current is not None:
            # "top.gamma" documents gamma inside top.
            sections[current] |= set(row.group(1).split("."))
    return sections


def main(schema_path, markdown_path):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    with open(markdown_path, encoding="utf-8") as f:
        sections = documented(f.read())
    defs = schema["$defs"]
    stage = defs["stage"]["properties"]
    faults = []

    def compare(heading, expected):
        written = sections.get(heading)
        if written is None:
            faults.append(f"no section '{heading}' for its keys")
            return
        for key in sorted(expected - written):
            faults.append(f"'{heading}': key `{key}` is in the schema but not in the table")
        for key in sorted(written - expected):
            faults.append(f"'{heading}': key `{key}` is in the table but not in the schema")

    groups = {name for name, node in stage.items() if keys_below(node, defs)}
    compare("Stage keys", set(stage) - groups)
    for group in sorted(groups):
        compare(group, keys_below(stage[group], defs))
    for fault in faults:
        print(fault)
    print(f"{len(groups) + 1} key tables checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
