#!/usr/bin/env python3
"""Writes the bundled sample sheets of examples/samples/ (run from anywhere; output is
deterministic, so re-running changes nothing).

The product, its maker and every detail are fictional, written for this project: a
degreaser "Kirameki Degreaser KD-40" of "Hoshizora Chemical Works (fictional)". The same
sheet is written as a PDF (a hand-written PDF 1.4 file with a text layer in Helvetica), a
DOCX and an XLSX (minimal Office Open XML packages made with zipfile) and an HTML page,
plus sample-sds.json, a sheet in the MHLW SDS exchange format for validate_json with a few
deliberate faults (an unknown H code, a CAS check digit error, no supplier) so that the
validator has something to report.
"""
import json
import pathlib
import zipfile

OUT = pathlib.Path(__file__).resolve().parent / "samples"
ZIP_DATE = (2024, 1, 1, 0, 0, 0)

PRODUCT = "Kirameki Degreaser KD-40"
PRODUCT_JP = "キラメキ脱脂剤 KD-40"
MAKER = "Hoshizora Chemical Works (fictional)"

# (section title, lines) in English; shared by every format.
SECTIONS = [
    ("SAFETY DATA SHEET", [
        f"Product name: {PRODUCT}",
        "Issue date: 2024-04-01    Revision: 2",
    ]),
    ("1. Identification", [
        f"Supplier: {MAKER}, 1-2-3 Minato, Example City, Japan",
        "Emergency telephone: +81-00-0000-0000 (24 h, fictional)",
        "Recommended use: industrial parts cleaning",
    ]),
    ("2. Hazard identification", [
        "GHS classification: Flammable liquids, Category 2; Eye irritation, Category 2A",
        "Signal word: Danger",
        "H225 Highly flammable liquid and vapour.",
        "H319 Causes serious eye irritation.",
        "P210 Keep away from heat, hot surfaces, sparks, open flames. No smoking.",
    ]),
    ("3. Composition", [
        "Ethanol, CAS 64-17-5, 60-70 %",
        "Propan-2-ol, CAS 67-63-0, 20-30 %",
        "Water, CAS 7732-18-5, balance",
    ]),
    ("4. First-aid measures", [
        "Eyes: rinse cautiously with water for several minutes.",
    ]),
    ("9. Physical and chemical properties", [
        "Appearance: clear colourless liquid    Flash point: 13 C (closed cup)",
    ]),
]

# Japanese lines for the formats that carry Unicode text as it is (DOCX, XLSX, HTML).
JAPANESE = [
    f"製品名: {PRODUCT_JP}",
    "注意喚起語: 危険",
    "引火性の高い液体及び蒸気 (H225)",
]


def all_lines():
    out = []
    for title, lines in SECTIONS:
        out.append(title)
        out.extend(lines)
    return out


# ------------------------------------------------------------------------------- PDF

def pdf_escape(s: str) -> str:
    return s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def make_pdf() -> bytes:
    ops = ["BT", "/F1 11 Tf", "14 TL", "56 790 Td"]
    for title, lines in SECTIONS:
        ops.append("/F2 12 Tf")
        ops.append(f"({pdf_escape(title)}) Tj T*")
        ops.append("/F1 10 Tf")
        for line in lines:
            ops.append(f"({pdf_escape(line)}) Tj T*")
        ops.append("T*")
    ops.append("ET")
    content = ("\n".join(ops) + "\n").encode("latin-1")

    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        b"/Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        b"<< /Length " + str(len(content)).encode() + b" >>\nstream\n" + content + b"endstream",
        b"<< /Title (" + pdf_escape(PRODUCT + " - Safety Data Sheet (sample)").encode("latin-1")
        + b") /Producer (trelvik examples/make_samples.py) >>",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{i} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n".encode()
    out += b"0000000000 65535 f \n"
    for off in offsets:
        out += f"{off:010d} 00000 n \n".encode()
    out += (f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R /Info {len(objects)} 0 R >>\n"
            f"startxref\n{xref}\n%%EOF\n").encode()
    return bytes(out)


# ------------------------------------------------------------------------------ zip helpers

def write_zip(path: pathlib.Path, members):
    with zipfile.ZipFile(path, "w") as z:
        for name, text in members:
            info = zipfile.ZipInfo(name, date_time=ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text.encode("utf-8"))


def xml_escape(s: str) -> str:
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


XML_DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
RELS_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE_DOC = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"


# ------------------------------------------------------------------------------- DOCX

def make_docx(path: pathlib.Path):
    W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

    def para(text, bold=False):
        rpr = "<w:rPr><w:b/></w:rPr>" if bold else ""
        return f'<w:p><w:r>{rpr}<w:t xml:space="preserve">{xml_escape(text)}</w:t></w:r></w:p>'

    body = []
    for title, lines in SECTIONS:
        body.append(para(title, bold=True))
        body.extend(para(line) for line in lines)
    body.append(para("日本語 / Japanese", bold=True))
    body.extend(para(line) for line in JAPANESE)
    document = (XML_DECL + f'<w:document xmlns:w="{W}"><w:body>' + "".join(body)
                + '<w:sectPr/></w:body></w:document>')
    write_zip(path, [
        ("[Content_Types].xml", XML_DECL +
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" ContentType="application/'
         'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>'),
        ("_rels/.rels", XML_DECL + f'<Relationships xmlns="{RELS_NS}">'
         f'<Relationship Id="rId1" Type="{OFFICE_DOC}" Target="word/document.xml"/></Relationships>'),
        ("word/document.xml", document),
    ])


# ------------------------------------------------------------------------------- XLSX

def make_xlsx(path: pathlib.Path):
    S = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    rows = [["Section", "Item", "Value"]]
    rows += [["1", "Product name", PRODUCT], ["1", "製品名", PRODUCT_JP], ["1", "Supplier", MAKER],
             ["2", "Signal word", "Danger"], ["2", "Hazard statement", "H225"],
             ["2", "Hazard statement", "H319"]]
    rows += [["3", "Ethanol", "64-17-5", 65], ["3", "Propan-2-ol", "67-63-0", 25],
             ["9", "Flash point (C)", "closed cup", 13]]
    strings, index = [], {}

    def sst(s):
        if s not in index:
            index[s] = len(strings)
            strings.append(s)
        return index[s]

    xml_rows = []
    for r, row in enumerate(rows, start=1):
        cells = []
        for c, value in enumerate(row):
            ref = "ABCD"[c] + str(r)
            if isinstance(value, str):
                cells.append(f'<c r="{ref}" t="s"><v>{sst(value)}</v></c>')
            else:
                cells.append(f'<c r="{ref}"><v>{value}</v></c>')
        xml_rows.append(f'<row r="{r}">' + "".join(cells) + "</row>")
    sheet = (XML_DECL + f'<worksheet xmlns="{S}"><sheetData>' + "".join(xml_rows)
             + "</sheetData></worksheet>")
    shared = (XML_DECL + f'<sst xmlns="{S}" count="{len(strings)}" uniqueCount="{len(strings)}">'
              + "".join(f"<si><t>{xml_escape(s)}</t></si>" for s in strings) + "</sst>")
    ct = "application/vnd.openxmlformats-officedocument.spreadsheetml"
    write_zip(path, [
        ("[Content_Types].xml", XML_DECL +
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         f'<Override PartName="/xl/workbook.xml" ContentType="{ct}.sheet.main+xml"/>'
         f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{ct}.worksheet+xml"/>'
         f'<Override PartName="/xl/sharedStrings.xml" ContentType="{ct}.sharedStrings+xml"/>'
         "</Types>"),
        ("_rels/.rels", XML_DECL + f'<Relationships xmlns="{RELS_NS}">'
         f'<Relationship Id="rId1" Type="{OFFICE_DOC}" Target="xl/workbook.xml"/></Relationships>'),
        ("xl/workbook.xml", XML_DECL + f'<workbook xmlns="{S}" xmlns:r="{R}"><sheets>'
         '<sheet name="SDS" sheetId="1" r:id="rId1"/></sheets></workbook>'),
        ("xl/_rels/workbook.xml.rels", XML_DECL + f'<Relationships xmlns="{RELS_NS}">'
         '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
         'relationships/worksheet" Target="worksheets/sheet1.xml"/>'
         '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
         'relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>'),
        ("xl/worksheets/sheet1.xml", sheet),
        ("xl/sharedStrings.xml", shared),
    ])


# ------------------------------------------------------------------------------- HTML

def make_html() -> str:
    parts = ['<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
             f"<title>{xml_escape(PRODUCT)} - Safety Data Sheet (sample)</title>\n"
             "<style>body { font-family: sans-serif; }</style>\n"
             '<script>console.log("not part of the text");</script>\n</head>\n<body>\n'
             '<nav><a href="#">Home</a> | <a href="#">Products</a></nav>\n<main>\n']
    for title, lines in SECTIONS[:3]:
        parts.append(f"<h2>{xml_escape(title)}</h2>\n")
        parts.extend(f"<p>{xml_escape(line)}</p>\n" for line in lines)
    parts.append("<h2>3. Composition</h2>\n<table>\n"
                 "<tr><th>Substance</th><th>CAS No.</th><th>Content</th></tr>\n"
                 "<tr><td>Ethanol</td><td>64-17-5</td><td>60-70 %</td></tr>\n"
                 "<tr><td>Propan-2-ol</td><td>67-63-0</td><td>20-30 %</td></tr>\n"
                 "<tr><td>Water</td><td>7732-18-5</td><td>balance</td></tr>\n</table>\n")
    parts.append('<h2 lang="ja">日本語</h2>\n')
    parts.extend(f'<p lang="ja">{xml_escape(line)}</p>\n' for line in JAPANESE)
    parts.append("</main>\n<footer>Sample page for the trelvik project.</footer>\n"
                 "</body>\n</html>\n")
    return "".join(parts)


# ------------------------------------------------------------------------------- JSON

def make_sheet() -> dict:
    empty_sections = ["FirstAidMeasures", "FireFightingMeasures", "AccidentalReleaseMeasures",
                      "HandlingAndStorage", "ExposureControlPersonalProtection",
                      "PhysicalChemicalProperties", "DisposalConsiderations",
                      "TransportInformation", "RegulatoryInformation", "OtherInformation"]
    sheet = {
        "Datasheet": {"IssueDate": "2024-04-01", "RevisionDate": ["2024-10-15"],
                      "VersionNo": ["2"]},
        # No SupplierInformation: the validator reports it.
        "Identification": {"TradeProductIdentity": {"TradeNameJP": PRODUCT_JP,
                                                    "TradeNameEN": PRODUCT}},
        "HazardIdentification": {"HazardLabelling": {
            "SignalWord": "Danger",
            "HazardPictogram": ["GHS02", "GHS07"],
            "HazardStatement": [
                {"HazardStatementCode": "H225",
                 "FullText": "Highly flammable liquid and vapour."},
                {"HazardStatementCode": "H999", "FullText": "Not a GHS code."},
            ],
        }},
        "Composition": {"CompositionAndConcentration": [
            {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "Ethanol"},
                                      "SubstanceIdentity": {"CASno": {"FullText": ["64-17-5"]}}}},
            # Wrong check digit (67-63-0 is right): the validator reports it.
            {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "Propan-2-ol"},
                                      "SubstanceIdentity": {"CASno": {"FullText": ["67-63-1"]}}}},
        ]},
        "StabilityReactivity": {"StabilityDescription": "Stable under normal conditions."},
        "ToxicologicalInformation": [],
    }
    for key in empty_sections:
        sheet[key] = {}
    return sheet


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "sample-sds.pdf").write_bytes(make_pdf())
    make_docx(OUT / "sample-sds.docx")
    make_xlsx(OUT / "sample-sds.xlsx")
    (OUT / "sample-sds.html").write_text(make_html(), encoding="utf-8")
    (OUT / "sample-sds.json").write_text(
        json.dumps(make_sheet(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    for p in sorted(OUT.iterdir()):
        print(f"wrote {p.relative_to(OUT.parent)} ({p.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
