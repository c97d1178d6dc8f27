"""Fake services for the conversion tests, each a separate Python process on an ephemeral
loopback port (standard library only): the LLM provider (core/src/testing/fake_llm.py) and
PubChem (core/src/testing/fake_pubchem.py). Each prints its port as its first line, logs
every request as one JSON line, and is pointed at through a TRELVIK_*_BASE_URL variable."""
import json
import os
import pathlib
import subprocess
import sys

TESTING = pathlib.Path(__file__).resolve().parents[2] / "core" / "src" / "testing"


class FakeServer:
    def __init__(self, script_name, script, variable, tmp_path):
        tmp_path.mkdir(parents=True, exist_ok=True)
        self._script_file = tmp_path / f"{script_name}.script.json"
        self._log_file = tmp_path / f"{script_name}.log.jsonl"
        self._script_file.write_text(json.dumps(script, ensure_ascii=False), encoding="utf-8")
        self._variable = variable
        self._proc = subprocess.Popen(
            [sys.executable, "-u", str(TESTING / script_name), "--script", str(self._script_file),
             "--log", str(self._log_file)], stdout=subprocess.PIPE, text=True)
        self.port = int(self._proc.stdout.readline())
        self.origin = f"http://127.0.0.1:{self.port}"
        self._old = os.environ.get(variable)
        os.environ[variable] = self.origin

    def requests(self):
        if not self._log_file.exists():
            return []
        return [json.loads(line) for line in self._log_file.read_text(encoding="utf-8").splitlines()
                if line.strip()]

    def close(self):
        if self._old is None:
            os.environ.pop(self._variable, None)
        else:
            os.environ[self._variable] = self._old
        self._proc.kill()
        self._proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def fake_llm(script, tmp_path):
    """The fake provider for backend "local" (chat completions)."""
    return FakeServer("fake_llm.py", script, "TRELVIK_LOCAL_BASE_URL", tmp_path)


def fake_pubchem(script, tmp_path):
    return FakeServer("fake_pubchem.py", script, "TRELVIK_PUBCHEM_BASE_URL", tmp_path)


GROUP_A = "Extract ONLY these sections: Datasheet"
GROUP_B = "Extract ONLY these sections: PhysicalChemicalProperties"
RETRY = "previous extraction had schema issues"
CORRECTION = "GHS hazard/precautionary code validator"


def replies(group_a, group_b="{}", retry="{}", correction="[]", calls=1):
    """A script answering each kind of request by its prompt text, for `calls` conversions
    (a reply with "match" serves one request); anything else gets "{}"."""
    def text(v):
        return v if isinstance(v, str) else json.dumps(v, ensure_ascii=False)
    matched = [
        {"match": GROUP_A, "status": 200, "text": text(group_a)},
        {"match": GROUP_B, "status": 200, "text": text(group_b)},
        {"match": RETRY, "status": 200, "text": text(retry)},
        {"match": CORRECTION, "status": 200, "text": text(correction)},
    ]
    return matched * calls + [{"status": 200, "text": "{}"}]


def user_prompt(request):
    """The user prompt of a logged chat-completions request."""
    body = json.loads(request["body"])
    return body["messages"][-1]["content"]
