#!/usr/bin/env python3
"""Checks Qt translation files: every text has a finished translation that keeps the text's placeholders
(%1, %2, ...) and line breaks, and none is left over from a text the sources no longer hold.
Usage: ts_complete.py FILE.ts...   Prints one line per fault and exits 1 when there is any."""
import re
import sys
import xml.etree.ElementTree as ET


def faults(path):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = translation.text if translation is not None else None
            kind = translation.get("type") if translation is not None else None
            where = f"{path}: {name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete"):
                yield f"{where} is {kind}"
            elif not text:
                yield f"{where} has no translation"
            elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                yield f"{where}: the translation {text!r} changes the placeholders"
            elif source.count("\n") != text.count("\n"):
                yield f"{where}: the translation {text!r} changes the line breaks"


def main(paths):
    found = [fault for path in paths for fault in faults(path)]
    for fault in found:
        print(fault)
    return 1 if found or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
