"""The fake LLM provider the conversion tests talk to: both reply styles, the script order,
"match" replies and the request log."""
import json
import os
import urllib.error
import urllib.request


def post(origin, path, body, headers=()):
    req = urllib.request.Request(origin + path, data=body.encode(), method="POST")
    for k, v in headers:
        req.add_header(k, v)
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    try:
        with opener.open(req, timeout=10) as r:
            return r.status, r.read().decode()
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode()


def test_styles_order_match_and_log(fake_llm):
    server = fake_llm([
        {"status": 200, "text": "first", "stop": "max_tokens"},
        {"status": 429, "body": "slow"},
        {"status": 200, "text": "matched", "match": "PICK-ME"},
        {"status": 200, "text": "last", "stop": "length"},
    ], "TRELVIK_OPENAI_BASE_URL")
    assert os.environ["TRELVIK_OPENAI_BASE_URL"] == server.origin
    status, body = post(server.origin, "/v1/messages", "{}", [("x-api-key", "k")])
    assert status == 200
    reply = json.loads(body)
    assert reply["content"][0]["text"] == "first" and reply["stop_reason"] == "max_tokens"
    assert post(server.origin, "/v1/chat/completions", "a PICK-ME b") [1] == json.dumps(
        {"choices": [{"message": {"role": "assistant", "content": "matched"}, "finish_reason": None}]})
    assert post(server.origin, "/v1/chat/completions", "x") == (429, "slow")
    for _ in range(2):  # the last reply repeats
        status, body = post(server.origin, "/v1/chat/completions", "y")
        choice = json.loads(body)["choices"][0]
        assert (status, choice["message"]["content"], choice["finish_reason"]) == (200, "last", "length")
    log = server.requests()
    assert [r["path"] for r in log] == ["/v1/messages"] + ["/v1/chat/completions"] * 4
    assert log[0]["method"] == "POST" and log[0]["body"] == "{}"
    assert ["x-api-key", "k"] in [[k.lower(), v] for k, v in log[0]["headers"]]
    assert log[1]["body"] == "a PICK-ME b"
    assert all(isinstance(r["time"], float) for r in log)
