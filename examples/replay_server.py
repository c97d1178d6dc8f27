#!/usr/bin/env python3
"""A replay server for the demo: answers OpenAI-compatible chat-completion requests
(POST /v1/chat/completions) with model replies recorded for the bundled sample sheet.

    python3 examples/replay_server.py [--replies examples/replies/sample-sds.json]

Binds 127.0.0.1:0 and prints the port number and a newline on stdout once it listens, then
serves until killed. Each request is answered with the first recorded reply whose "match"
text occurs in the request's user message (the last message, which names the sections
asked for); the system prompt is never looked at, so a change of its wording or schema
example cannot change which reply is played. A request that matches none gets the reply
"{}" (an empty sheet), so an unexpected request shows up as empty sections, never as a
made-up answer.
Nothing is generated: the replies are the recorded texts, byte for byte. Python standard
library only.
"""
import argparse
import json
import pathlib
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DEFAULT_REPLIES = pathlib.Path(__file__).resolve().parent / "replies" / "sample-sds.json"


def user_message(body):
    """The text of the request's last message ("" when the body is not a chat request)."""
    try:
        content = json.loads(body)["messages"][-1]["content"]
    except (ValueError, KeyError, IndexError, TypeError):
        return ""
    return content if isinstance(content, str) else ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--replies", default=str(DEFAULT_REPLIES))
    args = ap.parse_args()
    replies = json.loads(pathlib.Path(args.replies).read_text(encoding="utf-8"))["replies"]

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def send(self, status, obj):
            data = json.dumps(obj, ensure_ascii=False).encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8", "replace")
            if self.path != "/v1/chat/completions":
                return self.send(404, {"error": {"message": "the replay server answers only "
                                                            "/v1/chat/completions"}})
            prompt = user_message(body)
            text = next((r["text"] for r in replies if r["match"] in prompt), "{}")
            self.send(200, {"object": "chat.completion", "model": "replay",
                            "choices": [{"index": 0, "finish_reason": "stop",
                                         "message": {"role": "assistant", "content": text}}]})

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
