#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/) from the project's own
test fixtures and bundled samples, plus a few hand-made inputs for edges the fixtures miss.
Run again after a fixture changes: /usr/bin/python3 core/fuzz/make_seeds.py"""
import pathlib
import struct
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parents[1]
DATA = REPO / "core" / "src" / "extract" / "tests" / "data"
SAMPLES = REPO / "examples" / "samples"
SEP = b"\n====\n"


def write(target, name, data):
    d = HERE / "corpus" / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def member(path, name):
    with zipfile.ZipFile(path) as z:
        return z.read(name)


def cfb_stream(path, wanted):
    """The bytes of a root-level stream of a compound file (FAT and mini FAT, no DIFAT)."""
    data = path.read_bytes()
    shift, mini_shift = struct.unpack_from("<HH", data, 30)
    ss, mss = 1 << shift, 1 << mini_shift
    num_fat, first_dir = struct.unpack_from("<II", data, 44)
    cutoff, first_minifat, num_minifat = struct.unpack_from("<III", data, 56)
    fat_sectors = struct.unpack_from("<109I", data, 76)[:num_fat]
    fat = []
    for s in fat_sectors:
        fat += struct.unpack_from(f"<{ss // 4}I", data, (s + 1) * ss)

    def chain(start, table, read):
        out, s = b"", start
        while s < 0xFFFFFFFA:
            out += read(s)
            s = table[s]
        return out

    regular = lambda s: data[(s + 1) * ss:(s + 2) * ss]
    directory = chain(first_dir, fat, regular)
    entries = []
    for off in range(0, len(directory), 128):
        e = directory[off:off + 128]
        n = struct.unpack_from("<H", e, 64)[0]
        entries.append((e[:max(n - 2, 0)].decode("utf-16-le"), e[66],
                        *struct.unpack_from("<II", e, 116)))
    minifat = []
    if num_minifat:
        raw = chain(first_minifat, fat, regular)
        minifat = list(struct.unpack(f"<{len(raw) // 4}I", raw))
    root = entries[0]
    ministream = chain(root[2], fat, regular)[:root[3]] if root[3] else b""
    for name, kind, start, size in entries:
        if kind == 2 and name.lower() == wanted.lower():
            if size < cutoff:
                return chain(start, minifat, lambda s: ministream[s * mss:(s + 1) * mss])[:size]
            return chain(start, fat, regular)[:size]
    raise KeyError(wanted)


def biff(rtype, payload=b""):
    return struct.pack("<HH", rtype, len(payload)) + payload


def small_biff8():
    """A workbook stream with one sheet: a shared string, a number, an RK and a formula."""
    bof_globals = biff(0x0809, struct.pack("<HHHHII", 0x0600, 0x0005, 0, 0, 0, 0))
    sst = biff(0x00FC, struct.pack("<II", 2, 2) + struct.pack("<HB", 3, 0) + b"CAS"
               + struct.pack("<HB", 2, 1) + "名前".encode("utf-16-le"))
    name = b"Sheet1"
    boundsheet_len = 4 + 8 + len(name) + 4  # header + fixed part + name
    eof = biff(0x000A)
    sheet_offset = len(bof_globals) + len(sst) + boundsheet_len + len(eof)
    boundsheet = biff(0x0085, struct.pack("<IBBBB", sheet_offset, 0, 0, len(name), 0) + name)
    sheet = (biff(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0, 0, 0, 0))
             + biff(0x00FD, struct.pack("<HHHI", 0, 0, 0, 0))
             + biff(0x00FD, struct.pack("<HHHI", 0, 1, 0, 1))
             + biff(0x0203, struct.pack("<HHHd", 1, 0, 0, 64.17))
             + biff(0x027E, struct.pack("<HHHI", 1, 1, 0, (5 << 2) | 2))
             + biff(0x0204, struct.pack("<HHHHB", 2, 0, 0, 2, 0) + b"ok")
             + biff(0x0006, struct.pack("<HHH", 2, 1, 0) + struct.pack("<d", 1.5)
                    + struct.pack("<HIH", 0, 0, 0))
             + eof)
    return bof_globals + sst + boundsheet + eof + sheet


def main():
    # JSON: the bundled sheet, and small values of every kind.
    write("json", "sample-sds.json", (SAMPLES / "sample-sds.json").read_bytes())
    write("json", "values.json",
          b'{"a":[1,-2,3.5e-7,18446744073709551615,-9223372036854775808,true,false,null],'
          b'"b":"\\u00e9\\ud83d\\ude00\\n","c":{"d":[]},"e":{}}')
    write("json", "sections.json",
          b'{"Datasheet":{"IssueDate":"2024-01-01","VersionNo":["1"]},'
          b'"Composition":{"Ingredient":[{"CAS":"64-17-5","ConcentrationPct":"99.5"}]},'
          b'"HazardIdentification":{"GHSClassification":[{"HazardClass":"H225"}]}}')

    for i, f in enumerate([DATA / "sample.docx", SAMPLES / "sample-sds.docx"]):
        write("docx", f"doc{i}.xml", member(f, "word/document.xml"))
        write("docx", f"doc{i}-rels.xml",
              member(f, "word/document.xml") + SEP + member(f, "_rels/.rels"))

    for i, (f, sheet) in enumerate([(DATA / "sample.xlsx", "xl/worksheets/sheet2.xml"),
                                    (DATA / "sample.xlsx", "xl/worksheets/sheet1.xml"),
                                    (SAMPLES / "sample-sds.xlsx", "xl/worksheets/sheet1.xml")]):
        write("xlsx", f"book{i}.xml", member(f, sheet) + SEP + member(f, "xl/sharedStrings.xml"))
    write("xlsx", "all-parts.xml", SEP.join(
        member(SAMPLES / "sample-sds.xlsx", n) for n in
        ["xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
         "xl/_rels/workbook.xml.rels", "_rels/.rels"]))

    write("ods", "content.xml", member(DATA / "sample.ods", "content.xml"))

    write("xls", "small.biff8", small_biff8())
    write("xls", "sample.biff8", cfb_stream(DATA / "sample.xls", "Workbook"))
    write("xls", "cp932.biff5", cfb_stream(DATA / "sample_biff5_cp932.xls", "Book"))

    write("html", "sample-sds.html", (SAMPLES / "sample-sds.html").read_bytes())
    write("html", "tables.html",
          b"<html><head><style>p{}</style><script>x()</script></head><body><nav>menu</nav>"
          b"<h1>Title</h1><table><tr><td>a<td>b<table><tr><td>inner</table></tr>"
          b"<tr><th>c</th></tr></table><ul><li>one<li>two</ul><p>x<br>y</p>"
          b"<pre>  keep\n  lines</pre><noscript>no</noscript></body></html>")


if __name__ == "__main__":
    main()
