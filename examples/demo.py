#!/usr/bin/env python3
"""A short tour of the `_trelvik` module (run by `make demo`).

1. extract_text() on the bundled sample sheets (PDF, DOCX, XLSX, HTML) of a fictional
   product, printing the text of each;
2. validate_json() on a bundled sample sheet in the MHLW SDS exchange format, printing its
   findings, and on a text that is not a sheet, printing the ValueError.

Run it with the built module on the path:
    PYTHONPATH=build/python /usr/bin/python3 examples/demo.py
"""
import json
import pathlib
import sys

try:
    import _trelvik
except ImportError as e:  # pragma: no cover - guidance only
    sys.exit(f"cannot import _trelvik ({e}); build it first: make build, then "
             "PYTHONPATH=build/python /usr/bin/python3 examples/demo.py")

SAMPLES = pathlib.Path(__file__).resolve().parent / "samples"
DOCUMENTS = ["sample-sds.pdf", "sample-sds.docx", "sample-sds.xlsx", "sample-sds.html"]
SHEET = "sample-sds.json"


def banner(title: str) -> None:
    print()
    print("=" * 78)
    print(title)
    print("=" * 78)


def main() -> int:
    failures = 0
    for name in DOCUMENTS:
        path = SAMPLES / name
        banner(f"extract_text({name!r})")
        try:
            text = _trelvik.extract_text(str(path))
        except RuntimeError as e:
            print(f"RuntimeError: {e}")
            failures += 1
            continue
        print(text if text else "(no text)")
        print(f"--- {len(text)} characters")

    banner(f"validate_json(<{SHEET}>)")
    findings = json.loads(_trelvik.validate_json((SAMPLES / SHEET).read_text(encoding="utf-8")))
    if not findings:
        print("no findings")
    for f in findings:
        print(f"[{f['level']}][{f['rule']}] {f['message']}")
    print(f"--- {len(findings)} findings")

    banner("validate_json('[]')")
    try:
        _trelvik.validate_json("[]")
        print("(accepted)")
    except ValueError as e:
        print(f"ValueError: {e}")

    banner("extract_text('missing.txt')")
    try:
        _trelvik.extract_text(str(SAMPLES / "missing.txt"))
    except RuntimeError as e:
        print(f"RuntimeError: {e}")

    print()
    if failures:
        print(f"demo: {failures} sample(s) could not be extracted", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
