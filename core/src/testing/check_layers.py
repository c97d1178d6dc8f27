#!/usr/bin/env python3
"""Fails when a folder of core/src includes a header of a folder it may not depend on.

The allowed edges mirror the libraries each folder's CMakeLists.txt links: dependencies
point down, never up or sideways.
"""
import os
import re
import sys

BELOW = {
    "base": set(),
    "platform": {"base"},
    "json": {"base"},
    "net": {"platform", "base"},
    "records": {"json", "base"},
    "extract": {"net", "platform", "base"},
    "checks": {"records", "json", "base"},
    "llm": {"records", "net", "json", "platform", "base"},
    "enrich": {"records", "net", "json", "platform", "base"},
    "convert": {"extract", "llm", "checks", "enrich", "records", "net", "json", "platform", "base"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


def main(root):
    bad = []
    for folder, allowed in BELOW.items():
        for d, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if not f.endswith((".cpp", ".hpp", ".h")):
                    continue
                p = os.path.join(d, f)
                with open(p, encoding="utf-8", errors="replace") as fh:
                    for inc in INCLUDE.findall(fh.read()):
                        if inc in (folder, "testing") or inc not in BELOW:
                            continue
                        if inc not in allowed:
                            bad.append(f"{os.path.relpath(p, root)} includes {inc}/")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
