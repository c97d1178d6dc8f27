"""Prints throughput figures of the module on the bundled samples: text extraction per
file kind, and sheet validation. Run after `make demo` (or `make test`):

    PYTHONPATH=build/python /usr/bin/python3 bench/bench.py [seconds-per-figure]
"""
import json
import os
import resource
import sys
import time

import _trelvik

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "examples", "samples")


def rate(label, fn, seconds):
    fn()  # warm-up (starts the runtime on the first extraction)
    n = 0
    start = time.perf_counter()
    while time.perf_counter() - start < seconds:
        fn()
        n += 1
    elapsed = time.perf_counter() - start
    print(f"{label:<42} {n / elapsed:10.1f} /s   {1000 * elapsed / n:8.3f} ms each")


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    for ext in ("html", "docx", "xlsx", "pdf"):
        path = os.path.join(SAMPLES, f"sample-sds.{ext}")
        rate(f"extract_text({ext})", lambda p=path: _trelvik.extract_text(p), seconds)

    with open(os.path.join(SAMPLES, "sample-sds.json"), encoding="utf-8") as f:
        sheet = f.read()
    rate("validate_json(sample sheet)", lambda: _trelvik.validate_json(sheet), seconds)

    # A large sheet: the sample's composition repeated, as on multi-component mixtures.
    big = json.loads(sheet)
    comp = big.get("Composition", {}).get("CompositionAndConcentration", [])
    if comp:
        big["Composition"]["CompositionAndConcentration"] = comp * 500
    big_text = json.dumps(big, ensure_ascii=False)
    rate(f"validate_json({len(big_text) // 1024} KiB sheet)", lambda: _trelvik.validate_json(big_text), seconds)

    print(f"{'peak resident memory':<42} {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024:10.1f} MiB")


if __name__ == "__main__":
    main()
