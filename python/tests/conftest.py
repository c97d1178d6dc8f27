"""Finds the built modules for the tests.

`make test` / `make pytest` set TRELVIK_BUILD_DIR; without it the tests look in the
repository's build/ folder. `_trelvik.abi3.so` is in <build>/python, the test-only
`_trelvik_argtest.abi3.so` (same argument layer, echo bodies) in <build>/python/testing.
Run with Debian's interpreter: `/usr/bin/python3 -m pytest python/tests`.
"""
import os
import pathlib
import sys

import pytest

REPO = pathlib.Path(__file__).resolve().parents[2]
BUILD_DIR = pathlib.Path(os.environ.get("TRELVIK_BUILD_DIR", REPO / "build")).resolve()
MODULE_DIR = BUILD_DIR / "python"
TESTING_DIR = MODULE_DIR / "testing"

for d in (TESTING_DIR, MODULE_DIR):
    if str(d) not in sys.path:
        sys.path.insert(0, str(d))

if not (MODULE_DIR / "_trelvik.abi3.so").exists():
    raise pytest.UsageError(
        f"_trelvik.abi3.so not found in {MODULE_DIR}: build first (make build) "
        "or set TRELVIK_BUILD_DIR")


@pytest.fixture(scope="session")
def module_dir():
    return MODULE_DIR


@pytest.fixture(scope="session")
def repo():
    return REPO
