"""extract_text end to end: the
fixtures of the extraction work, the bundled samples, and the failures as RuntimeError
with the ConvertError's display text."""
import os
import pathlib
import shutil
import subprocess
import sys
import threading
import time

import pytest

import _trelvik

REPO = pathlib.Path(__file__).resolve().parents[2]
FIXTURES = REPO / "core" / "src" / "extract" / "tests" / "data"
SAMPLES = REPO / "examples" / "samples"
MARKER = "\n[テキスト省略]\n"


def fixture(name):
    path = FIXTURES / name
    if not path.exists():
        pytest.skip(f"extraction fixture {name} not present")
    return str(path)


def runtime_error(path, *args):
    with pytest.raises(RuntimeError) as info:
        _trelvik.extract_text(path, *args)
    assert type(info.value) is RuntimeError
    assert getattr(info.value, "__notes__", None) is None
    return str(info.value)


# ------------------------------------------------------------------------------ fixtures

@pytest.mark.parametrize("name,expected", [
    ("text.pdf", ["SAFETY DATA SHEET", "Product name: Acetone (dimethyl ketone)", "CAS number: 67-64-1",
                  "Flammable liquids, Category 2; Eye irritation, Category 2A"]),
    ("sample.docx", ["Safety Data Sheet", "Product: Ethanol", "Grade: 99.5%", "After table"]),
    ("sample.xlsx", ["Product", "エタノール", "64-17-5", "Bold normal", "only F"]),
    ("REPORT.XLSX", []),
    ("sample.xls", ["64-17-5"]),
    ("many_strings.xlsx", ["row-1-x", "ascii-y-1"]),
])
def test_extraction_fixtures(name, expected):
    text = _trelvik.extract_text(fixture(name))
    assert type(text) is str
    for piece in expected:
        assert piece in text, piece


def test_phonetic_readings_are_not_read():
    assert "よみ" not in _trelvik.extract_text(fixture("sample.xlsx"))


@pytest.mark.skipif(shutil.which("tesseract") is None or shutil.which("pdftoppm") is None,
                    reason="OCR tools not installed")
def test_scanned_pdf_goes_through_ocr():
    assert "ACETONE" in _trelvik.extract_text(fixture("scanned.pdf")).upper()


def test_the_pdf_library_runs_in_the_helper_next_to_the_module(module_dir, tmp_path):
    # Without pdftotext on the search path the text can only come from the helper, found
    # beside the module file.
    assert (module_dir / "trelvik-pdf-helper").exists()
    code = "import _trelvik, sys; sys.stdout.write(_trelvik.extract_text(sys.argv[1]))"
    env = {"PYTHONPATH": str(module_dir), "PATH": str(tmp_path)}
    # A sanitizer build only loads with its runtime preloaded.
    env.update({k: v for k, v in os.environ.items() if k in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS")})
    out = subprocess.run([sys.executable, "-c", code, fixture("text.pdf")], env=env, capture_output=True,
                         text=True, check=True).stdout
    assert "CAS number: 67-64-1" in out


@pytest.mark.skipif(shutil.which("pdftotext") is None, reason="pdftotext not installed")
def test_a_crashing_pdf_library_leaves_the_interpreter_running(monkeypatch, tmp_path):
    helper = tmp_path / "helper"
    helper.write_text("#!/bin/sh\nkill -SEGV $$\n")
    helper.chmod(0o700)
    monkeypatch.setenv("TRELVIK_PDF_HELPER", str(helper))
    assert "CAS number: 67-64-1" in _trelvik.extract_text(fixture("text.pdf"))  # pdftotext's text


@pytest.mark.parametrize("name,message", [
    ("sample.xlsb", "Unsupported file format: xlsb"),
    ("sample.ods", "Unsupported file format: ods"),
])
def test_unsupported_fixtures(name, message):
    assert runtime_error(fixture(name)) == message


def test_broken_docx_fails_with_a_docx_error():
    assert runtime_error(fixture("broken.docx")).startswith("DOCX error: ")


# ------------------------------------------------------------------------- bundled samples

@pytest.mark.parametrize("name,expected", [
    ("sample-sds.pdf", ["Product name: Kirameki Degreaser KD-40", "Signal word: Danger",
                        "Propan-2-ol, CAS 67-63-0, 20-30 %"]),
    ("sample-sds.docx", ["Product name: Kirameki Degreaser KD-40", "キラメキ脱脂剤 KD-40",
                         "Hoshizora Chemical Works (fictional)"]),
    ("sample-sds.xlsx", ["Kirameki Degreaser KD-40", "キラメキ脱脂剤 KD-40", "67-63-0", "65"]),
    ("sample-sds.html", ["Product name: Kirameki Degreaser KD-40", "64-17-5", "注意喚起語: 危険"]),
])
def test_bundled_samples(name, expected):
    text = _trelvik.extract_text(str(SAMPLES / name))
    for piece in expected:
        assert piece in text, piece


def test_html_sample_drops_scripts_and_navigation():
    text = _trelvik.extract_text(str(SAMPLES / "sample-sds.html"))
    assert "console.log" not in text
    assert "Products" not in text


# ----------------------------------------------------------------------- text and clean-up

def test_empty_text_file_gives_empty_text(tmp_path):
    p = tmp_path / "empty.txt"
    p.write_bytes(b"")
    assert _trelvik.extract_text(str(p)) == ""
    assert _trelvik.extract_text(str(p), 0) == ""


def test_blank_text_file_is_no_error(tmp_path):
    p = tmp_path / "blank.txt"
    p.write_text(" \n\t\n\u3000\n", encoding="utf-8")
    assert _trelvik.extract_text(str(p)).strip() == ""


def test_text_is_cleaned(tmp_path):
    p = tmp_path / "a.txt"
    p.write_text("  hello  \n\n\n  world\n-----\n", encoding="utf-8")
    assert _trelvik.extract_text(str(p)) == "hello\n\nworld\n"


def test_max_chars_cuts_and_marks(tmp_path):
    p = tmp_path / "a.TXT"
    p.write_text("abcdefghij", encoding="utf-8")
    assert _trelvik.extract_text(str(p), 10) == "abcdefghij" + MARKER
    assert _trelvik.extract_text(str(p), max_chars=11) == "abcdefghij\n"
    assert _trelvik.extract_text(str(p), 0) == MARKER
    assert _trelvik.extract_text(str(p), True) == "a" + MARKER
    assert _trelvik.extract_text(str(p), 2**64 - 1) == "abcdefghij\n"


def test_max_chars_counts_characters_not_bytes(tmp_path):
    p = tmp_path / "ja.txt"
    p.write_text("安全データシート", encoding="utf-8")
    assert _trelvik.extract_text(str(p), 3) == "安全デ" + MARKER


def test_unicode_path_and_text(tmp_path):
    p = tmp_path / "安全データシート.txt"
    p.write_text("製品名: キラメキ脱脂剤 😀\n", encoding="utf-8")
    assert _trelvik.extract_text(str(p)) == "製品名: キラメキ脱脂剤 😀\n"


def test_str_subclass_path(tmp_path):
    class P(str):
        pass

    p = tmp_path / "a.txt"
    p.write_text("x\n", encoding="utf-8")
    assert _trelvik.extract_text(P(str(p))) == "x\n"


# ------------------------------------------------------------------------------- failures

def test_missing_file(tmp_path):
    msg = runtime_error(str(tmp_path / "missing.pdf"))
    assert msg.startswith("Extraction failed: file stat failed: ")
    assert len(msg) > len("Extraction failed: file stat failed: ")


@pytest.mark.parametrize("name,message", [
    ("README", "Unsupported file format: (no extension)"),
    (".pdf", "Unsupported file format: (no extension)"),
    ("notes.", "Unsupported file format: "),
    ("Sheet.XLSB", "Unsupported file format: xlsb"),
    ("data.csv", "Unsupported file format: csv"),
    ("letter.doc", "Unsupported file format: doc"),
    ("release.2/notes", "Unsupported file format: (no extension)"),
])
def test_unsupported_formats(tmp_path, name, message):
    p = tmp_path / name
    p.parent.mkdir(parents=True, exist_ok=True)
    p.write_text("text", encoding="utf-8")
    assert runtime_error(str(p)) == message


@pytest.mark.parametrize("path", ["https://example.com/sds.pdf", "http://x", "https://"])
def test_urls_are_refused(path):
    assert runtime_error(path) == "Extraction failed: Use extract_text_from_url() for URL inputs"


def test_upper_case_scheme_is_a_file_path():
    assert runtime_error("HTTPS://example.com/sds.pdf").startswith(
        "Extraction failed: file stat failed: ")


def test_invalid_utf8_text_file(tmp_path):
    p = tmp_path / "sjis.txt"
    p.write_bytes("安全".encode("shift_jis"))
    assert runtime_error(str(p)) == "Extraction failed: stream did not contain valid UTF-8"


def test_failures_leave_the_module_usable(tmp_path):
    for _ in range(3):
        runtime_error(str(tmp_path / "missing.txt"))
    p = tmp_path / "ok.txt"
    p.write_text("ok\n", encoding="utf-8")
    assert _trelvik.extract_text(str(p)) == "ok\n"


# ------------------------------------------------------------- the interpreter lock is held

def test_other_python_threads_wait_during_a_call(tmp_path):
    # A text large enough that its extraction takes a noticeable time.
    p = tmp_path / "big.txt"
    with open(p, "w", encoding="utf-8") as f:
        for i in range(400_000):
            f.write(f"line {i} of a long safety data sheet text, padded to be longer {i * 7}\n")
    stamps = []
    stop = threading.Event()

    def ticker():
        while not stop.is_set():
            stamps.append(time.monotonic())
            time.sleep(0.001)

    t = threading.Thread(target=ticker)
    t.start()
    try:
        time.sleep(0.05)
        start = time.monotonic()
        text = _trelvik.extract_text(str(p), 2**64 - 1)
        end = time.monotonic()
    finally:
        stop.set()
        t.join()
    assert text.startswith("line 0 of")
    if end - start < 0.2:
        pytest.skip(f"extraction too fast to observe ({end - start:.3f} s)")
    inside = [s for s in stamps if start + 0.05 < s < end - 0.05]
    assert inside == [], f"{len(inside)} ticks while the call ran ({end - start:.3f} s)"
    assert any(s > end for s in stamps) or len(stamps) > 0
