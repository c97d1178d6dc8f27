"""Module surface: __all__, __doc__, docstrings, text signatures."""
import inspect

import pytest

import _trelvik
import _trelvik_argtest

ALL_FIVE = ["extract_text", "to_json_with_report", "to_json_bytes_with_report",
            "to_json_url_with_report", "validate_json"]
# The functions of `_trelvik`, in the order of addition.
REGISTERED = ALL_FIVE

SIGNATURES = {
    "extract_text": "(path, max_chars=80000)",
    "to_json_with_report": '(path, backend="anthropic", api_key="", '
                           'model="claude-haiku-4-5-20251001", lang=None, country=None, '
                           'max_chars=80000, max_tokens=16384, correct=False, enrich=False)',
    "to_json_bytes_with_report": '(data, filename, backend="anthropic", api_key="", '
                                 'model="claude-haiku-4-5-20251001", lang=None, country=None, '
                                 'max_chars=80000, max_tokens=16384, correct=False)',
    "to_json_url_with_report": '(url, backend="anthropic", api_key="", '
                               'model="claude-haiku-4-5-20251001", lang=None, country=None, '
                               'max_chars=80000, max_tokens=16384, correct=False)',
    "validate_json": "(json_text)",
}

DOCS = {
    "extract_text": "Extract raw text from a PDF/DOCX/XLSX/HTML/TXT file.",
    "to_json_with_report": "Convert a file to MHLW standard JSON.\n"
                           "Returns (sds_json, report_json) as JSON strings.",
    "to_json_bytes_with_report": "Convert raw bytes to MHLW standard JSON (for API / in-memory use).\n"
                                 "Returns (sds_json, report_json).",
    "to_json_url_with_report": "Fetch an SDS from a URL and convert to MHLW standard JSON.\n"
                               "Returns (sds_json, report_json).",
    "validate_json": "Validate a MHLW standard JSON (as a JSON string or Python dict serialised to string).\n"
                     'Returns a JSON array of finding objects: [{"level": "HIGH", "rule": "...", "message": "..."}, ...]',
}

DEFAULTS = {
    "backend": "anthropic", "api_key": "", "model": "claude-haiku-4-5-20251001", "lang": None,
    "country": None, "max_chars": 80000, "max_tokens": 16384, "correct": False, "enrich": False,
}


def test_all_lists_the_registered_functions_in_order():
    assert _trelvik.__all__ == REGISTERED
    assert type(_trelvik.__all__) is list
    for name in _trelvik.__all__:
        assert callable(getattr(_trelvik, name))


def test_all_keeps_the_order_of_the_five():
    assert _trelvik.__all__ == [n for n in ALL_FIVE if n in _trelvik.__all__]
    assert _trelvik_argtest.__all__[:5] == ALL_FIVE


def test_module_doc_is_empty_text():
    assert _trelvik.__doc__ == ""
    assert _trelvik.__name__ == "_trelvik"


def test_module_file_is_abi3():
    assert _trelvik.__file__.endswith("_trelvik.abi3.so")


def test_only_the_registered_names_are_public():
    public = sorted(n for n in dir(_trelvik) if not n.startswith("_"))
    assert public == sorted(REGISTERED)


@pytest.mark.parametrize("name", REGISTERED)
def test_registered_function_surface(name):
    fn = getattr(_trelvik, name)
    assert fn.__name__ == name
    assert fn.__qualname__ == name
    assert fn.__module__ == "_trelvik"
    assert fn.__text_signature__ == SIGNATURES[name]
    assert fn.__doc__ == DOCS[name]
    # METH_STATIC (flags 0x23): the interpreter reports no bound self.
    assert fn.__self__ is None


@pytest.mark.parametrize("name", ALL_FIVE)
def test_docstring_and_signature_of_every_function(name):
    # The test module carries the same docstrings, readers and flags as _trelvik.
    fn = getattr(_trelvik_argtest, name)
    assert fn.__text_signature__ == SIGNATURES[name]
    assert fn.__doc__ == DOCS[name]
    assert fn.__module__ == "_trelvik_argtest"


@pytest.mark.parametrize("name", ALL_FIVE)
def test_inspect_signature_matches_the_readers(name):
    sig = inspect.signature(getattr(_trelvik_argtest, name))
    required = {"extract_text": ["path"], "to_json_with_report": ["path"],
                "to_json_bytes_with_report": ["data", "filename"],
                "to_json_url_with_report": ["url"], "validate_json": ["json_text"]}[name]
    params = list(sig.parameters.values())
    for p in params:
        assert p.kind is inspect.Parameter.POSITIONAL_OR_KEYWORD
    assert [p.name for p in params if p.default is inspect.Parameter.empty] == required
    for p in params:
        if p.default is not inspect.Parameter.empty:
            assert p.default == DEFAULTS[p.name], p.name


@pytest.mark.parametrize("name", REGISTERED)
def test_help_shows_the_signature(name):
    import pydoc
    fn = getattr(_trelvik, name)
    text = pydoc.render_doc(fn, renderer=pydoc.plaintext)
    # help() shows the parsed signature (string defaults in the interpreter's quotes).
    assert name + str(inspect.signature(fn)) in text
    assert str(inspect.signature(fn)).replace("'", '"') == SIGNATURES[name]


def test_module_name_follows_the_import_name(module_dir, tmp_path):
    # Imported as a submodule of a package, the functions carry the full dotted name.
    import shutil
    import subprocess
    import sys

    pkg = tmp_path / "sdspkg"
    pkg.mkdir()
    (pkg / "__init__.py").write_text("")
    shutil.copy(module_dir / "_trelvik.abi3.so", pkg / "_trelvik.abi3.so")
    code = ("import sdspkg._trelvik as m; "
            "print(m.__name__, m.extract_text.__module__, m.validate_json.__module__, m.__all__)")
    out = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True,
                         text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    assert out.stdout.split(" ", 3)[:3] == ["sdspkg._trelvik"] * 3
