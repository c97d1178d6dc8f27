#!/usr/bin/env python3
"""Writes the DOCX and XLSX fixtures of the extractor tests (run from this folder).

The legacy and other workbook formats were made once from sample.xlsx by
make_other_workbooks.sh (LibreOffice and SheetJS); CI uses the committed files.
"""
import zipfile

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
CT = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def write_zip(name, members):
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        for member, data in members:
            zi = zipfile.ZipInfo(member, date_time=(2024, 1, 1, 0, 0, 0))
            zi.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(zi, data)


def p(*runs):
    return '<w:p>' + ''.join(runs) + '</w:p>'


def r(text, bold=False):
    rpr = '<w:rPr><w:b/></w:rPr>' if bold else ''
    return f'<w:r>{rpr}<w:t xml:space="preserve">{text}</w:t></w:r>'


def tc(*paras):
    return '<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>' + ''.join(paras) + '</w:tc>'


def tr(*cells):
    return '<w:tr>' + ''.join(cells) + '</w:tr>'


def tbl(*rows):
    return '<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>' + ''.join(rows) + '</w:tbl>'


def make_docx():
    body = ''.join([
        # Runs joined without separator.
        p('<w:pPr><w:pStyle w:val="Title"/></w:pPr>', r('Safety '), r('Data', bold=True), r(' Sheet')),
        # An empty paragraph.
        '<w:p/>',
        # A content control (structured document tag) with two paragraphs.
        '<w:sdt><w:sdtPr><w:alias w:val="Product"/><w:text/></w:sdtPr><w:sdtContent>'
        + p(r('Product: Ethanol')) + p(r('Grade: 99.5%')) + '</w:sdtContent></w:sdt>',
        # A tab, a line break, deleted and inserted text, a hyperlink, a field.
        p(r('Signal word'), '<w:r><w:tab/><w:t>Danger</w:t></w:r>'),
        p('<w:del w:id="1" w:author="a"><w:r><w:delText>old</w:delText></w:r></w:del>',
          '<w:ins w:id="2" w:author="a"><w:r><w:t>new</w:t></w:r></w:ins>',
          '<w:hyperlink w:anchor="x"><w:r><w:t> link</w:t></w:r></w:hyperlink>',
          '<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>'
          '<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t> 7</w:t></w:r>'
          '<w:r><w:fldChar w:fldCharType="end"/></w:r>'),
        # A table: a header row, a cell with two paragraphs, an empty cell, an empty row,
        # and a nested table.
        tbl(tr(tc(p(r('CAS'))), tc(p(r('64-17-5')))),
            tr(tc(p(r('Ethanol')), p(r(' 99% '))), tc('<w:p/>'), tc(p(r('x')))),
            tr(tc('<w:p/>'), tc(p(r('  ')))),
            tr(tc(p(r('Outer')), tbl(tr(tc(p(r('In1'))), tc(p(r('In2')))))), tc(p(r('end'))))),
        p(r('After table')),
        '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>',
    ])
    document = CT + f'<w:document {W} xmlns:r="{R_NS}"><w:body>{body}</w:body></w:document>'
    content_types = CT + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
        '</Types>')
    rels = CT + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{R_NS}/officeDocument" Target="word/document.xml"/>'
        '</Relationships>')
    write_zip('sample.docx', [('[Content_Types].xml', content_types), ('_rels/.rels', rels),
                              ('word/document.xml', document)])
    # Not WordprocessingML: a package whose main part is not XML.
    write_zip('broken.docx', [('[Content_Types].xml', content_types), ('_rels/.rels', rels),
                              ('word/document.xml', '<w:document><w:body><w:p>')])


S = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'


def make_xlsx():
    content_types = CT + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
        '</Types>')
    rels = CT + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{R_NS}/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>')
    workbook = CT + (
        f'<workbook {S} xmlns:r="{R_NS}"><sheets>'
        '<sheet name="Empty" sheetId="1" r:id="rId1"/>'
        '<sheet name="Data" sheetId="2" r:id="rId2"/>'
        '</sheets></workbook>')
    wb_rels = CT + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{R_NS}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rId2" Type="{R_NS}/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
        f'<Relationship Id="rId3" Type="{R_NS}/sharedStrings" Target="sharedStrings.xml"/>'
        f'<Relationship Id="rId4" Type="{R_NS}/styles" Target="styles.xml"/>'
        '</Relationships>')
    # Shared strings: a plain one, one with a phonetic reading (rPh) that must not be
    # read, and a rich text of two runs.
    sst = CT + (
        f'<sst {S} count="4" uniqueCount="4">'
        '<si><t>Product</t></si>'
        '<si><t>\u30a8\u30bf\u30ce\u30fc\u30eb</t>'
        '<rPh sb="0" eb="5"><t>\u30a8\u30bf\u30ce\u30fc\u30eb\u3088\u307f</t></rPh>'
        '<phoneticPr fontId="1"/></si>'
        '<si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space="preserve"> normal</t></r></si>'
        '<si><t xml:space="preserve"> </t></si>'
        '</sst>')
    # Style 1 is a date format (numFmtId 14): the cell still shows its serial number.
    styles = CT + (
        f'<styleSheet {S}><fonts count="1"><font/></fonts><fills count="1"><fill/></fills>'
        '<borders count="1"><border/></borders><cellStyleXfs count="1"><xf/></cellStyleXfs>'
        '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/></cellXfs>'
        '</styleSheet>')
    sheet1 = CT + f'<worksheet {S}><sheetData/></worksheet>'
    sheet2 = CT + (
        f'<worksheet {S}><dimension ref="A1:F8"/><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
        '<row r="2"><c r="A2" t="inlineStr"><is><t>CAS</t></is></c>'
        '<c r="B2" t="inlineStr"><is><t>64-17-5</t></is></c></row>'
        '<row r="3"><c r="A3"><v>12.50</v></c><c r="B3"><v>3.0</v></c>'
        '<c r="C3" t="b"><v>1</v></c><c r="D3" t="b"><v>0</v></c><c r="E3"><v>-0.125</v></c></row>'
        '<row r="4"><c r="A4" t="e"><f>1/0</f><v>#DIV/0!</v></c>'
        '<c r="B4" s="1"><v>45292</v></c><c r="C4" t="str"><f>"ab"&amp;"c"</f><v>abc</v></c></row>'
        '<row r="5"><c r="F5" t="inlineStr"><is><t>only F</t></is></c></row>'
        '<row r="6"><c r="A6" t="s"><v>3</v></c></row>'
        '<row r="7"><c r="A7"/><c r="B7" s="1"/></row>'
        '<row r="8"><c r="B8" t="s"><v>2</v></c></row>'
        '</sheetData></worksheet>')
    write_zip('sample.xlsx', [
        ('[Content_Types].xml', content_types), ('_rels/.rels', rels),
        ('xl/workbook.xml', workbook), ('xl/_rels/workbook.xml.rels', wb_rels),
        ('xl/sharedStrings.xml', sst), ('xl/styles.xml', styles),
        ('xl/worksheets/sheet1.xml', sheet1), ('xl/worksheets/sheet2.xml', sheet2)])


def many_string(i):
    """The text of row i's cells in many_strings.xlsx: 8-bit and 16-bit strings of many
    lengths, so that the SST of the .xls made from it spans CONTINUE records."""
    a = '\u884c' * (i % 7) + f'row-{i}-' + 'x' * (i % 50)
    b = 'ascii-' + 'y' * (i % 90) + f'-{i}'
    return a, b


def make_many_strings():
    rows = []
    strings = []
    for i in range(1, 601):
        a, b = many_string(i)
        strings += [a, b]
        rows.append(f'<row r="{i}"><c r="A{i}" t="s"><v>{2 * (i - 1)}</v></c>'
                    f'<c r="B{i}" t="s"><v>{2 * (i - 1) + 1}</v></c></row>')
    sst = CT + f'<sst {S}>' + ''.join(f'<si><t>{t}</t></si>' for t in strings) + '</sst>'
    content_types = CT + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>')
    rels = CT + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{R_NS}/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>')
    workbook = CT + (f'<workbook {S} xmlns:r="{R_NS}"><sheets>'
                     '<sheet name="Many" sheetId="1" r:id="rId1"/></sheets></workbook>')
    wb_rels = CT + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{R_NS}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rId2" Type="{R_NS}/sharedStrings" Target="sharedStrings.xml"/>'
        '</Relationships>')
    sheet = CT + f'<worksheet {S}><sheetData>' + ''.join(rows) + '</sheetData></worksheet>'
    write_zip('many_strings.xlsx', [
        ('[Content_Types].xml', content_types), ('_rels/.rels', rels),
        ('xl/workbook.xml', workbook), ('xl/_rels/workbook.xml.rels', wb_rels),
        ('xl/sharedStrings.xml', sst), ('xl/worksheets/sheet1.xml', sheet)])


def make_other():
    # An XLSX package under the .xls extension (opened as XLS: must fail).
    with open('sample.xlsx', 'rb') as f:
        data = f.read()
    with open('xlsx_content.xls', 'wb') as f:
        f.write(data)
    # The same package under an upper-case extension: found by content detection.
    with open('REPORT.XLSX', 'wb') as f:
        f.write(data)
    # Garbage under an upper-case extension: no format opens it.
    with open('garbage.XLSX', 'wb') as f:
        f.write(b'this is not a workbook\n' * 10)


if __name__ == '__main__':
    make_docx()
    make_xlsx()
    make_many_strings()
    make_other()
