"""Pool workers started by fork convert pages of the site their parent fetched from: each
must fetch on a connection of its own (inner half: netns_forked_workers.py, in a private
network namespace). Skipped where namespaces cannot be made."""
import json
import os
import pathlib
import re
import subprocess
import sys
from collections import Counter

import pytest

HERE = pathlib.Path(__file__).resolve().parent


def test_fork_started_workers_each_fetch_their_own_page(module_dir):
    probe = subprocess.run(
        ["unshare", "-rn", "sh", "-c", "PATH=$PATH:/usr/sbin:/sbin; ip link set lo up"],
        capture_output=True, text=True)
    if probe.returncode != 0:
        pytest.skip("cannot make a network namespace with unshare -rn and ip: " + probe.stderr)
    env = dict(os.environ, PYTHONPATH=str(module_dir))
    run = subprocess.run(["unshare", "-rn", sys.executable, str(HERE / "netns_forked_workers.py")],
                         capture_output=True, text=True, env=env, timeout=300)
    assert run.returncode == 0, run.stderr
    results = json.loads(run.stdout)

    assert results["parent_before"] == "ok"
    assert results["workers"] == {str(n): "ok" for n in range(1, 9)}
    assert results["parent_after"] == "ok"
    # Every conversion sends its page in its two section-group prompts: each page reached
    # the provider exactly twice, so no call read another call's page.
    pages = Counter()
    for prompt in results["prompts"]:
        markers = re.findall(r"marker-(\d+)-end", prompt)
        assert len(markers) == 1, prompt[:300]
        pages[int(markers[0])] += 1
    assert pages == {n: 2 for n in [100, 101, *range(1, 9)]}
