#!/usr/bin/env python3
"""A stand-in for the PubChem compound service, for tests (Python standard library only).

    python3 fake_pubchem.py --script SCRIPT.json --log LOG.jsonl

Binds 127.0.0.1:0, prints the port number and a newline on stdout once it listens, then
serves until killed. SCRIPT.json maps a CAS text to a list of replies, played in request
order for that CAS (the last one repeats when the list runs out); a CAS text not in the
script gets 404. A reply: {"status": 200, "iupac": "name", "title": "name"} (a property-table
body with that IUPACName and, when given, that Title), or {"status": 200, "body": "raw text"},
or {"status": 429}, or {"status": 307, "location": "http://..."} (a redirect). LOG.jsonl gets
one JSON line per request as it arrives: {"path": ..., "cas": ..., "time": unix seconds}.
"""
import argparse
import json
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PATH = re.compile(r"^/rest/pug/compound/name/([^/]*)/property/IUPACName,Title,MolecularFormula,CID/JSON$")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    ap.add_argument("--log", required=True)
    args = ap.parse_args()
    with open(args.script, encoding="utf-8") as f:
        script = json.load(f)
    played = {}
    lock = threading.Lock()
    log = open(args.log, "a", encoding="utf-8")

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def send(self, status, body, ctype="application/json", location=None):
            data = body.encode("utf-8")
            self.send_response(status)
            if location is not None:
                self.send_header("Location", location)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            m = PATH.match(self.path)
            cas = m.group(1) if m else None
            with lock:
                log.write(json.dumps({"path": self.path, "cas": cas, "time": time.time()}) + "\n")
                log.flush()
                replies = script.get(cas) if cas is not None else None
                if not replies:
                    reply = {"status": 404}
                else:
                    n = played.get(cas, 0)
                    played[cas] = n + 1
                    reply = replies[min(n, len(replies) - 1)]
            status = reply.get("status", 200)
            if "location" in reply:
                return self.send(status, "", location=reply["location"])
            if "body" in reply:
                return self.send(status, reply["body"])
            if "iupac" in reply:
                props = {"CID": 1, "MolecularFormula": "X", "IUPACName": reply["iupac"]}
                if "title" in reply:
                    props["Title"] = reply["title"]
                body = {"PropertyTable": {"Properties": [props]}}
                return self.send(status, json.dumps(body))
            if status == 404:
                return self.send(404, json.dumps({"Fault": {"Code": "PUGREST.NotFound"}}))
            return self.send(status, json.dumps({"Fault": {"Code": "PUGREST.ServerBusy"}}))

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
