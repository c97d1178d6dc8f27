"""Inner half of test_forked_workers.py: runs inside a private network namespace (unshare
-rn). A page server that keeps connections alive serves one sheet per path; the process
converts one page itself, then has fork-started pool workers convert the others at once,
then converts one more itself. Prints, as one JSON object, each call's outcome and the
user prompts the fake LLM provider received."""
import json
import multiprocessing
import pathlib
import subprocess
import sys
import tempfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from fakes import fake_llm, replies, user_prompt  # noqa: E402
from netns_url_road import PAGE_HOST, setup_network, wait_for  # noqa: E402

PORT = 8081
WORKER_PAGES = list(range(1, 9))
PARENT_PAGES = (100, 101)


def page(n):
    return (f"<html><head><title>SDS {n}</title></head><body><h1>Safety Data Sheet</h1>"
            f"<p>Product name: Solvent marker-{n}-end</p><p>Ethanol, CAS 64-17-5</p>"
            "</body></html>").encode()


class KeepAliveHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        body = page(int(self.path.rsplit("/", 1)[-1]))
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def convert(n):
    import _trelvik
    try:
        _trelvik.to_json_url_with_report(f"http://{PAGE_HOST}:{PORT}/sheet/{n}", backend="local")
        return "ok"
    except BaseException as e:  # noqa: BLE001 - reported to the outer test
        return f"{type(e).__name__}: {e}"


def main():
    setup_network()
    server = subprocess.Popen([sys.executable, __file__, "serve"])
    wait_for(PORT)
    sheet = {"Identification": {"TradeProductIdentity": {"TradeNameEN": "Solvent"}}}
    try:
        with fake_llm(replies(sheet, calls=20), pathlib.Path(tempfile.mkdtemp())) as llm:
            results = {"parent_before": convert(PARENT_PAGES[0])}
            with multiprocessing.get_context("fork").Pool(4) as pool:
                results["workers"] = dict(zip(map(str, WORKER_PAGES), pool.map(convert, WORKER_PAGES)))
            results["parent_after"] = convert(PARENT_PAGES[1])
            results["prompts"] = [user_prompt(r) for r in llm.requests()]
    finally:
        server.kill()
        server.wait()
    print(json.dumps(results, ensure_ascii=False))


if __name__ == "__main__":
    if sys.argv[1:] == ["serve"]:
        ThreadingHTTPServer(("0.0.0.0", PORT), KeepAliveHandler).serve_forever()
    else:
        main()
