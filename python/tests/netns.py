"""Runs an inner test script inside a private network namespace (unshare -rn) with the
built module on its path, and gives the JSON object it prints. Skips the calling test
where namespaces cannot be made."""
import json
import os
import subprocess
import sys

import pytest


def run_in_netns(module_dir, script):
    probe = subprocess.run(
        ["unshare", "-rn", "sh", "-c", "PATH=$PATH:/usr/sbin:/sbin; ip link set lo up"],
        capture_output=True, text=True)
    if probe.returncode != 0:
        pytest.skip("cannot make a network namespace with unshare -rn and ip: " + probe.stderr)
    env = dict(os.environ, PYTHONPATH=str(module_dir))
    run = subprocess.run(["unshare", "-rn", sys.executable, str(script)],
                         capture_output=True, text=True, env=env, timeout=300)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)
