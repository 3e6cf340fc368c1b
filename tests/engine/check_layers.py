#!/usr/bin/env python3
"""Fails, naming file, line and include, on any include against the layer order.

The engine's order is read from the README's layout section (the line that starts "Engine layers"),
so it is written down in one place: a folder of engine/ includes its own headers and those of lower
layers; layers listed together (comma-separated) are peers and do not include each other. Above
the engine, game/ and demo/ include the engine and themselves, server/ the engine and the game,
app/ includes all of them and the allocation counter, and nothing includes app/. The system headers
that belong to one layer are included only there: SDL and the browser's HTML5 API by the platform,
GL by render, the HTTP library by net.

Usage: check_layers.py SOURCE_ROOT
"""

import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERS_LINE = re.compile(r"^Engine layers\b")

# What each top-level folder may include of the project, besides itself.
TOP_LEVEL = {
    "engine": set(),
    "game": {"engine"},
    "demo": {"engine"},
    "server": {"engine", "game"},
    "app": {"engine", "game", "demo", "server", "tools"},
    "tools": set(),
}
CHECKED = ["engine", "game", "demo", "server", "app", "tools/alloc_counter"]

# System headers (by prefix) and the folders allowed to include them: one engine layer, and for
# the HTTP library also the leaderboard server, a program of its own that serves it.
OWNED_HEADERS = [
    ("SDL", ("engine/platform/",)),
    ("emscripten/html5.h", ("engine/platform/",)),
    ("epoxy/", ("engine/render/",)),
    ("GLES", ("engine/render/",)),
    ("GL/", ("engine/render/",)),
    ("httplib.h", ("engine/net/", "server/")),
]


def read_order(readme):
    """The engine's layers as {name: rank}, from the README's "Engine layers" line."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        if LAYERS_LINE.match(line):
            # The order is one sentence, which may run on to the next lines.
            text = line
            for more in lines[i + 1 :]:
                if text.rstrip().endswith(".") or not more.strip():
                    break
                text += " " + more
            text = text.rstrip().rstrip(".")
            chain = text[text.index(":") + 1 :] if ":" in text else text
            order = {}
            for rank, tier in enumerate(chain.split("←")):
                for name in re.findall(r"`([a-z0-9_]+)`", tier):
                    order[name] = rank
            if order:
                return order
    raise ValueError(f'{readme}: no line starting "Engine layers" with the order in backticks')


def top_of(path):
    return path.split("/")[0]


def resolve(root, including, name):
    """The repository path a quoted include names, or None for a header outside the project."""
    if name.split("/")[0] in TOP_LEVEL or name.split("/")[0] in ("bench", "tests"):
        return name
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.isfile(os.path.join(root, beside)) and not beside.startswith(".."):
        return beside
    return None


def check_project_include(order, path, target):
    """Why PATH may not include TARGET, or None when it may."""
    source_top, target_top = top_of(path), top_of(target)
    if target_top != source_top and target_top not in TOP_LEVEL[source_top]:
        return f"{source_top}/ may not include {target_top}/"
    if source_top != "engine" or target_top != "engine":
        return None
    source_layer, target_layer = path.split("/")[1], target.split("/")[1]
    if source_layer == target_layer:
        return None
    for layer in (source_layer, target_layer):
        if layer not in order:
            return f"engine/{layer}/ is in no layer of the README's order"
    if order[target_layer] == order[source_layer]:
        return f"{source_layer} and {target_layer} are peers and may not include each other"
    if order[target_layer] > order[source_layer]:
        return f"{source_layer} is below {target_layer} and may not include it"
    return None


def check_system_include(path, name):
    for prefix, owners in OWNED_HEADERS:
        if name.startswith(prefix):
            if not path.startswith(owners):
                return f"only {' and '.join(owners)} include{'s' if len(owners) == 1 else ''} {prefix}"
    return None


def sources(root):
    for folder in CHECKED:
        base = os.path.join(root, folder)
        for directory, _, files in os.walk(base):
            for file in sorted(files):
                if file.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(directory, file), root).replace(os.sep, "/")


def violations(root, order):
    """Every include against the order, as "path:line: includes NAME: why"."""
    found = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, name = match.groups()
                target = resolve(root, path, name) if quote == '"' else None
                if target is None and quote == "<" and name.split("/")[0] in TOP_LEVEL:
                    target = name
                why = check_project_include(order, path, target) if target else check_system_include(path, name)
                if why:
                    found.append(f"{path}:{number}: includes {name}: {why}")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = argv[1]
    try:
        order = read_order(os.path.join(root, "README.md"))
    except (OSError, ValueError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    found = violations(root, order)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order", file=sys.stderr)
        return 1
    layers = sorted(order, key=lambda name: (order[name], name))
    print(f"layer order holds: {', '.join(layers)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
