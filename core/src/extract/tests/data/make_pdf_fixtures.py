#!/usr/bin/env python3
"""Writes the small PDF fixtures of the PDF tests (run once; the outputs are committed).

text.pdf     one page, a text layer of well over 200 characters (Helvetica, not embedded)
short.pdf    one page, the text layer "Hello PDF" only
blank.pdf    one empty page
scanned.pdf  one page holding only a 1-bit image of the words "SAFETY DATA SHEET" and
             "ACETONE" (rendered from a temporary text PDF by pdftoppm, then embedded)

Needs only python3 and pdftoppm (poppler-utils).
"""
import os
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_pdf(path, objects):
    """objects: list of bytes bodies for objects 1..n; object 1 is the catalog."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n" % (len(objects) + 1)
    out += b"0000000000 65535 f \n"
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(dict_entries, data):
    return b"<< " + dict_entries + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def pdf_string(s):
    return b"(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)").encode("latin-1") + b")"


def text_pdf(path, lines, size=12):
    ops = [b"BT", b"/F1 %d Tf" % size, b"%d TL" % int(size * 1.4), b"72 760 Td"]
    for line in lines:
        ops.append(pdf_string(line) + b" Tj T*")
    ops.append(b"ET")
    content = b"\n".join(ops)
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        stream(b"", content),
    ])


def blank_pdf(path):
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> /Contents 4 0 R >>",
        stream(b"", b""),
    ])


def read_pbm(path):
    data = open(path, "rb").read()
    # P4 header: magic, width, height, each separated by white space (no comments from pdftoppm)
    parts = data.split(maxsplit=3)
    assert parts[0] == b"P4", parts[0]
    width, height = int(parts[1]), int(parts[2])
    raster = parts[3]
    row = (width + 7) // 8
    assert len(raster) >= row * height
    return width, height, raster[: row * height]


def scanned_pdf(path):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.pdf")
        text_pdf(src, ["SAFETY DATA SHEET", "", "ACETONE"], size=36)
        subprocess.run(["pdftoppm", "-r", "100", "-mono", "-singlefile", src, os.path.join(tmp, "scan")], check=True)
        width, height, raster = read_pbm(os.path.join(tmp, "scan.pbm"))
    # PBM: 1 = black; PDF DeviceGray 1-bit: 0 = black, so decode inverted.
    data = zlib.compress(raster, 9)
    img = stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                 b"/BitsPerComponent 1 /Decode [1 0] /Filter /FlateDecode" % (width, height), data)
    content = b"q 612 0 0 792 0 0 cm /Im1 Do Q"
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
        img,
        stream(b"", content),
    ])


def main():
    text_pdf(os.path.join(HERE, "text.pdf"), [
        "SAFETY DATA SHEET",
        "Section 1: Identification of the substance and of the supplier",
        "Product name: Acetone (dimethyl ketone)",
        "CAS number: 67-64-1",
        "Recommended use: laboratory solvent for cleaning glassware",
        "Supplier: Example Chemical Company, 1-2-3 Example Street, Tokyo",
        "Emergency telephone: +81-3-0000-0000 (24 hours)",
        "Section 2: Hazard identification",
        "Flammable liquids, Category 2; Eye irritation, Category 2A",
    ])
    text_pdf(os.path.join(HERE, "short.pdf"), ["Hello PDF"])
    blank_pdf(os.path.join(HERE, "blank.pdf"))
    scanned_pdf(os.path.join(HERE, "scanned.pdf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
