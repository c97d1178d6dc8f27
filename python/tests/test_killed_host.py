"""A host killed while it converts a hostile PDF (a job runner's time-out, Pool.terminate(),
the OOM killer) leaves none of the programs it started running. The host is a separate
interpreter; what it started is found by a mark in the environment it passes on."""
import os
import pathlib
import signal
import subprocess
import sys
import time
import uuid
import zlib

import pytest

MARK = "TRELVIK_TEST_HOST_MARK"


def pdf_file(objects):
    out = bytearray(b"%PDF-1.4\n")
    offsets = {}
    size = max(objects) + 1
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        out += b"%010d 00000 n \n" % offsets[number] if number in offsets else b"0000000000 65535 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
    return bytes(out)


def stream(entries, data):
    return b"<< " + entries + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def fan_out_pdf(leaf_resources, leaf_content, depth, fan=10):
    """One page drawing a form that draws the form below it `fan` times, `depth` levels
    down to a leaf form: a file of a few kilobytes that costs fan**depth leaf drawings."""
    form = b"/Type /XObject /Subtype /Form /BBox [0 0 595 842] /Resources "
    objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>",
               2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               4: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
               10: b"<< /Type /XObject /Subtype /Image /Width 3000 /Height 3000 /ColorSpace /DeviceGray"
                   b" /BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n" % len(SCAN)
                   + SCAN + b"\nendstream",
               11: stream(form + leaf_resources, leaf_content)}
    for level in range(1, depth + 1):
        objects[11 + level] = stream(form + b"<< /XObject << /X %d 0 R >> >>" % (10 + level),
                                     b" ".join([b"q /X Do Q"] * fan))
    objects[5] = stream(b"", b"q /X Do Q")
    objects[3] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R"
                  b" /Resources << /XObject << /X %d 0 R >> >> >>" % (11 + depth))
    return pdf_file(objects)


SCAN = zlib.compress(bytes(3000 * 3000), 9)  # a blank 3000 x 3000 grey page scan

CASES = {
    # Text drawn a million times: the text-layer readers (the helper and pdftotext) run on.
    "text layer": (fan_out_pdf(b"<< /Font << /F1 4 0 R >> >>",
                               b"BT /F1 10 Tf 56 780 Td (1. Identification) Tj ET", depth=6),
                   {"pdftotext", "trelvik-pdf-hel"}),
    # A page scan drawn a thousand times and no text: rasterising it for OCR runs on.
    "scanned page": (fan_out_pdf(b"<< /XObject << /X 10 0 R >> >>", b"q 595 0 0 842 0 0 cm /X Do Q",
                                 depth=3),
                     {"pdftoppm"}),
}


def started_by(mark):
    """(pid, name) of every live process whose environment carries `mark`."""
    found = []
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            environ = (entry / "environ").read_bytes().split(b"\0")
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        state = stat[stat.rindex(")") + 2]
        if mark.encode() in environ and state != "Z":
            found.append((int(entry.name), stat[stat.index("(") + 1:stat.rindex(")")]))
    return found


@pytest.mark.parametrize("case", CASES)
def test_programs_started_by_a_killed_host_end_with_it(module_dir, tmp_path, case):
    content, programs = CASES[case]
    pdf = tmp_path / "sheet.pdf"
    pdf.write_bytes(content)
    mark = f"{MARK}={uuid.uuid4().hex}"
    env = dict(os.environ, PYTHONPATH=str(module_dir), **dict([mark.split("=")]))
    host = subprocess.Popen([sys.executable, "-c", "import sys, _trelvik; _trelvik.extract_text(sys.argv[1])",
                             str(pdf)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        running = set()
        while not programs <= running and host.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
            running = {name for pid, name in started_by(mark) if pid != host.pid}
        assert programs <= running, f"never saw {programs} running, only {running}"
        time.sleep(0.3)  # well under way

        host.send_signal(signal.SIGKILL)
        host.wait()
        deadline = time.monotonic() + 2
        left = started_by(mark)
        while left and time.monotonic() < deadline:
            time.sleep(0.05)
            left = started_by(mark)
        assert left == []
    finally:
        host.kill()
        host.wait()
        for pid, _ in started_by(mark):
            os.kill(pid, signal.SIGKILL)
