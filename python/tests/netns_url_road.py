"""Inner half of test_url_road.py: runs inside a private network namespace (unshare -rn),
where it brings up loopback, adds 198.18.0.1 (an address the URL guard allows), starts the
page server (core/src/testing/http_test_server.py) and the fake LLM provider, converts
pages with to_json_url_with_report and prints the outcomes as one JSON object."""
import json
import os
import pathlib
import socket
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from fakes import TESTING, fake_llm, replies  # noqa: E402

PAGE_HOST = "198.18.0.1"


def setup_network():
    env = dict(os.environ, PATH=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True, env=env)
    subprocess.run(["ip", "addr", "add", PAGE_HOST + "/32", "dev", "lo"], check=True, env=env)
    for k in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
              "no_proxy", "NO_PROXY"):
        os.environ.pop(k, None)


def wait_for(port):
    deadline = time.time() + 10
    while time.time() < deadline:
        try:
            socket.create_connection((PAGE_HOST, port), timeout=1).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("page server did not start")


def outcome(fn):
    try:
        sds, report = fn()
        return {"ok": True, "sds": sds, "report": report}
    except Exception as e:  # noqa: BLE001 - reported to the outer test
        return {"ok": False, "type": type(e).__name__, "message": str(e)}


def main():
    setup_network()
    import _trelvik
    pages = subprocess.Popen([sys.executable, str(TESTING / "http_test_server.py"), "8080"])
    wait_for(8080)
    results = {}
    tmp = pathlib.Path(tempfile.mkdtemp())
    sheet = {"Identification": {"TradeProductIdentity": {"TradeNameEN": "Acetone"}},
             "Composition": {"CompositionAndConcentration": [{"SubstanceIdentifiers": {
                 "SubstanceIdentity": {"CASno": {"FullText": ["67-64-1\n64-17-5"]}}}}]}}
    try:
        with fake_llm(replies(sheet), tmp / "a") as llm:
            results["private"] = outcome(lambda: _trelvik.to_json_url_with_report(
                "http://127.0.0.1:8080/ok", backend="local"))
            results["private_requests"] = len(llm.requests())
        with fake_llm(replies(sheet), tmp / "b") as llm:
            results["blank"] = outcome(lambda: _trelvik.to_json_url_with_report(
                f"http://{PAGE_HOST}:8080/script", backend="local"))
            results["blank_requests"] = len(llm.requests())
        for correct in (False, True):
            with fake_llm(replies(sheet), tmp / f"c{correct}") as llm:
                results[f"page_correct_{correct}"] = outcome(lambda: _trelvik.to_json_url_with_report(
                    f"http://{PAGE_HOST}:8080/ok", backend="local", lang="en", correct=correct))
                results[f"page_requests_{correct}"] = len(llm.requests())
        # Bodies that are not web pages: refused before any model request.
        for path in ("/sds.pdf", "/sds.zip", "/sds.docx", "/sds.xls", "/logo.png", "/nul"):
            with fake_llm(replies(sheet), tmp / ("n" + path.replace("/", "_"))) as llm:
                results["not_page" + path] = outcome(lambda: _trelvik.to_json_url_with_report(
                    f"http://{PAGE_HOST}:8080{path}", backend="local"))
                results["not_page_requests" + path] = len(llm.requests())
        with fake_llm(replies(sheet), tmp / "d"):
            results["page_cn"] = outcome(lambda: _trelvik.to_json_url_with_report(
                f"http://{PAGE_HOST}:8080/ok", backend="local", country="cn"))
    finally:
        pages.kill()
        pages.wait()
    print(json.dumps(results, ensure_ascii=False))


if __name__ == "__main__":
    main()
