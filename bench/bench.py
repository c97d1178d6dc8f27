"""Prints throughput figures of the module on the bundled samples: text extraction per
file kind, the clean-up of a long text, and sheet validation. Run after `make demo` (or `make test`):

    PYTHONPATH=build/python /usr/bin/python3 bench/bench.py [seconds-per-figure]
"""
import json
import os
import resource
import sys
import tempfile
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


def paged_sheet_text(target_bytes):
    """A text as the PDF readers give a long sheet: pages ending in a form feed, each with a
    two-line header, a footer and a page number, sections with component tables whose CAS
    numbers and answers repeat from page to page."""
    pages = []
    size = 0
    n = 0
    while size < target_bytes:
        n += 1
        lines = ["ACME Chemical Co.", "Safety Data Sheet: Acetone / アセトン", f"SECTION {n % 16 + 1}"]
        for k in range(12):
            lines += ["Acetone", "67-64-1", f"{k * 2.5:.1f} - {k * 2.5 + 5:.1f} %", "なし",
                      f"Row {n}.{k}: No data available for this property of the mixture ({n * 31 + k})."]
        lines += ["", "Revision date 2024-01-01", f"Page {n}"]
        page = "\n".join(lines) + "\n\f"
        pages.append(page)
        size += len(page.encode("utf-8"))
    return "".join(pages)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    for ext in ("html", "docx", "xlsx", "pdf"):
        path = os.path.join(SAMPLES, f"sample-sds.{ext}")
        rate(f"extract_text({ext})", lambda p=path: _trelvik.extract_text(p), seconds)

    # The clean-up of a long text (the text reader around it only checks its UTF-8), with
    # its pages marked by form feeds and without them.
    paged = paged_sheet_text(400 * 1024)
    with tempfile.TemporaryDirectory() as tmp:
        for label, text in (("paged", paged), ("one page", paged.replace("\f", ""))):
            path = os.path.join(tmp, "sheet.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            kib = len(text.encode("utf-8")) // 1024
            rate(f"extract_text({kib} KiB text, {label})", lambda p=path: _trelvik.extract_text(p, 10**9), seconds)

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
