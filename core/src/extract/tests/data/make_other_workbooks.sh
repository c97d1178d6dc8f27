#!/usr/bin/env bash
# Makes the .xls, .xlsb and .ods fixtures from the .xlsx fixtures of make_fixtures.py.
# Run once by hand on a developer machine (CI uses the committed files). Needs
# LibreOffice (apt-get install libreoffice-calc-nogui) and Node.js with npm.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# BIFF8 and OpenDocument as LibreOffice writes them.
HOME="$work" soffice --headless --convert-to xls:"MS Excel 97" sample.xlsx --outdir "$work" >/dev/null
HOME="$work" soffice --headless --convert-to xls:"MS Excel 97" many_strings.xlsx --outdir "$work" >/dev/null
HOME="$work" soffice --headless --convert-to ods sample.xlsx --outdir "$work" >/dev/null
cp "$work/sample.xls" sample.xls
cp "$work/many_strings.xls" many_strings.xls

# LibreOffice writes booleans as numbers with a boolean format; other producers (and
# LibreOffice for typed cells) write office:value-type="boolean". Make two of those.
python3 - "$work/sample.ods" sample.ods <<'PY'
import sys, zipfile
src, dst = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(src) as z:
    members = [(i, z.read(i.filename)) for i in z.infolist()]
out = []
for info, data in members:
    if info.filename == 'content.xml':
        text = data.decode('utf-8')
        for formula, value in (('TRUE', 'true'), ('FALSE', 'false')):
            old = (f'table:formula="of:={formula}()" office:value-type="float" '
                   f'office:value="{1 if value == "true" else 0}" calcext:value-type="float"')
            new = f'office:value-type="boolean" office:boolean-value="{value}" calcext:value-type="boolean"'
            assert old in text, old
            text = text.replace(old, new)
        data = text.encode('utf-8')
    out.append((info, data))
with zipfile.ZipFile(dst, 'w') as z:
    for info, data in out:
        z.writestr(info, data)
PY

# XLSB (LibreOffice cannot write it) and BIFF5 through SheetJS.
(cd "$work" && npm init -y >/dev/null && npm install --silent xlsx@0.18.5 cfb@1.2.2 >/dev/null)
NODE_PATH="$work/node_modules" node make_other_workbooks.js
