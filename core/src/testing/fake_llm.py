#!/usr/bin/env python3
"""A fake language model provider for tests, Python standard library only.

    python3 fake_llm.py --script SCRIPT.json --log LOG.jsonl

Binds 127.0.0.1:0, prints the port and a newline on stdout once it listens, then serves
until killed. SCRIPT.json is a JSON list of replies played in request order (the last one
repeats when the list runs out); a reply with "match" (a substring) is used for the first
request whose body contains it, before the in-order list. Each reply:
    {"status": 200, "text": "model text", "stop": null | "max_tokens" | "length",
     "delay": 0.0, "body": null | "raw body text", "headers": {}}
"text" is wrapped in the style the request path asks for: /v1/messages gets the
Anthropic shape, any other path the chat-completions shape. "body" overrides it.
"body_bytes": N sends N bytes of filler instead (for size limits).
LOG.jsonl gets one line per request as it arrives:
    {"method", "path", "headers": [[name, value], ...], "body", "time"}
"""
import argparse
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class State:
    def __init__(self, script, log_path):
        self.lock = threading.Lock()
        self.matched = [r for r in script if isinstance(r, dict) and "match" in r]
        self.ordered = [r for r in script if not (isinstance(r, dict) and "match" in r)]
        self.next = 0
        self.log = open(log_path, "a", encoding="utf-8")

    def pick(self, body):
        with self.lock:
            for i, r in enumerate(self.matched):
                if r["match"] in body:
                    return self.matched.pop(i)
            if not self.ordered:
                return {"status": 500, "body": "fake_llm: script has no reply"}
            r = self.ordered[min(self.next, len(self.ordered) - 1)]
            self.next += 1
            return r

    def record(self, entry):
        with self.lock:
            self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
            self.log.flush()


def reply_body(reply, path):
    if reply.get("body") is not None:
        return reply["body"].encode("utf-8")
    if reply.get("body_bytes") is not None:
        return b"x" * int(reply["body_bytes"])
    text = reply.get("text", "")
    stop = reply.get("stop")
    if path.split("?")[0].endswith("/v1/messages"):
        doc = {"content": [{"type": "text", "text": text}], "stop_reason": stop,
               "usage": {"output_tokens": 7}}
    else:
        doc = {"choices": [{"message": {"role": "assistant", "content": text},
                            "finish_reason": stop}]}
    return json.dumps(doc, ensure_ascii=False).encode("utf-8")


def make_handler(state):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            raw = self.rfile.read(length) if length > 0 else b""
            body = raw.decode("utf-8", errors="replace")
            state.record({"method": self.command, "path": self.path,
                          "headers": [[k, v] for k, v in self.headers.items()],
                          "body": body, "time": time.time()})
            reply = state.pick(body)
            delay = float(reply.get("delay") or 0)
            if delay > 0:
                time.sleep(delay)
            data = reply_body(reply, self.path)
            self.send_response(int(reply.get("status", 200)))
            headers = reply.get("headers") or {}
            if not any(k.lower() == "content-type" for k in headers):
                self.send_header("Content-Type", "application/json")
            for k, v in headers.items():
                self.send_header(k, v)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass

        do_POST = handle_any
        do_GET = handle_any
        do_PUT = handle_any

    return Handler


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    ap.add_argument("--log", required=True)
    args = ap.parse_args()
    with open(args.script, encoding="utf-8") as f:
        script = json.load(f)
    if not isinstance(script, list):
        script = [script]
    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(State(script, args.log)))
    server.daemon_threads = True
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
