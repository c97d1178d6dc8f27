"""validate_json: the sheet reader's errors as ValueError, and the validator's findings."""
import json

import pytest

import _trelvik

SECTIONS = [
    (1, "Identification"), (2, "HazardIdentification"), (3, "Composition"),
    (4, "FirstAidMeasures"), (5, "FireFightingMeasures"), (6, "AccidentalReleaseMeasures"),
    (7, "HandlingAndStorage"), (8, "ExposureControlPersonalProtection"),
    (9, "PhysicalChemicalProperties"), (10, "StabilityReactivity"),
    (11, "ToxicologicalInformation"), (12, "EcologicalInformation"),
    (13, "DisposalConsiderations"), (14, "TransportInformation"),
    (15, "RegulatoryInformation"), (16, "OtherInformation"),
]


def pretty(findings):
    """The layout of write_findings_pretty, written out by hand."""
    if not findings:
        return "[]"
    q = lambda s: json.dumps(s, ensure_ascii=False)  # noqa: E731
    items = [f'  {{\n    "level": {q(l)},\n    "rule": {q(r)},\n    "message": {q(m)}\n  }}'
             for l, r, m in findings]
    return "[\n" + ",\n".join(items) + "\n]"


EMPTY_SHEET_FINDINGS = [
    ("WARN", "STRUCTURAL", f"Section {n} ({key}): section not extracted — check source document.")
    for n, key in SECTIONS
]


def value_error(text):
    with pytest.raises(ValueError) as info:
        _trelvik.validate_json(text)
    assert type(info.value) is ValueError
    return str(info.value)


def test_returns_a_str():
    assert type(_trelvik.validate_json("{}")) is str


def test_empty_text():
    assert value_error("") == "invalid JSON: EOF while parsing a value at line 1 column 0"


def test_empty_array():
    assert value_error("[]") == \
        "invalid JSON: invalid length 0, expected struct SdsRoot with 17 elements at line 1 column 2"


def test_empty_object_gives_sixteen_structural_findings():
    text = _trelvik.validate_json("{}")
    assert text == pretty(EMPTY_SHEET_FINDINGS)
    findings = json.loads(text)
    assert len(findings) == 16
    assert all(list(f) == ["level", "rule", "message"] for f in findings)


def test_json_whitespace_around_the_sheet_is_allowed():
    assert _trelvik.validate_json(" \t\r\n{}\n \t") == pretty(EMPTY_SHEET_FINDINGS)


@pytest.mark.parametrize("text", ["{} x", "{}}", "{},", "{}\x00", "{}\u3000", "{}\x0b", "{}\x0c",
                                  "{}\u00a0"])
def test_trailing_characters(text):
    assert value_error(text).startswith("invalid JSON: trailing characters at line 1 column ")


@pytest.mark.parametrize("text", ["   ", "\n"])
def test_blank_text(text):
    assert value_error(text).startswith("invalid JSON: EOF while parsing a value at line ")


@pytest.mark.parametrize("text,start", [
    ("1", "invalid JSON: invalid type: integer `1`, expected struct SdsRoot at line 1 column "),
    ('"x"', 'invalid JSON: invalid type: string "x", expected struct SdsRoot at line 1 column '),
    ("null", "invalid JSON: invalid type: null, expected struct SdsRoot at line 1 column "),
    ("true", "invalid JSON: invalid type: boolean `true`, expected struct SdsRoot at line 1 column "),
    ("not json", "invalid JSON: expected "),
    ("{", "invalid JSON: EOF while parsing "),
])
def test_not_a_sheet(text, start):
    assert value_error(text).startswith(start)


def test_duplicate_section_fails_the_whole_document():
    assert value_error('{"Identification": null, "Identification": {}}').startswith(
        "invalid JSON: duplicate field `Identification` at line 1 column ")


def test_a_bad_field_anywhere_fails_the_document():
    err = value_error('{"Datasheet": {"IssueDate": 5}}')
    assert err.startswith("invalid JSON: invalid type: integer `5`, expected a string at line 1 column ")


def test_unknown_keys_are_ignored_and_null_is_absent():
    text = '{"Unknown": {"deep": [1, {"x": null}]}, "Identification": null}'
    assert _trelvik.validate_json(text) == pretty(EMPTY_SHEET_FINDINGS)


def test_findings_of_a_partial_sheet():
    sheet = {key: {} for _, key in SECTIONS}
    sheet["ToxicologicalInformation"] = []
    sheet["EcologicalInformation"] = []
    del sheet["TransportInformation"]
    sheet["Identification"] = {"TradeProductIdentity": {"TradeNameEN": "Kirameki Degreaser KD-40"},
                               "SupplierInformation": {}}
    sheet["HazardIdentification"] = {"Classification": {}}
    sheet["Composition"] = {"CompositionAndConcentration": [
        {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["64-17-5", "67-63-1"]}}}}]}
    sheet["StabilityReactivity"] = {"StabilityDescription": "Stable."}
    got = json.loads(_trelvik.validate_json(json.dumps(sheet)))
    messages = [f["message"] for f in got]
    assert "Section 3 (Composition[0]): CAS check digit mismatch '67-63-1' " \
           "(expected check digit 0, source has 1)" in messages
    assert "Section 11 (ToxicologicalInformation): array is present but empty." in messages
    assert "Section 12 (EcologicalInformation): array is present but empty." in messages
    assert "Section 14 (TransportInformation): section not extracted — check source document." in messages
    assert not any("Section 1 " in m or "Section 2 " in m for m in messages)


def test_argument_errors_come_before_any_reading():
    with pytest.raises(TypeError):
        _trelvik.validate_json(b"{}")
