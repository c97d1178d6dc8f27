// Part of make_other_workbooks.sh: XLSB and BIFF5 fixtures through SheetJS.
const XLSX = require('xlsx');
const CFB = require('cfb');
const iconvCp932 = (s) => {
  // The few characters used below, in code page 932.
  const table = {'エ': [0x83, 0x47], 'タ': [0x83, 0x5e], 'ノ': [0x83, 0x6d], 'ー': [0x81, 0x5b],
                 'ル': [0x83, 0x8b], '①': [0x87, 0x40], 'ｱ': [0xb1]};
  const out = [];
  for (const ch of s) out.push(...(table[ch] || [ch.charCodeAt(0)]));
  return Buffer.from(out);
};

const wb = XLSX.readFile('sample.xlsx', {cellFormula: true, cellNF: true});
// Shared strings (BrtSSTItem + BrtCellIsst) and inline strings (BrtCellSt).
XLSX.writeFile(wb, 'sample.xlsb', {bookType: 'xlsb', bookSST: true});
XLSX.writeFile(wb, 'sample_inline.xlsb', {bookType: 'xlsb', bookSST: false});

// BIFF5: SheetJS writes 8-bit strings in code page 1252 only. Write a placeholder and
// patch the Book stream: CODEPAGE 932 and the Japanese label in Shift_JIS (cp932) bytes.
const sheet = wb.Sheets['Data'];
sheet['B1'] = {t: 's', v: 'JPTEXT'};
const biff5 = XLSX.write(wb, {bookType: 'biff5', type: 'buffer'});
const cfb = CFB.read(biff5, {type: 'buffer'});
const entry = CFB.find(cfb, 'Book');
const d = Buffer.from(entry.content);
const parts = [];
let i = 0;
let patched = 0;
let labelAt = -1;
const sheetStarts = [];
while (i + 4 <= d.length) {
  const type = d.readUInt16LE(i), len = d.readUInt16LE(i + 2);
  let rec = d.slice(i, i + 4 + len);
  if (type === 0x0085) sheetStarts.push(d.readUInt32LE(i + 4));  // BOUNDSHEET
  if (type === 0x0042) {  // CODEPAGE
    rec = Buffer.from(rec);
    rec.writeUInt16LE(932, 4);
    patched++;
  }
  if (type === 0x0204 && rec.slice(12).toString('latin1') === 'JPTEXT') {
    const bytes = iconvCp932('エタノール①ｱ');
    const head = Buffer.alloc(12);
    rec.copy(head, 0, 0, 10);
    head.writeUInt16LE(8 + bytes.length, 2);
    head.writeUInt16LE(bytes.length, 10);
    rec = Buffer.concat([head, bytes]);
    labelAt = i;
    patched++;
  }
  parts.push(rec);
  i += 4 + len;
}
if (patched !== 2) throw new Error('BIFF5 patch failed');
// The label's length changed: no sheet may start after it (its offset would move).
if (sheetStarts.some((s) => s > labelAt)) throw new Error('a sheet starts after the label');
CFB.utils.cfb_add(cfb, '/Book', Buffer.concat(parts));
require('fs').writeFileSync('sample_biff5_cp932.xls', CFB.write(cfb, {type: 'buffer'}));
