"""No thread at import; the first extract_text starts SHARED_RUNTIME's threads, a second one
starts no more; validate_json never needs the runtime.
Each check runs in a fresh interpreter process, counting the threads in /proc/self/task."""
import json
import subprocess
import sys
import textwrap

import pytest


def run(module_dir, code):
    script = textwrap.dedent("""
        import json, os, sys
        sys.path.insert(0, sys.argv[1])
        def threads():
            return len(os.listdir("/proc/self/task"))
    """) + textwrap.dedent(code)
    out = subprocess.run([sys.executable, "-c", script, str(module_dir)], capture_output=True,
                         text=True, timeout=120)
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
