#!/usr/bin/env python3
"""HTTP test server of the fetch and HTTP client tests. Runs inside a network namespace
made by the test (see netns_harness.hpp), listening on 0.0.0.0:PORT (default 8080)."""
import io
import json
import pathlib
import sys
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIMIT = 52428800
LOCK = threading.Lock()
STATS = {"connections": 0, "loopback_connections": 0}

SJIS_PAGE = "<html><body><p>安全データシート</p><p>アセトン</p></body></html>"
SJIS_META_PAGE = ('<html><head><meta charset="Shift_JIS"><title>t</title></head>'
                  "<body><p>安全データシート</p></body></html>")
EUC_META_PAGE = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=EUC-JP">'
                 "</head><body><p>危険有害性</p></body></html>")



def zipped(name, data):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(name, data)
    return out.getvalue()


REPO = pathlib.Path(__file__).resolve().parents[3]
# Bodies that are not web pages, with the types a server sends them under: the URL road
# must refuse them whatever the type says (the last one claims to be HTML).
NOT_PAGES = {
    "/sds.pdf": (lambda: (REPO / "examples/samples/sample-sds.pdf").read_bytes(), "application/pdf"),
    "/sds.docx": (lambda: (REPO / "examples/samples/sample-sds.docx").read_bytes(),
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
    "/sds.zip": (lambda: zipped("sds.pdf", (REPO / "examples/samples/sample-sds.pdf").read_bytes()),
                 "application/zip"),
    "/sds.xls": (lambda: (REPO / "core/src/extract/tests/data/sample.xls").read_bytes(),
                 "application/vnd.ms-excel"),
    "/logo.png": (lambda: b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(64), "image/png"),
    "/nul": (lambda: b"<html><body><h1>Safety Data Sheet</h1><p>Acetone\x00\x00\x01\x02</p></body></html>",
             "text/html; charset=utf-8"),
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="text/html; charset=utf-8", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for k, v in extra:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def headers_json(self):
        return [[k.lower(), v] for k, v in self.headers.items()]

    def do_GET(self):
        p = self.path
        if p.startswith("http://"):
            # Reached as a proxy (absolute-form request target).
            return self.reply(200, ("<html><body><p>via proxy %s</p></body></html>" % p).encode())
        if p == "/ok":
            return self.reply(200, b"<html><body><h1>Safety Data Sheet</h1><p>Acetone</p></body></html>")
        if p == "/redirect":
            return self.reply(302, b"<html><body><p>Moved</p></body></html>", extra=[("Location", "/ok")])
        if p == "/missing":
            return self.reply(404, b"<html><body><p>Not here</p></body></html>")
        if p == "/huge":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(LIMIT + 1))
            self.end_headers()
            self.wfile.write(b"<html><body>")
            return
        if p == "/exact-limit-short":
            # Announces exactly the limit but sends less, then closes.
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(LIMIT))
            self.end_headers()
            self.wfile.write(b"<html><body><p>short</p>")
            return
        if p == "/endless":
            # No Content-Length: the body ends when the connection closes.
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            chunk = b"<p>" + b"x" * (1 << 20) + b"</p>"
            try:
                for _ in range(60):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if p == "/sjis":
            return self.reply(200, SJIS_PAGE.encode("shift_jis"), "text/html; charset=Shift_JIS")
        if p == "/sjis-undeclared":
            return self.reply(200, SJIS_PAGE.encode("shift_jis"), "text/html")
        if p == "/sjis-meta":
            return self.reply(200, SJIS_META_PAGE.encode("shift_jis"), "text/html")
        if p == "/eucjp-meta":
            return self.reply(200, EUC_META_PAGE.encode("euc_jp"), "text/html")
        if p == "/script":
            return self.reply(200, b"<html><head><script>var a=1;</script></head><body>"
                                   b"<script>document.write('hello');</script><noscript>x</noscript></body></html>")
        if p == "/slow":
            time.sleep(3)
            return self.reply(200, b"<p>late</p>")
        if p == "/headers":
            return self.reply(200, json.dumps({"method": "GET", "headers": self.headers_json()}).encode(),
                              "application/json")
        if p == "/stats":
            with LOCK:
                body = json.dumps(STATS).encode()
            return self.reply(200, body, "application/json")
        if p in NOT_PAGES:
            body, content_type = NOT_PAGES[p]
            return self.reply(200, body(), content_type)
        return self.reply(404, b"unknown path")

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(n)
        if self.path == "/echo":
            return self.reply(200, json.dumps({"method": "POST", "headers": self.headers_json(),
                                               "body": body.decode("utf-8", "replace")}).encode(),
                              "application/json")
        if self.path == "/status429":
            return self.reply(429, b'{"error":"rate"}', "application/json")
        return self.reply(404, b"unknown path")


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128

    def verify_request(self, request, client_address):
        with LOCK:
            STATS["connections"] += 1
            if client_address[0].startswith("127."):
                STATS["loopback_connections"] += 1
        return True


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8080
    Server(("0.0.0.0", port), Handler).serve_forever()


if __name__ == "__main__":
    main()
