"""No thread at import; the first extract_text starts SHARED_RUNTIME's threads, a second one
starts no more; validate_json never needs the runtime.
Each check runs in a fresh interpreter process, counting the threads in /proc/self/task."""
import errno
import json
import os
import subprocess
import sys
import textwrap

import pytest

from fakes import fake_llm, replies, user_prompt


def run(module_dir, code, env=None):
    script = textwrap.dedent("""
        import json, os, sys
        sys.path.insert(0, sys.argv[1])
        def threads():
            return len(os.listdir("/proc/self/task"))
    """) + textwrap.dedent(code)
    out = subprocess.run([sys.executable, "-c", script, str(module_dir)], capture_output=True,
                         text=True, timeout=120, env=env)
    assert out.returncode == 0, out.stderr
    return json.loads(out.stdout.strip().splitlines()[-1])


def test_import_and_validate_json_start_no_thread(module_dir):
    got = run(module_dir, """
        before = threads()
        import _trelvik
        after_import = threads()
        _trelvik.validate_json("{}")
        try:
            _trelvik.validate_json("[]")
        except ValueError:
            pass
        after_validate = threads()
        print(json.dumps([before, after_import, after_validate]))
    """)
    assert got[0] == got[1] == got[2], got


def test_argument_errors_start_no_thread(module_dir):
    got = run(module_dir, """
        import _trelvik
        before = threads()
        for args in [(), (1,), ("x.txt", -1), ("x.txt", None)]:
            try:
                _trelvik.extract_text(*args)
            except (TypeError, OverflowError):
                pass
        print(json.dumps([before, threads()]))
    """)
    assert got[0] == got[1], got


def test_first_extract_text_starts_the_runtime_second_reuses_it(module_dir, tmp_path):
    doc = tmp_path / "a.txt"
    doc.write_text("hello\n", encoding="utf-8")
    got = run(module_dir, f"""
        import _trelvik
        before = threads()
        results = []
        for path in [{str(doc)!r}, {str(tmp_path / "missing.txt")!r}]:
            try:
                results.append(_trelvik.extract_text(path))
            except RuntimeError as e:
                results.append("RuntimeError")
        first = threads()
        for path in [{str(doc)!r}, {str(tmp_path / "missing.txt")!r}]:
            try:
                _trelvik.extract_text(path)
            except RuntimeError:
                pass
        second = threads()
        print(json.dumps([before, first, second]))
    """)
    before, first, second = got
    assert first > before, got
    assert second == first, got


def test_a_forked_child_gets_a_working_runtime(module_dir, tmp_path):
    # The child of a fork has none of the parent's worker threads; its first call must
    # still be served instead of waiting for a thread that does not exist.
    doc = tmp_path / "a.txt"
    doc.write_text("hello\n", encoding="utf-8")
    got = run(module_dir, f"""
        import _trelvik
        parent = _trelvik.extract_text({str(doc)!r})
        pid = os.fork()
        if pid == 0:
            os._exit(0 if _trelvik.extract_text({str(doc)!r}) == parent else 3)
        _, status = os.waitpid(pid, 0)
        print(json.dumps([parent, os.waitstatus_to_exitcode(status)]))
    """)
    assert got[0].strip() == "hello" and got[1] == 0, got


SHEET_TEXT = """SAFETY DATA SHEET
Product name: Test Solvent TS-1
1. Identification
Supplier: Example Test Company, 1 Test Road, Testville
3. Composition
Ethanol, CAS 64-17-5, 60-70 %
"""


def test_a_thread_that_cannot_start_fails_the_call_and_nothing_of_it_runs(module_dir, tmp_path):
    # pthread_create fails (EAGAIN) while the switch file exists: the preload library makes
    # the worker thread of the first call impossible to start, as a process at its thread
    # limit would. The failed call's task must never run later, not even when the next
    # call finds a working runtime.
    shim = module_dir / "testing" / "libtrelvik_thread_start_shim.so"
    assert shim.exists(), "build the trelvik_thread_start_shim target"
    switch = tmp_path / "threads-fail"
    switch.touch()
    doc = tmp_path / "sheet.txt"
    doc.write_text(SHEET_TEXT, encoding="utf-8")
    sheet = {"Identification": {"TradeProductIdentity": {"TradeNameEN": "Test Solvent TS-1"}}}
    with fake_llm(replies(sheet, calls=3), tmp_path / "llm") as llm:
        # A sanitizer runtime already preloaded stays first: it passes thread starts on.
        preload = " ".join(filter(None, [os.environ.get("LD_PRELOAD", ""), str(shim)]))
        env = dict(os.environ, LD_PRELOAD=preload, TRELVIK_TEST_THREAD_START_FAILS=str(switch))
        got = run(module_dir, f"""
            import time
            import _trelvik
            def attempt(fn):
                try:
                    fn()
                    return ["ok"]
                except BaseException as e:
                    return [type(e).__name__, str(e)]
            data = open({str(doc)!r}, "rb").read()
            convert = lambda: _trelvik.to_json_bytes_with_report(data, "sheet.txt", backend="local")
            failed = [attempt(convert), attempt(lambda: _trelvik.extract_text({str(doc)!r}))]
            time.sleep(0.5)
            os.remove({str(switch)!r})
            print(json.dumps({{"failed": failed, "next": attempt(convert)}}))
        """, env=env)
        requests = llm.requests()
    reason = os.strerror(errno.EAGAIN)
    assert got["failed"] == [["PanicException", "failed to create the asynchronous runtime: " + reason]] * 2, got
    assert got["next"] == ["ok"], got
    # Only the successful call's two section-group requests reached the provider.
    assert len(requests) == 2, [user_prompt(r)[:80] for r in requests]
