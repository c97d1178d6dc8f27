"""PDF road figures, side by side in one run, on documents generated here:

- text-layer PDFs: `extract_text` against the `pdftotext` program alone and PyMuPDF, with the
  time of the library reader alone (a request to a running helper), which runs beside
  `pdftotext` inside `extract_text` and has to end before it;
- image-only PDFs: `extract_text` (OCR) against the same commands typed one after another
  (`pdftoppm` for the document, then `tesseract` per page, "jpn+eng" then "eng");
- `validate_json` MB/s against `json.loads` on a generated sheet of about 1 MB.

Medians of several rounds, the measurements of a round taken in turn; ratios are extract_text / reference. Output checks: the helper's
page-range threads give the text of one thread; the OCR text equals that of the sequential
commands (both through the module's clean-up); with --before DIR, extract_text of every
document equals that of the module in DIR (an older build).

    /usr/bin/python3 bench/pdf_bench.py --setup      # installs python3-fitz and img2pdf (apt)
    PYTHONPATH=build/python /usr/bin/python3 bench/pdf_bench.py [--rounds N] [--before DIR]
"""
import argparse
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "examples", "samples")
APT_PACKAGES = ["python3-fitz", "img2pdf"]


def setup():
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    cmd = sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + APT_PACKAGES
    if subprocess.run(cmd, env=env).returncode != 0:
        subprocess.run(sudo + ["apt-get", "update"], env=env, check=True)
        subprocess.run(cmd, env=env, check=True)


# ---- generated documents ----

def write_pdf(path, objects):
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(data):
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


WORDS = ("acetone flammable liquid vapour eye irritation category hazard statement precautionary "
         "keep away from heat sparks open flames hot surfaces no smoking container tightly closed "
         "ventilation protective gloves clothing face protection wash thoroughly after handling").split()


def page_lines(seed, n):
    lines = []
    for i in range(n):
        k = (seed * 31 + i * 7) % len(WORDS)
        lines.append("%d.%d " % (seed, i + 1) + " ".join(WORDS[(k + j) % len(WORDS)] for j in range(9)))
    return lines


def text_pdf(path, pages, lines_per_page=45, size=10, box=(612, 792)):
    w, h = box
    objs = [b"<< /Type /Catalog /Pages 2 0 R >>", b"",
            b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    kids = []
    for p in range(pages):
        page_obj = 4 + 2 * p
        kids.append(b"%d 0 R" % page_obj)
        objs.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources << /Font << /F1 3 0 R >> >> "
                    b"/Contents %d 0 R >>" % (w, h, page_obj + 1))
        ops = [b"BT /F1 %d Tf %d TL 40 %d Td" % (size, int(size * 1.4), h - 50)]
        for line in (page_lines(p + 1, lines_per_page) if isinstance(lines_per_page, int) else lines_per_page[p]):
            ops.append(b"(" + line.encode("latin-1") + b") Tj T*")
        ops.append(b"ET")
        objs.append(stream(b"\n".join(ops)))
    objs[1] = b"<< /Type /Pages /Kids [" + b" ".join(kids) + b"] /Count %d >>" % pages
    write_pdf(path, objs)


def image_pdf(path, pages, tmp):
    """Pages of text rendered to images, wrapped as a PDF without a text layer (img2pdf)."""
    src = os.path.join(tmp, "src-%s.pdf" % os.path.basename(path))
    text_pdf(src, pages, lines_per_page=[page_lines(p + 1, 12) for p in range(pages)], size=12)
    prefix = os.path.join(tmp, "img-" + os.path.basename(path))
    subprocess.run(["pdftoppm", "-r", "150", "-gray", "-png", src, prefix], check=True)
    images = sorted(f for f in os.listdir(tmp) if f.startswith(os.path.basename(prefix)) and f.endswith(".png"))
    subprocess.run(["img2pdf", "-o", path] + [os.path.join(tmp, f) for f in images], check=True)


# ---- references ----

def pdftotext(path):
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, check=True).stdout


def pymupdf(path):
    import fitz
    with fitz.open(path) as doc:
        return "".join(page.get_text() for page in doc)


def sequential_ocr(path, tmp):
    """The OCR road as plain commands, one after another."""
    work = tempfile.mkdtemp(dir=tmp)
    try:
        subprocess.run(["pdftoppm", "-r", "300", "-png", path, os.path.join(work, "page")], check=True)
        out = []
        base = os.path.join(work, "ocr")
        for img in sorted(f for f in os.listdir(work) if f.lower().endswith(".png")):
            img = os.path.join(work, img)
            ok = False
            for lang in ("jpn+eng", "eng"):
                r = subprocess.run(["tesseract", img, base, "-l", lang], capture_output=True)
                if r.returncode == 0:
                    ok = True
                    break
            if ok:
                with open(base + ".txt", encoding="utf-8") as f:
                    out.append(f.read() + "\n")
        return "".join(out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def median_times(fns, rounds):
    """Median time of each function; the rounds take them in turn, so that a machine whose
    speed drifts during the run weighs on all of them alike."""
    times = [[] for _ in fns]
    for _ in range(rounds):
        for fn, t_list in zip(fns, times):
            t = time.perf_counter()
            fn()
            t_list.append(time.perf_counter() - t)
    return [statistics.median(t_list) for t_list in times]


def helper_path(module):
    return os.path.join(os.path.dirname(os.path.abspath(module.__file__)), "trelvik-pdf-helper")


class ServingHelper:
    """The module's PDF helper kept running, as the module keeps it: the time of one request
    is what the library reader adds beside pdftotext."""

    def __init__(self, path):
        ours, theirs = socket.socketpair()
        self.proc = subprocess.Popen([path, "serve"], stdin=theirs, stdout=theirs, stderr=subprocess.DEVNULL)
        theirs.close()
        self.sock = ours
        self.io = ours.makefile("rwb")

    def text(self, pdf):
        name = os.fsencode(pdf)
        self.io.write(b"text 0 %d\n" % len(name) + name)
        self.io.flush()
        status, length = self.io.readline().split()
        return int(status), self.io.read(int(length))

    def close(self):
        self.io.close()
        self.sock.close()
        self.proc.wait()


def before_texts(before_dir, paths):
    code = ("import json, sys, _trelvik\n"
            "print(json.dumps([_trelvik.extract_text(p) for p in sys.argv[1:]]))\n")
    env = dict(os.environ, PYTHONPATH=before_dir)
    r = subprocess.run([sys.executable, "-c", code] + paths, capture_output=True, check=True, env=env)
    return json.loads(r.stdout)


def validate_json_figures(_trelvik, rounds):
    with open(os.path.join(SAMPLES, "sample-sds.json"), encoding="utf-8") as f:
        sheet = json.load(f)
    comp = sheet.get("Composition", {}).get("CompositionAndConcentration", [])
    big = dict(sheet)
    text = json.dumps(big, ensure_ascii=False)
    if comp:
        reps = max(1, (1 << 20) // max(1, len(json.dumps(comp, ensure_ascii=False))))
        big["Composition"] = dict(sheet["Composition"], CompositionAndConcentration=comp * reps)
        text = json.dumps(big, ensure_ascii=False)
    mb = len(text.encode("utf-8")) / 1e6
    _trelvik.validate_json(text)
    v, j = median_times([lambda: _trelvik.validate_json(text), lambda: json.loads(text)], rounds)
    print("\nvalidate_json on a %.2f MB sheet: %.1f MB/s; json.loads: %.1f MB/s; ratio %.2fx" %
          (mb, mb / v, mb / j, v / j))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--setup", action="store_true", help="install the reference tools with apt and exit")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--ocr-rounds", type=int, default=3)
    ap.add_argument("--before", help="folder of an older _trelvik build whose texts must match")
    ap.add_argument("--parts", default="text,ocr,json", help="comma-separated: text, ocr, json")
    args = ap.parse_args()
    if args.setup:
        setup()
        return 0

    import _trelvik
    failures = []
    tmp = tempfile.mkdtemp(prefix="trelvik-pdf-bench-")
    try:
        # ---- text layer ----
        print("text-layer PDFs (median of %d rounds, ms)" % args.rounds)
        print("%-14s %6s %12s %10s %10s %10s %16s" % ("document", "pages", "extract_text", "pdftotext", "library",
                                                       "PyMuPDF", "ratio/pdftotext"))
        try:
            import fitz  # noqa: F401
            have_fitz = True
        except ImportError:
            have_fitz = False
        text_docs = []
        parts = set(args.parts.split(","))
        for pages in ((1, 4, 12, 40, 120) if "text" in parts else ()):
            path = os.path.join(tmp, "text-%03d.pdf" % pages)
            text_pdf(path, pages)
            text_docs.append(path)
        totals = [0.0, 0.0, 0.0, 0.0]
        helper = helper_path(_trelvik)
        serving = ServingHelper(helper) if text_docs else None
        for path in text_docs:
            _trelvik.extract_text(path)  # warm-up
            fns = [lambda: _trelvik.extract_text(path), lambda: pdftotext(path), lambda: serving.text(path)]
            if have_fitz:
                fns.append(lambda: pymupdf(path))
            a, b, lib, c = (median_times(fns, args.rounds) + [float("nan")])[:4]
            for i, v in enumerate((a, b, lib, c)):
                totals[i] += v
            pages = int(os.path.basename(path)[5:8])
            print("%-14s %6d %12.1f %10.1f %10.1f %10.1f %15.2fx" % (os.path.basename(path), pages, 1000 * a,
                                                                     1000 * b, 1000 * lib, 1000 * c, a / b))
            one = subprocess.run([helper, "text", path, "1"], capture_output=True).stdout
            auto = subprocess.run([helper, "text", path], capture_output=True).stdout
            if one != auto:
                failures.append("%s: page-range threads changed the library text" % path)
        if text_docs:
            serving.close()
            print("%-14s %6s %12.1f %10.1f %10.1f %10.1f %15.2fx" % ("all", "", 1000 * totals[0], 1000 * totals[1],
                                                                     1000 * totals[2], 1000 * totals[3],
                                                                     totals[0] / totals[1]))
        if not have_fitz:
            print("(PyMuPDF missing: run with --setup first)")

        # ---- OCR ----
        ocr_docs = []
        if "ocr" not in parts:
            pass
        elif shutil.which("img2pdf") and shutil.which("tesseract"):
            print("\nimage-only PDFs, OCR (median of %d rounds, s)" % args.ocr_rounds)
            print("%-14s %6s %12s %12s %8s %10s" % ("document", "pages", "extract_text", "sequential", "ratio",
                                                    "identical"))
            for pages in (3, 8):
                path = os.path.join(tmp, "scan-%02d.pdf" % pages)
                image_pdf(path, pages, tmp)
                ocr_docs.append(path)
            seq_total = par_total = 0.0
            for path in ocr_docs:
                seq_text = sequential_ocr(path, tmp)
                ref = os.path.join(tmp, os.path.basename(path) + ".txt")
                with open(ref, "w", encoding="utf-8") as f:
                    f.write(seq_text)
                # Both through the module's clean-up: the .txt reader gives the same cleaning.
                same = _trelvik.extract_text(path) == _trelvik.extract_text(ref)
                if not same:
                    failures.append("%s: OCR text differs from the sequential commands" % path)
                a, b = median_times([lambda: _trelvik.extract_text(path), lambda: sequential_ocr(path, tmp)],
                                    args.ocr_rounds)
                par_total += a
                seq_total += b
                pages = int(os.path.basename(path)[5:7])
                print("%-14s %6d %12.2f %12.2f %7.2fx %10s" % (os.path.basename(path), pages, a, b, a / b, same))
            print("%-14s %6s %12.2f %12.2f %7.2fx" % ("all", "", par_total, seq_total, par_total / seq_total))
        else:
            print("\n(img2pdf or tesseract missing: no OCR figures; run with --setup first)")

        # ---- validate_json ----
        if "json" in parts:
            validate_json_figures(_trelvik, args.rounds)

        if args.before:
            docs = text_docs + ocr_docs
            now = [_trelvik.extract_text(p) for p in docs]
            then = before_texts(args.before, docs)
            for p, x, y in zip(docs, now, then):
                if x != y:
                    failures.append("%s: text differs from the build in %s" % (p, args.before))
            print("\nsame texts as the build in %s: %s" % (args.before, not any("differs from the build" in f
                                                                              for f in failures)))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    return finish(failures)


def finish(failures):
    for f in failures:
        print("MISMATCH:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
