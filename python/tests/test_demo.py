"""examples/demo.py as `make demo` runs it: the replayed conversion's sheet and report agree,
the local backend needs no key, and a failed conversion says so."""
import json
import os
import subprocess
import sys

import pytest

from fakes import fake_llm, replies


def run_demo(repo, module_dir, **env):
    full = {k: v for k, v in os.environ.items() if not k.startswith("TRELVIK_")}
    full.update(env, PYTHONPATH=str(module_dir))
    return subprocess.run([sys.executable, str(repo / "examples" / "demo.py")], capture_output=True,
                          text=True, env=full, timeout=300)


def printed_texts(stdout):
    """The sds_json and report_json the demo printed."""
    sheet = stdout.split("--- sds_json\n", 1)[1].split("\n\n--- report_json\n", 1)
    return json.loads(sheet[0]), json.loads(sheet[1])


def test_replayed_sheet_holds_every_section_the_report_lists(repo, module_dir):
    run = run_demo(repo, module_dir)
    assert run.returncode == 0, run.stderr
    assert "REPLAYED" in run.stdout
    sheet, report = printed_texts(run.stdout)
    assert "FirstAidMeasures" in report["populated_sections"]
    assert sheet["FirstAidMeasures"]["ExposureRoute"]["FirstAidEye"]["FullText"] == (
        "Rinse cautiously with water for several minutes.")
    assert sorted(report["populated_sections"]) == sorted(k for k in sheet if k != "Datasheet")
    assert not any("skipped" in w for w in report["warnings"]), report["warnings"]


def test_local_backend_needs_no_key_and_names_its_model(repo, module_dir, tmp_path):
    with fake_llm(replies({"Identification": {"TradeProductIdentity": {"TradeNameEN": "KD-40"}}}),
                  tmp_path / "llm") as llm:
        run = run_demo(repo, module_dir, TRELVIK_DEMO_BACKEND="local", TRELVIK_DEMO_MODEL="qwen2.5:7b",
                       TRELVIK_LOCAL_BASE_URL=llm.origin)
        models = {json.loads(r["body"])["model"] for r in llm.requests()}
    assert run.returncode == 0, run.stderr
    assert f"from the 'local' backend at {llm.origin} (live requests), asking model 'qwen2.5:7b'" in run.stdout
    assert "REPLAYED" not in run.stdout
    assert models == {"qwen2.5:7b"}
    sheet, _ = printed_texts(run.stdout)
    assert sheet["Identification"]["TradeProductIdentity"]["TradeNameEN"] == "KD-40"


def test_failed_conversion_says_it_could_not_be_converted(repo, module_dir, tmp_path):
    with fake_llm([{"status": 500, "body": "model not found"}], tmp_path / "llm") as llm:
        run = run_demo(repo, module_dir, TRELVIK_DEMO_BACKEND="local", TRELVIK_LOCAL_BASE_URL=llm.origin)
    assert run.returncode == 1
    assert "RuntimeError: LLM API error: 500 - model not found" in run.stdout
    assert "model 'claude-haiku-4-5-20251001' (the module's default" in run.stdout
    assert run.stderr.strip().splitlines()[-1] == "demo: sample-sds.pdf could not be converted"
    assert "extracted" not in run.stderr
