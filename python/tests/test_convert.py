"""The three converting functions end to end against a fake LLM provider (backend "local")
and a fake PubChem, both separate processes on loopback ports."""
import json
import os
import pathlib

import pytest

import _trelvik
from fakes import fake_llm, fake_pubchem, replies, user_prompt

SAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples" / "samples"

ENGLISH_SDS = """SAFETY DATA SHEET
Product name: Test Solvent TS-1
1. Identification
Supplier: Example Test Company, 1 Test Road, Testville
2. Hazard identification
H225 Highly flammable liquid and vapour.
3. Composition
Ethanol, CAS 64-17-5, 60-70 %
Propan-2-ol, CAS 67-63-0, 20-30 %
"""

SHEET_A = {
    "Identification": {"TradeProductIdentity": {"TradeNameEN": "Test Solvent TS-1"}},
    "HazardIdentification": {"HazardLabelling": {"SignalWord": "Danger", "HazardStatement": [
        {"HazardStatementCode": "H225", "FullText": "Highly flammable liquid and vapour."}]}},
    "Composition": {"CompositionAndConcentration": [
        {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "Ethanol"},
                                  "SubstanceIdentity": {"CASno": {"FullText": ["64-17-5"]}}}},
        {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "Propan-2-ol"},
                                  "SubstanceIdentity": {"CASno": {"FullText": ["67-63-0"]}}}}]},
}
SHEET_B = {"StabilityReactivity": {"StabilityDescription": "Stable.", "ConditionsToAvoid": " "}}

FILE_ROAD_KEYS = ["empty_sections", "language_auto_detected", "populated_sections",
                  "source_language", "standardization_notes", "warnings"]
DECLARED_KEYS = ["source_language", "language_auto_detected", "populated_sections",
                 "empty_sections", "standardization_notes", "warnings"]


def top_keys(text):
    return list(json.loads(text).keys())


def printed(value):
    """The module's layout: two-space indent, ": " after keys, non-ASCII as it is."""
    return json.dumps(value, ensure_ascii=False, indent=2, sort_keys=True)


@pytest.fixture
def english_txt(tmp_path):
    p = tmp_path / "sheet.txt"
    p.write_text(ENGLISH_SDS, encoding="utf-8")
    return p


def convert(path, **kw):
    kw.setdefault("backend", "local")
    return _trelvik.to_json_with_report(str(path), **kw)


def test_text_file_converts_with_sorted_pruned_sheet_and_value_form_report(tmp_path, english_txt):
    with fake_llm(replies(SHEET_A, SHEET_B), tmp_path / "llm") as llm:
        sds_json, report_json = convert(english_txt)
        requests = llm.requests()
    assert len(requests) == 2
    assert {r["path"] for r in requests} == {"/v1/chat/completions"}
    for r in requests:
        # lang=None: the prompt names no language.
        assert user_prompt(r).startswith("Extract ONLY these sections: ")
        assert "Test Solvent TS-1" in user_prompt(r)
    sheet = json.loads(sds_json)
    expected = dict(SHEET_A, StabilityReactivity={"StabilityDescription": "Stable."})
    assert sheet == expected
    assert sds_json == printed(expected)
    report = json.loads(report_json)
    assert top_keys(report_json) == FILE_ROAD_KEYS  # English: no country, no compliance_diff
    assert report_json == printed(report)
    assert report["source_language"] == "en"
    assert report["language_auto_detected"] is True
    assert report["populated_sections"] == ["Identification", "HazardIdentification",
                                            "Composition", "StabilityReactivity"]
    assert len(report["empty_sections"]) == 12
    assert report["standardization_notes"] == ["Section headings follow GHS Rev.10 / ISO 11014."]


@pytest.mark.parametrize("name", ["sample-sds.docx", "sample-sds.pdf"])
def test_docx_and_pdf_convert(tmp_path, name):
    with fake_llm(replies(SHEET_A, SHEET_B), tmp_path / "llm") as llm:
        sds_json, report_json = convert(SAMPLES / name, lang="en", country="kr")
        requests = llm.requests()
    assert len(requests) == 2
    assert all("Kirameki Degreaser KD-40" in user_prompt(r) for r in requests)
    assert all(user_prompt(r).startswith("This document is in English. Extract ONLY") for r in requests)
    assert json.loads(sds_json)["Identification"] == SHEET_A["Identification"]
    report = json.loads(report_json)
    assert top_keys(report_json)[0] == "compliance_diff"
    assert report["compliance_diff"]["target_country"] == "Korea"
    assert list(report["compliance_diff"]) == ["gap_count", "gaps", "standard", "target_country"]
    assert report["language_auto_detected"] is False


def test_bytes_road_report_in_declared_order(tmp_path):
    with fake_llm(replies(SHEET_A, SHEET_B, calls=2), tmp_path / "llm"):
        sds_json, report_json = _trelvik.to_json_bytes_with_report(
            ENGLISH_SDS.encode(), "upload/SDS.TXT", backend="local", country="cn")
        sds2, report2 = _trelvik.to_json_bytes_with_report(
            ENGLISH_SDS.encode(), "SDS.txt", backend="local")
    assert top_keys(report_json) == DECLARED_KEYS + ["compliance_diff"]
    diff = json.loads(report_json)["compliance_diff"]
    assert list(diff) == ["target_country", "standard", "gap_count", "gaps"]
    assert diff["gap_count"] == len(diff["gaps"]) > 0
    assert list(diff["gaps"][0]) == ["section", "field", "severity", "requirement", "recommendation"]
    assert top_keys(report2) == DECLARED_KEYS
    assert report2.endswith('\n  ]\n}') or report2.endswith('"warnings": []\n}')
    assert sds_json == sds2 == printed(json.loads(sds_json))


def test_warning_order_llm_correction_validator_country_source(tmp_path, english_txt):
    # Identification does not fit its record in the group reply nor in the retry reply; H999
    # is no GHS code (a correction note and a validator line); China without an emergency
    # phone (a country line); a substance name that the source does not hold (a source line).
    bad_a = {
        "Identification": {"TradeProductIdentity": "not a record"},
        "HazardIdentification": {"HazardLabelling": {"SignalWord": "Danger", "HazardStatement": [
            {"HazardStatementCode": "H999", "FullText": "Made up."}]}},
        "Composition": {"CompositionAndConcentration": [
            {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "Unobtainium chloride"},
                                      "SubstanceIdentity": {"CASno": {"FullText": ["64-17-5"]}}}}]},
    }
    script = replies(bad_a, retry={"Identification": {"TradeProductIdentity": 5}})
    with fake_llm(script, tmp_path / "llm") as llm:
        _, report_json = convert(english_txt, country="cn", correct=True)
        prompts = [user_prompt(r) for r in llm.requests()]
    assert len(prompts) == 4  # two groups, the retry, the correction
    warnings = json.loads(report_json)["warnings"]

    def first(pred):
        return next(i for i, w in enumerate(warnings) if pred(w))

    llm_line = first(lambda w: w == "Identification: skipped (schema mismatch — check logs for details)")
    note = first(lambda w: w.startswith("H-code 'H999'"))
    validator = first(lambda w: "H999" in w and not w.startswith("H-code"))
    country = first(lambda w: w.startswith("WARN: [China]"))
    source = first(lambda w: w.startswith("[SourceVerify]"))
    assert llm_line < note < validator < country < source, warnings


def test_correct_fixes_h_code_through_llm_and_cas_digit_locally(tmp_path, english_txt):
    sheet = json.loads(json.dumps(SHEET_A))
    sheet["HazardIdentification"]["HazardLabelling"]["HazardStatement"][0]["HazardStatementCode"] = "H999"
    sheet["Composition"]["CompositionAndConcentration"][1]["SubstanceIdentifiers"][
        "SubstanceIdentity"]["CASno"]["FullText"] = ["67-63-1"]
    script = replies(sheet, correction=[{"original": "H999", "corrected": "h225", "reason": "x"}])
    with fake_llm(script, tmp_path / "llm") as llm:
        sds_json, report_json = convert(english_txt, lang="en", correct=True)
        correction = [user_prompt(r) for r in llm.requests() if "not in the official GHS code list" in user_prompt(r)]
    out = json.loads(sds_json)
    assert out["HazardIdentification"]["HazardLabelling"]["HazardStatement"][0]["HazardStatementCode"] == "H225"
    cas = out["Composition"]["CompositionAndConcentration"][1]["SubstanceIdentifiers"]["SubstanceIdentity"]["CASno"]
    assert cas["FullText"] == ["67-63-0"]
    warnings = json.loads(report_json)["warnings"]
    assert warnings[:2] == ["CAS corrected: '67-63-1' → '67-63-0' (composition[1])",
                            "H-code corrected: 'H999' → 'H225' at HazardStatement[0]"]
    assert len(correction) == 1 and '"invalid":"H999"' in correction[0]
    # Without correct the wrong digit stays, and a validator line reports it.
    with fake_llm(replies(sheet), tmp_path / "llm2") as llm:
        sds_json, report_json = convert(english_txt, lang="en")
        assert len(llm.requests()) == 2
    assert "67-63-1" in sds_json
    assert any("67-63-1" in w for w in json.loads(report_json)["warnings"])


def test_blank_text_fails_before_any_request(tmp_path):
    blank = tmp_path / "blank.txt"
    blank.write_text(" \n\t\u3000\n", encoding="utf-8")
    with fake_llm(replies(SHEET_A), tmp_path / "llm") as llm:
        with pytest.raises(RuntimeError) as e:
            convert(blank)
        with pytest.raises(RuntimeError) as e2:
            _trelvik.to_json_bytes_with_report(b"", "a.txt", backend="local")
        assert llm.requests() == []
    message = "Extraction failed: No text extracted — document may be image-only or empty"
    assert str(e.value) == str(e2.value) == message


KANA = "あいうえおかきくけこ"
IDEO = "山川田林森"

LANGUAGE_ROWS = [
    # text, source_language, default target country (None: no compliance_diff)
    ("a" * 29, "ja", "Japan"),
    ("a" * 30, "en", None),
    ("安全データシート " + KANA + IDEO * 4, "ja", "Japan"),
    (IDEO * 6 + "国" + "國", "zh-CN", "China"),
    (IDEO * 6 + "国" + "國" * 2, "zh-TW", "Taiwan"),
    (IDEO * 6 + "这个产品的说明", "zh-CN", "China"),
]


@pytest.mark.parametrize("text,code,country", LANGUAGE_ROWS)
def test_language_detection_and_default_country(tmp_path, text, code, country):
    p = tmp_path / "doc.txt"
    p.write_text(text, encoding="utf-8")
    with fake_llm(replies({}), tmp_path / "llm") as llm:
        _, report_json = convert(p)
        prompts = [user_prompt(r) for r in llm.requests()]
    report = json.loads(report_json)
    assert report["source_language"] == code
    assert report["language_auto_detected"] is True
    assert report.get("compliance_diff", {}).get("target_country") == country
    assert all(p.startswith("Extract ONLY these sections: ") for p in prompts)


def test_caller_country_wins_over_language_default(tmp_path):
    p = tmp_path / "doc.txt"
    p.write_text(KANA + IDEO * 5, encoding="utf-8")
    with fake_llm(replies({}), tmp_path / "llm"):
        _, report_json = convert(p, lang="ja", country="kr")
    report = json.loads(report_json)
    assert (report["source_language"], report["language_auto_detected"]) == ("ja", False)
    assert report["compliance_diff"]["target_country"] == "Korea"


# Codes spelled with other ASCII letter case or "_" for "-" select the code: the report,
# its standardization note, the prompt's language line and the compliance section follow.
SPELLING_ROWS = [
    # lang, country, source_language, note fragment, target_country
    ("zh-CN", "JP", "zh-CN", "GB/T 16483-2012", "Japan"),
    ("ZH_TW", "Kr", "zh-TW", "CNS 15030", "Korea"),
    ("EN", "CN", "en", "GHS Rev.10", "China"),
]


@pytest.mark.parametrize("lang,country,code,note,target", SPELLING_ROWS)
def test_lang_and_country_spellings_select_the_code(tmp_path, english_txt, lang, country, code, note, target):
    with fake_llm(replies(SHEET_A, SHEET_B), tmp_path / "llm") as llm:
        _, report_json = convert(english_txt, lang=lang, country=country)
        prompts = [user_prompt(r) for r in llm.requests()]
    report = json.loads(report_json)
    assert (report["source_language"], report["language_auto_detected"]) == (code, False)
    assert note in report["standardization_notes"][0]
    assert report["compliance_diff"]["target_country"] == target
    assert report["compliance_diff"]["gap_count"] == len(report["compliance_diff"]["gaps"]) > 0
    # The text is English: without the code the language would be detected as "en".
    name = {"zh-CN": "Simplified Chinese", "zh-TW": "Traditional Chinese", "en": "English"}[code]
    assert all(p.startswith(f"This document is in {name}. ") for p in prompts), prompts


def test_llm_error_is_runtime_error_with_display_text(tmp_path, english_txt):
    script = [{"status": 503, "body": "overloaded"}]
    with fake_llm(script, tmp_path / "llm"):
        with pytest.raises(RuntimeError) as e:
            convert(english_txt)
    assert str(e.value) == "LLM API error: 503 - overloaded"


def test_unknown_backend_is_value_error_before_any_work(tmp_path):
    with pytest.raises(ValueError) as e:
        _trelvik.to_json_with_report(str(tmp_path / "missing.txt"), backend="Groq")
    assert "unknown backend" in str(e.value)


# ---- bytes road ---------------------------------------------------------------------------

@pytest.fixture
def private_tmpdir(tmp_path, monkeypatch):
    d = tmp_path / "tmpdir"
    d.mkdir()
    monkeypatch.setenv("TMPDIR", str(d))
    return d


@pytest.mark.parametrize("filename,message", [
    ("Report.tar.GZ", "Unsupported file format: gz"),
    ("x.", "Unsupported file format: "),
    ("noext", "Unsupported file format: (no extension)"),
    (".pdf", "Unsupported file format: (no extension)"),
    ("dir.v2/noext", "Unsupported file format: (no extension)"),
])
def test_bytes_road_extension_rules(tmp_path, private_tmpdir, filename, message):
    with fake_llm(replies(SHEET_A), tmp_path / "llm") as llm:
        with pytest.raises(RuntimeError) as e:
            _trelvik.to_json_bytes_with_report(b"SDS text", filename, backend="local")
        assert llm.requests() == []
    assert str(e.value) == message
    assert list(private_tmpdir.iterdir()) == []


def test_bytes_road_leaves_no_temporary_file(tmp_path, private_tmpdir):
    data = (SAMPLES / "sample-sds.pdf").read_bytes()
    with fake_llm(replies(SHEET_A), tmp_path / "llm"):
        sds_json, _ = _trelvik.to_json_bytes_with_report(data, "a/../../SDS.PDF", backend="local")
    assert json.loads(sds_json)["Identification"] == SHEET_A["Identification"]
    assert list(private_tmpdir.iterdir()) == []
    with fake_llm([{"status": 500, "body": "boom"}], tmp_path / "llm2"):
        with pytest.raises(RuntimeError, match=r"^LLM API error: 500 - boom$"):
            _trelvik.to_json_bytes_with_report(ENGLISH_SDS.encode(), "s.txt", backend="local")
    assert list(private_tmpdir.iterdir()) == []
    assert list(tmp_path.parent.glob(".tmp*")) == []


def test_bytes_road_unwritable_temp_folder(tmp_path, monkeypatch):
    missing = str(tmp_path / "does-not-exist")
    monkeypatch.setenv("TMPDIR", missing)
    with pytest.raises(RuntimeError) as e:
        _trelvik.to_json_bytes_with_report(b"x", "a.txt", backend="local")
    assert str(e.value) == (f"Extraction failed: tempfile create in '{missing}' (TMPDIR): "
                            "No such file or directory (os error 2)")


# ---- PubChem enrichment --------------------------------------------------------------------

def test_enrichment_warnings_in_file_report(tmp_path, english_txt):
    script = {"64-17-5": [{"status": 200, "iupac": "ethanol"}],
              "67-63-0": [{"status": 429}, {"status": 404}]}
    with fake_llm(replies(SHEET_A, calls=2), tmp_path / "llm"), fake_pubchem(script, tmp_path / "pc") as pc:
        plain_sds, plain_report = convert(english_txt)
        sds_json, report_json = convert(english_txt, enrich=True)
        looked_up = [r["cas"] for r in pc.requests()]
    assert looked_up == ["64-17-5", "67-63-0", "67-63-0"]
    assert sds_json == plain_sds
    assert "enrichment_warnings" not in plain_report
    keys = top_keys(report_json)
    assert keys[keys.index("empty_sections") + 1] == "enrichment_warnings"
    assert keys[keys.index("enrichment_warnings") + 1] == "language_auto_detected"
    assert json.loads(report_json)["enrichment_warnings"] == [{"NotFound": {"cas": "67-63-0"}}]


def test_enrichment_without_warnings_adds_no_key(tmp_path, english_txt):
    with fake_llm(replies(SHEET_A), tmp_path / "llm"), fake_pubchem(
            {"64-17-5": [{"status": 200, "iupac": "ethanol"}],
             "67-63-0": [{"status": 200, "iupac": "propan-2-ol"}]}, tmp_path / "pc"):
        _, report_json = convert(english_txt, enrich=True)
    assert "enrichment_warnings" not in json.loads(report_json)


def test_failed_lookups_are_reported_not_passed_over(tmp_path, english_txt, monkeypatch):
    """A PubChem that errs or cannot be reached gives a report unlike one where every CAS
    number checked out; the conversion itself succeeds."""
    with fake_llm(replies(SHEET_A, calls=2), tmp_path / "llm"), fake_pubchem(
            {"64-17-5": [{"status": 500}], "67-63-0": [{"status": 200, "iupac": "propan-2-ol"}]},
            tmp_path / "pc"):
        _, report_json = convert(english_txt, enrich=True)
        # The same origin once the fake has gone: nothing listens there any more.
        dead_origin = os.environ["TRELVIK_PUBCHEM_BASE_URL"]
    assert json.loads(report_json)["enrichment_warnings"] == [
        {"LookupFailed": {"cas": "64-17-5", "reason": "PubChem returned HTTP 500 Internal Server Error"}}]
    monkeypatch.setenv("TRELVIK_PUBCHEM_BASE_URL", dead_origin)
    with fake_llm(replies(SHEET_A), tmp_path / "llm2"):
        sds_json, report_json = convert(english_txt, enrich=True)
    warnings = json.loads(report_json)["enrichment_warnings"]
    assert [w["LookupFailed"]["cas"] for w in warnings] == ["64-17-5", "67-63-0"]
    assert all(w["LookupFailed"]["reason"].startswith("PubChem request failed: ") for w in warnings)
    assert json.loads(sds_json)["Composition"] == SHEET_A["Composition"]


def test_bad_pubchem_setting_is_value_error(tmp_path, english_txt, monkeypatch):
    monkeypatch.setenv("TRELVIK_PUBCHEM_BASE_URL", "http://pubchem.example.org")
    with fake_llm(replies(SHEET_A, calls=2), tmp_path / "llm") as llm:
        with pytest.raises(ValueError, match="TRELVIK_PUBCHEM_BASE_URL"):
            convert(english_txt, enrich=True)
        convert(english_txt)  # unused without enrich
        assert len(llm.requests()) == 2
