"""to_json_url_with_report against a page server inside a private network namespace (the
inner half is netns_url_road.py). Skipped where namespaces cannot be made."""
import json
import pathlib

import pytest

from netns import run_in_netns

HERE = pathlib.Path(__file__).resolve().parent


@pytest.fixture(scope="module")
def results(module_dir):
    return run_in_netns(module_dir, HERE / "netns_url_road.py")


def test_private_host_refused_without_llm_request(results):
    assert results["private"] == {
        "ok": False, "type": "RuntimeError",
        "message": "Extraction failed: URL points to a private/reserved address"}
    assert results["private_requests"] == 0


def test_blank_page_fails_without_llm_request(results):
    assert results["blank"]["message"] == (
        "Extraction failed: No text extracted from URL — page may be empty or JavaScript-rendered")
    assert results["blank_requests"] == 0


@pytest.mark.parametrize("path,kind", [
    ("/sds.pdf", "a PDF document"),
    ("/sds.zip", "a ZIP-based office document"),
    ("/sds.docx", "a ZIP-based office document"),
    ("/sds.xls", "an OLE office document"),
    ("/logo.png", "an image"),
    ("/nul", "binary data"),  # served as text/html: the body decides, not the header
])
def test_body_that_is_not_a_page_is_refused_without_llm_request(results, path, kind):
    assert results["not_page" + path] == {
        "ok": False, "type": "RuntimeError",
        "message": f"Extraction failed: URL did not return a web page (found {kind}) — "
                   "download the file and use to_json_bytes_with_report"}
    assert results["not_page_requests" + path] == 0


def test_report_is_array_of_warnings_and_cas_list_is_split(results):
    page = results["page_correct_False"]
    assert page["ok"], page
    warnings = json.loads(page["report"])
    assert isinstance(warnings, list) and all(isinstance(w, str) for w in warnings)
    assert page["report"].startswith("[")
    sheet = json.loads(page["sds"])
    cas = sheet["Composition"]["CompositionAndConcentration"][0]["SubstanceIdentifiers"][
        "SubstanceIdentity"]["CASno"]["FullText"]
    assert cas == ["67-64-1", "64-17-5"]
    assert not any("CAS" in w and "67-64-1" in w for w in warnings), warnings
    # No normalisation beyond the split: no placeholder hazard section on this road.
    assert "HazardIdentification" not in sheet
    # The report has no source-verification lines.
    assert not any(w.startswith("[SourceVerify]") for w in warnings)


def test_correct_has_no_effect(results):
    assert results["page_correct_True"] == results["page_correct_False"]
    assert results["page_requests_True"] == results["page_requests_False"] == 2


def test_country_lines_follow_validator_lines(results):
    warnings = json.loads(results["page_cn"]["report"])
    china = [i for i, w in enumerate(warnings) if w.startswith("WARN: [China]")]
    assert china, warnings
    assert china == list(range(china[0], len(warnings)))
