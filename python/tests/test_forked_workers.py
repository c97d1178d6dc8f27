"""Pool workers started by fork convert pages of the site their parent fetched from: each
must fetch on a connection of its own (inner half: netns_forked_workers.py, in a private
network namespace). Skipped where namespaces cannot be made."""
import pathlib
import re
from collections import Counter

from netns import run_in_netns

HERE = pathlib.Path(__file__).resolve().parent


def test_fork_started_workers_each_fetch_their_own_page(module_dir):
    results = run_in_netns(module_dir, HERE / "netns_forked_workers.py")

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
