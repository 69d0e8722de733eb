#!/usr/bin/env python3
"""Checks that no folder of the tree includes a header of a folder above it.

The folders are listed bottom to top; a file may include headers of its own folder and of the folders
listed before it. Prints every include that reaches upwards (file, line, the header) and exits with 1 if
there is one. Usage: check_layering.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

# Bottom to top: the platform layers, the window-free libraries, the libraries that draw and report,
# the programs.
LAYERS = [
    "platform/text",
    "platform/arrays",
    "platform/launch",
    "platform/windows",
    "spectrum",
    "results",
    "engine",
    "figures",
    "drawing",
    "render",
    "report",
    "tubegen",
    "frontend",
    "batch",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The index of the layer a path (relative to the source dir) lies in, the longest match; None outside."""
    text = str(path)
    best = None
    for index, layer in enumerate(LAYERS):
        if text == layer or text.startswith(layer + "/"):
            if best is None or len(layer) > len(LAYERS[best]):
                best = index
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    checked = 0
    for layer in LAYERS:
        for source in sorted((root / layer).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            own = layer_of(source.relative_to(root))
            checked += 1
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = layer_of(pathlib.Path(match.group(1)))
                if target is not None and target > own:
                    faults.append(f"{source.relative_to(root)}:{number}: includes {match.group(1)}, "
                                  f"a header of {LAYERS[target]}, which lies above {LAYERS[own]}")
    for fault in faults:
        print(fault)
    print(f"check_layering: {checked} files, {len(faults)} includes reaching upwards")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
