#!/usr/bin/env python3
"""A short tour of the `_trelvik` module (run by `make demo`).

1. extract_text() on the bundled sample sheets (PDF, DOCX, XLSX, HTML) of a fictional
   product, printing the text of each;
2. validate_json() on a bundled sample sheet in the MHLW SDS exchange format, printing its
   findings, and on a text that is not a sheet, printing the ValueError;
3. to_json_with_report() on the sample PDF: a whole conversion, printing the sheet JSON
   (sds_json) and the conversion report (report_json).

The conversion needs a language model. With TRELVIK_DEMO_BACKEND (a backend name such as
"anthropic" or "openai") and TRELVIK_DEMO_API_KEY set, it asks that provider for real;
TRELVIK_DEMO_BACKEND=local needs no key and asks the OpenAI-compatible server at
TRELVIK_LOCAL_BASE_URL (default http://127.0.0.1:11434). TRELVIK_DEMO_MODEL names the
model (else the module's default, an Anthropic model name); the demo prints which one it
asks. Without them it starts examples/replay_server.py on a loopback port, points
TRELVIK_LOCAL_BASE_URL at it and converts with backend="local": the server answers each
request with a model reply recorded for the sample sheet (examples/replies/sample-sds.json),
so no key and no network are needed. Every other step (text extraction, prompts, reply
repair and reading, checks, report) runs for real.

Run it with the built module on the path:
    PYTHONPATH=build/python /usr/bin/python3 examples/demo.py
"""
import json
import os
import pathlib
import subprocess
import sys

try:
    import _trelvik
except ImportError as e:  # pragma: no cover - guidance only
    sys.exit(f"cannot import _trelvik ({e}); build it first: make build, then "
             "PYTHONPATH=build/python /usr/bin/python3 examples/demo.py")

EXAMPLES = pathlib.Path(__file__).resolve().parent
SAMPLES = EXAMPLES / "samples"
DOCUMENTS = ["sample-sds.pdf", "sample-sds.docx", "sample-sds.xlsx", "sample-sds.html"]
SHEET = "sample-sds.json"
CONVERTED = "sample-sds.pdf"
DEFAULT_MODEL = "claude-haiku-4-5-20251001"  # the module's own default for `model`
DEFAULT_LOCAL_ORIGIN = "http://127.0.0.1:11434"


def banner(title: str) -> None:
    print()
    print("=" * 78)
    print(title)
    print("=" * 78)


def main() -> int:
    failures = 0
    for name in DOCUMENTS:
        path = SAMPLES / name
        banner(f"extract_text({name!r})")
        try:
            text = _trelvik.extract_text(str(path))
        except RuntimeError as e:
            print(f"RuntimeError: {e}")
            failures += 1
            continue
        print(text if text else "(no text)")
        print(f"--- {len(text)} characters")

    banner(f"validate_json(<{SHEET}>)")
    findings = json.loads(_trelvik.validate_json((SAMPLES / SHEET).read_text(encoding="utf-8")))
    if not findings:
        print("no findings")
    for f in findings:
        print(f"[{f['level']}][{f['rule']}] {f['message']}")
    print(f"--- {len(findings)} findings")

    banner("validate_json('[]')")
    try:
        _trelvik.validate_json("[]")
        print("(accepted)")
    except ValueError as e:
        print(f"ValueError: {e}")

    banner("extract_text('missing.txt')")
    try:
        _trelvik.extract_text(str(SAMPLES / "missing.txt"))
    except RuntimeError as e:
        print(f"RuntimeError: {e}")

    converted = convert_sample()

    print()
    if failures:
        print(f"demo: {failures} sample(s) could not be extracted", file=sys.stderr)
    if not converted:
        print(f"demo: {CONVERTED} could not be converted", file=sys.stderr)
    return 0 if not failures and converted else 1


def start_replay_server():
    """Starts the replay server; returns (process, port)."""
    proc = subprocess.Popen([sys.executable, str(EXAMPLES / "replay_server.py")],
                            stdout=subprocess.PIPE, text=True)
    port = int(proc.stdout.readline())
    return proc, port


def convert_sample() -> bool:
    """Converts the sample PDF and prints both texts; False when the conversion failed."""
    document = SAMPLES / CONVERTED
    backend = os.environ.get("TRELVIK_DEMO_BACKEND", "")
    api_key = os.environ.get("TRELVIK_DEMO_API_KEY", "")
    model = os.environ.get("TRELVIK_DEMO_MODEL", "")
    server = None
    # The local backend takes no key; every other provider needs one.
    if backend == "local" or (backend and api_key):
        kwargs = {"backend": backend, "api_key": api_key}
        if model:
            kwargs["model"] = model
            asked = f"model {model!r}"
        else:
            asked = f"model {DEFAULT_MODEL!r} (the module's default; set TRELVIK_DEMO_MODEL to name another)"
        where = ""
        if backend == "local":
            where = f" at {os.environ.get('TRELVIK_LOCAL_BASE_URL') or DEFAULT_LOCAL_ORIGIN}"
        note = f"The model replies come from the {backend!r} backend{where} (live requests), asking {asked}."
    else:
        server, port = start_replay_server()
        os.environ["TRELVIK_LOCAL_BASE_URL"] = f"http://127.0.0.1:{port}"
        kwargs = {"backend": "local", "model": "replay"}
        note = ("NOTE: the model replies in this conversion are REPLAYED, not generated: a local "
                "replay server\n(examples/replay_server.py) answers each request with a reply "
                "recorded for this sample sheet\n(examples/replies/sample-sds.json). Set "
                "TRELVIK_DEMO_BACKEND and TRELVIK_DEMO_API_KEY to use a real provider\n"
                "(TRELVIK_DEMO_BACKEND=local needs no key), TRELVIK_DEMO_MODEL to name its model.")
        if backend:
            note += f"\nTRELVIK_DEMO_BACKEND={backend!r} is ignored: TRELVIK_DEMO_API_KEY is not set."
    banner(f"to_json_with_report({document.name!r}, backend={kwargs['backend']!r})")
    print(note)
    try:
        sds_json, report_json = _trelvik.to_json_with_report(str(document), **kwargs)
    except (RuntimeError, ValueError) as e:
        print(f"{type(e).__name__}: {e}")
        return False
    finally:
        if server is not None:
            server.kill()
            server.wait()
    print()
    print("--- sds_json")
    print(sds_json)
    print()
    print("--- report_json")
    print(report_json)
    return True


if __name__ == "__main__":
    sys.exit(main())
