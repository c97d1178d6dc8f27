"""Finds the built modules for the tests.

`make test` / `make pytest` set TRELVIK_BUILD_DIR; without it the tests look in the
repository's build/ folder. `_trelvik.abi3.so` is in <build>/python, the test-only
`_trelvik_argtest.abi3.so` (same argument layer, echo bodies) in <build>/python/testing.
Run with Debian's interpreter: `/usr/bin/python3 -m pytest python/tests`.
"""
import os
import pathlib
import sys

import pytest

REPO = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = pathlib.Path(os.environ.get("TRELVIK_BUILD_DIR", REPO / "build")).resolve()
MODULE_DIR = BUILD_DIR / "python"
TESTING_DIR = MODULE_DIR / "testing"

for d in (TESTING_DIR, MODULE_DIR):
    if str(d) not in sys.path:
        sys.path.insert(0, str(d))

if not (MODULE_DIR / "_trelvik.abi3.so").exists():
    raise pytest.UsageError(
        f"_trelvik.abi3.so not found in {MODULE_DIR}: build first (make build) "
        "or set TRELVIK_BUILD_DIR")


@pytest.fixture(scope="session")
def module_dir():
    return MODULE_DIR


@pytest.fixture(scope="session")
def repo():
    return REPO


FAKE_LLM = REPO / "core" / "src" / "testing" / "fake_llm.py"


class FakeLlmServer:
    """A running fake_llm.py: `port`, `origin`, `requests()` (the logged requests)."""

    def __init__(self, script, tmp_path):
        import json
        import subprocess
        self._json = json
        tmp_path.mkdir(parents=True, exist_ok=True)
        script_path = tmp_path / "script.json"
        self.log_path = tmp_path / "log.jsonl"
        script_path.write_text(json.dumps(script), encoding="utf-8")
        self.log_path.write_text("", encoding="utf-8")
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", str(FAKE_LLM), "--script", str(script_path), "--log", str(self.log_path)],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        line = self.proc.stdout.readline()
        if not line.strip():
            self.stop()
            raise RuntimeError("fake_llm.py did not report its port")
        self.port = int(line)
        self.origin = f"http://127.0.0.1:{self.port}"

    def requests(self):
        text = self.log_path.read_text(encoding="utf-8")
        return [self._json.loads(l) for l in text.splitlines() if l.strip()]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()


@pytest.fixture
def fake_llm(tmp_path, monkeypatch):
    """Starts fake LLM providers: `fake_llm(script, "TRELVIK_OPENAI_BASE_URL", ...)` runs one
    with the reply list `script` (see fake_llm.py), points the named variables at it for the
    test, and returns it; every server is killed when the test ends."""
    servers = []

    def start(script, *variables):
        server = FakeLlmServer(script, tmp_path / f"fake_llm_{len(servers)}")
        servers.append(server)
        for name in variables:
            monkeypatch.setenv(name, server.origin)
        return server

    yield start
    for server in servers:
        server.stop()
