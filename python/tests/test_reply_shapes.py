"""Whole replies as chat models and OpenAI-compatible gateways really send them, through the
conversion against a fake provider: each shape reads as the same sheet (and the same
warnings) as the clean reply would, or fails with the exact error."""
import json

import pytest

import _trelvik
from fakes import GROUP_A, GROUP_B, FakeServer
from test_convert import ENGLISH_SDS
from test_convert import SHEET_A as CONVERT_SHEET_A

# The conversion tests' sheet, its first substance with a molecular weight to cut into.
SHEET_A = json.loads(json.dumps(CONVERT_SHEET_A))
SHEET_A["Composition"]["CompositionAndConcentration"][0]["MolecularWeight"] = 46.07
SHEET_B = {"StabilityReactivity": {"StabilityDescription": "Stable under normal conditions."}}
A_TEXT = json.dumps(SHEET_A, indent=2)

CUT_TAIL = "\u2014 the sheet may be incomplete; raise max_tokens or split the document."
CUT_ERROR = ("LLM response parse error: reply cut at max_tokens \u2014 raise max_tokens or split "
             "the document. ")

VARIABLES = {"local": "TRELVIK_LOCAL_BASE_URL", "anthropic": "TRELVIK_ANTHROPIC_BASE_URL"}


def text_reply(text, stop=None):
    return {"status": 200, "text": text, "stop": stop}


def chat_body(content):
    """A chat-completions body as ASCII JSON text, for the rows that edit its bytes."""
    return json.dumps({"choices": [{"message": {"role": "assistant", "content": content},
                                    "finish_reason": "stop"}]})


def with_sheet(sheet, path, value):
    """A deep copy of `sheet` with the member at `path` set to `value`."""
    out = json.loads(json.dumps(sheet))
    node = out
    for key in path[:-1]:
        node = node[key]
    node[path[-1]] = value
    return out


NAME = ("Identification", "TradeProductIdentity", "TradeNameEN")

# (name, backend, group A reply, the sheet A a clean reply holds, or the exact error)
ROWS = [
    ("prose before the JSON", "local", text_reply("Here is the JSON: " + A_TEXT), SHEET_A),
    ("note after a closing fence", "local",
     text_reply("```json\n" + A_TEXT + "\n```\nNote: values copied verbatim."), SHEET_A),
    ("raw line feed and tab in a string", "local",
     text_reply(A_TEXT.replace("Test Solvent TS-1", "Test\nSolvent\tTS-1")),
     with_sheet(SHEET_A, NAME, "Test\nSolvent\tTS-1")),
    ("byte-order mark before the model text", "local", text_reply("\ufeff" + A_TEXT), SHEET_A),
    ("byte-order mark before the HTTP body", "local",
     {"status": 200, "body_latin1": "\u00ef\u00bb\u00bf" + chat_body(A_TEXT)}, SHEET_A),
    ("invalid UTF-8 byte in a 200 body", "local",
     {"status": 200, "body_latin1": chat_body(A_TEXT).replace("Solvent", "Solv\u00ffent")},
     with_sheet(SHEET_A, NAME, "Test Solv\ufffdent TS-1")),
    ("Anthropic preamble block, then the JSON block", "anthropic",
     {"status": 200, "body": json.dumps({
         "content": [{"type": "text", "text": "I extracted the requested sections."},
                     {"type": "text", "text": A_TEXT}],
         "stop_reason": "end_turn", "usage": {"output_tokens": 400}})}, SHEET_A),
    ("section names in another letter case", "local",
     text_reply(json.dumps({k.lower(): v for k, v in SHEET_A.items()})), SHEET_A),
    ("200 carrying an error object", "local",
     {"status": 200, "body": json.dumps({"error": {"message": "model x9 not found", "code": 404}})},
     "LLM API error: 200 - model x9 not found"),
    ("Anthropic 200 carrying an error", "anthropic",
     {"status": 200, "body": json.dumps({"type": "error", "error": {
         "type": "not_found_error", "message": "model: x9"}})},
     "LLM API error: 200 - model: x9"),
    ("cut at max_tokens that cannot read", "local",
     text_reply("I will now list the sections of the document, starting", "length"),
     CUT_ERROR + "Invalid JSON: expected value at line 1 column 1\nRaw (first 500 chars): "
                 "I will now list the sections of the document, starting"),
    ("no JSON at all keeps its error", "local",
     text_reply("The document holds no safety data sheet."),
     "LLM response parse error: Invalid JSON: expected value at line 1 column 1\n"
     "Raw (first 500 chars): The document holds no safety data sheet."),
]


def document(tmp_path):
    doc = tmp_path / "sheet.txt"
    doc.write_text(ENGLISH_SDS, encoding="utf-8")
    return doc


def run_conversion(tmp_path, backend, reply_a, reply_b=None, api_key="k"):
    script = [dict(reply_a, match=GROUP_A),
              dict(reply_b or text_reply(json.dumps(SHEET_B)), match=GROUP_B),
              text_reply("{}")]
    with FakeServer("fake_llm.py", script, VARIABLES[backend], tmp_path / "llm"):
        doc = document(tmp_path)
        sds_json, report_json = _trelvik.to_json_with_report(str(doc), backend=backend, api_key=api_key)
    return json.loads(sds_json), json.loads(report_json)["warnings"]


@pytest.mark.parametrize("name,backend,reply_a,expected", ROWS, ids=[r[0] for r in ROWS])
def test_reply_shape(tmp_path, name, backend, reply_a, expected):
    if isinstance(expected, str):
        with pytest.raises(RuntimeError) as e:
            run_conversion(tmp_path / "shape", backend, reply_a)
        assert str(e.value) == expected
        return
    clean = run_conversion(tmp_path / "clean", backend, text_reply(json.dumps(expected)))
    assert run_conversion(tmp_path / "shape", backend, reply_a) == clean


def test_reply_cut_at_max_tokens_keeps_what_was_complete(tmp_path):
    # Cut inside the molecular weight of the only composition entry, then inside a name.
    cut_a = A_TEXT[:A_TEXT.index("46.0") + 4]
    b_text = json.dumps({"StabilityReactivity": {"StabilityDescription": "Stable.",
                                                 "ConditionsToAvoid": "Heat, sparks"}})
    cut_b = b_text[:b_text.index("sparks") + 3]
    sheet, warnings = run_conversion(tmp_path, "local", text_reply(cut_a, "length"),
                                     text_reply(cut_b, "length"))
    entry = dict(SHEET_A["Composition"]["CompositionAndConcentration"][0])
    del entry["MolecularWeight"]
    assert sheet == dict(SHEET_A, Composition={"CompositionAndConcentration": [entry]},
                         StabilityReactivity={"StabilityDescription": "Stable."})
    assert warnings[:2] == ["sections A: reply cut at max_tokens " + CUT_TAIL,
                            "sections B: reply cut at max_tokens " + CUT_TAIL]


def test_redirect_is_an_error_status_and_not_followed(tmp_path):
    with FakeServer("fake_llm.py", [text_reply("{}")], "TRELVIK_OPENAI_BASE_URL",
                    tmp_path / "other") as other:
        script = [{"status": 307, "body": "moved",
                   "headers": {"Location": other.origin + "/v1/chat/completions"}}]
        with FakeServer("fake_llm.py", script, "TRELVIK_LOCAL_BASE_URL", tmp_path / "llm") as llm:
            doc = document(tmp_path)
            with pytest.raises(RuntimeError) as e:
                _trelvik.to_json_with_report(str(doc), backend="local", api_key="k")
            assert len(llm.requests()) == 2  # both group requests, each answered 307
        assert other.requests() == []
    assert str(e.value) == "LLM API error: 307 - moved"


KEY = "sk-live-7f3a9c2e41b8d605"


def test_key_echoed_by_the_provider_is_redacted(tmp_path):
    script = [{"status": 401, "body": f"invalid credentials: Authorization: Bearer {KEY}"}]
    with FakeServer("fake_llm.py", script, "TRELVIK_LOCAL_BASE_URL", tmp_path / "llm"):
        doc = document(tmp_path)
        with pytest.raises(RuntimeError) as e:
            _trelvik.to_json_with_report(str(doc), backend="local", api_key=KEY)
    assert str(e.value) == "LLM API error: 401 - invalid credentials: Authorization: Bearer [redacted]"


def test_key_in_a_warning_line_is_redacted(tmp_path):
    # A gateway that echoes the header into the reply text: the invalid code lands in the
    # validator's lines and in the report.
    sheet_a = with_sheet(SHEET_A, ("HazardIdentification", "HazardLabelling", "HazardStatement"),
                         [{"HazardStatementCode": "H999 " + KEY}])
    _, warnings = run_conversion(tmp_path, "local", text_reply(json.dumps(sheet_a)), api_key=KEY)
    text = "\n".join(warnings)
    assert KEY not in text
    assert "[redacted]" in text
