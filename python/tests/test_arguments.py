"""Argument matching and conversion.

The three converting functions are not registered in `_trelvik` yet; their argument layer is
tested through `_trelvik_argtest`, which registers all five functions with `_trelvik`'s
readers and docstrings and bodies that echo the converted values. `extract_text` and
`validate_json` are also tested on `_trelvik` itself.
"""
import pathlib
import sys

import pytest

import _trelvik
import _trelvik_argtest as A

HAS_NOTES = sys.version_info >= (3, 11)


def call_error(fn, *args, **kwargs):
    with pytest.raises(BaseException) as info:
        fn(*args, **kwargs)
    return info.value


def check_error(err, exc_type, text, param):
    """Exact type and text; the note names the parameter (None: no note)."""
    assert type(err) is exc_type
    assert str(err) == text
    notes = getattr(err, "__notes__", None)
    if param is None:
        assert notes is None
    elif HAS_NOTES:
        assert notes == [f"while processing '{param}'"]


# ---------------------------------------------------------------- matching (TypeError, no note)

MATCHING = [
    # missing required arguments
    (A.extract_text, (), {}, "extract_text() missing 1 required positional argument: 'path'"),
    (A.extract_text, (), {"max_chars": 5},
     "extract_text() missing 1 required positional argument: 'path'"),
    (A.to_json_with_report, (), {}, "to_json_with_report() missing 1 required positional argument: 'path'"),
    (A.to_json_bytes_with_report, (), {},
     "to_json_bytes_with_report() missing 2 required positional arguments: 'data' and 'filename'"),
    (A.to_json_bytes_with_report, (b"x",), {},
     "to_json_bytes_with_report() missing 1 required positional argument: 'filename'"),
    (A.to_json_bytes_with_report, (), {"filename": "a.pdf"},
     "to_json_bytes_with_report() missing 1 required positional argument: 'data'"),
    (A.to_json_url_with_report, (), {"backend": "x"},
     "to_json_url_with_report() missing 1 required positional argument: 'url'"),
    (A.validate_json, (), {}, "validate_json() missing 1 required positional argument: 'json_text'"),
    # a keyword that names no parameter
    (A.extract_text, ("p",), {"foo": 1}, "extract_text() got an unexpected keyword argument 'foo'"),
    (A.extract_text, ("p",), {"Path": 1}, "extract_text() got an unexpected keyword argument 'Path'"),
    (A.to_json_url_with_report, ("u",), {"enrich": True},
     "to_json_url_with_report() got an unexpected keyword argument 'enrich'"),
    (A.to_json_bytes_with_report, (b"", "a.pdf"), {"enrich": False},
     "to_json_bytes_with_report() got an unexpected keyword argument 'enrich'"),
    (A.to_json_bytes_with_report, (b"", "a.pdf"), {"path": "x"},
     "to_json_bytes_with_report() got an unexpected keyword argument 'path'"),
    (A.validate_json, ("{}",), {"json": "{}"}, "validate_json() got an unexpected keyword argument 'json'"),
    # a parameter given by position and by keyword
    (A.extract_text, ("p",), {"path": "q"}, "extract_text() got multiple values for argument 'path'"),
    (A.extract_text, ("p", 1), {"max_chars": 2},
     "extract_text() got multiple values for argument 'max_chars'"),
    (A.to_json_with_report, ("p", "groq"), {"backend": "openai"},
     "to_json_with_report() got multiple values for argument 'backend'"),
    (A.validate_json, ("{}",), {"json_text": "{}"},
     "validate_json() got multiple values for argument 'json_text'"),
    # too many positional arguments
    (A.extract_text, ("p", 1, 2), {},
     "extract_text() takes from 1 to 2 positional arguments but 3 were given"),
    (A.to_json_with_report, ("p",) + (None,) * 10, {},
     "to_json_with_report() takes from 1 to 10 positional arguments but 11 were given"),
    (A.to_json_bytes_with_report, (b"", "f") + (None,) * 9, {},
     "to_json_bytes_with_report() takes from 2 to 10 positional arguments but 11 were given"),
    (A.to_json_url_with_report, ("u",) + (None,) * 9, {},
     "to_json_url_with_report() takes from 1 to 9 positional arguments but 10 were given"),
    (A.validate_json, ("{}", "{}"), {}, "validate_json() takes 1 positional arguments but 2 were given"),
    (A.validate_json, ("{}", "{}", "{}"), {},
     "validate_json() takes 1 positional arguments but 3 were given"),
    # matching comes first: nothing is converted; surplus positionals before keywords
    (A.extract_text, (1,), {"foo": 1}, "extract_text() got an unexpected keyword argument 'foo'"),
    (A.validate_json, (1, 2), {"foo": 1}, "validate_json() takes 1 positional arguments but 2 were given"),
    (A.to_json_bytes_with_report, (bytearray(),), {"correct": 1},
     "to_json_bytes_with_report() missing 1 required positional argument: 'filename'"),
]


@pytest.mark.parametrize("fn,args,kwargs,text", MATCHING,
                         ids=[f"{i}-{m[0].__name__}" for i, m in enumerate(MATCHING)])
def test_matching_errors(fn, args, kwargs, text):
    check_error(call_error(fn, *args, **kwargs), TypeError, text, None)


# ------------------------------------------------------- conversion errors (exact text and note)

class PathLike:
    def __fspath__(self):
        return "x.txt"


class Index:
    def __init__(self, v):
        self.v = v

    def __index__(self):
        return self.v


LONE = "\ud800"
UNICODE_TEXT = "'utf-8' codec can't encode character '\\ud800' in position 0: surrogates not allowed"

CONVERSION = [
    # wrong types of text parameters
    (A.extract_text, (1,), {}, TypeError, "'int' object is not an instance of 'str'", "path"),
    (A.extract_text, (b"x.txt",), {}, TypeError, "'bytes' object is not an instance of 'str'", "path"),
    (A.extract_text, (pathlib.PurePosixPath("x.txt"),), {}, TypeError,
     "'PurePosixPath' object is not an instance of 'str'", "path"),
    (A.extract_text, (PathLike(),), {}, TypeError, "'PathLike' object is not an instance of 'str'", "path"),
    (A.to_json_url_with_report, (["u"],), {}, TypeError, "'list' object is not an instance of 'str'", "url"),
    (A.to_json_bytes_with_report, (b"", b"a.pdf"), {}, TypeError,
     "'bytes' object is not an instance of 'str'", "filename"),
    (A.validate_json, ({},), {}, TypeError, "'dict' object is not an instance of 'str'", "json_text"),
    (A.to_json_with_report, ("p",), {"lang": 1}, TypeError, "'int' object is not an instance of 'str'", "lang"),
    (A.to_json_with_report, ("p",), {"country": b"jp"}, TypeError,
     "'bytes' object is not an instance of 'str'", "country"),
    (A.to_json_with_report, ("p",), {"api_key": 0}, TypeError, "'int' object is not an instance of 'str'", "api_key"),
    (A.to_json_with_report, ("p",), {"model": 3.5}, TypeError, "'float' object is not an instance of 'str'", "model"),
    # data: bytes only
    (A.to_json_bytes_with_report, (bytearray(b"x"), "a.pdf"), {}, TypeError,
     "'bytearray' object is not an instance of 'bytes'", "data"),
    (A.to_json_bytes_with_report, ("x", "a.pdf"), {}, TypeError,
     "'str' object is not an instance of 'bytes'", "data"),
    (A.to_json_bytes_with_report, (memoryview(b"x"), "a.pdf"), {}, TypeError,
     "'memoryview' object is not an instance of 'bytes'", "data"),
    # None where it is not accepted
    (A.extract_text, (None,), {}, TypeError, "'NoneType' object is not an instance of 'str'", "path"),
    (A.to_json_with_report, ("p", None), {}, TypeError, "'NoneType' object is not an instance of 'str'", "backend"),
    (A.to_json_with_report, ("p",), {"api_key": None}, TypeError,
     "'NoneType' object is not an instance of 'str'", "api_key"),
    (A.to_json_with_report, ("p",), {"model": None}, TypeError,
     "'NoneType' object is not an instance of 'str'", "model"),
    (A.to_json_bytes_with_report, (None, "a.pdf"), {}, TypeError,
     "'NoneType' object is not an instance of 'bytes'", "data"),
    (A.to_json_with_report, ("p",), {"max_chars": None}, TypeError,
     "'NoneType' object cannot be interpreted as an integer", "max_chars"),
    (A.to_json_with_report, ("p",), {"max_tokens": None}, TypeError,
     "'NoneType' object cannot be interpreted as an integer", "max_tokens"),
    (A.to_json_with_report, ("p",), {"correct": None}, TypeError,
     "'NoneType' object is not an instance of 'bool'", "correct"),
    (A.to_json_with_report, ("p",), {"enrich": None}, TypeError,
     "'NoneType' object is not an instance of 'bool'", "enrich"),
    (A.validate_json, (None,), {}, TypeError, "'NoneType' object is not an instance of 'str'", "json_text"),
    # max_chars: unsigned 64-bit
    (A.extract_text, ("p", -1), {}, OverflowError, "can't convert negative int to unsigned", "max_chars"),
    (A.extract_text, ("p", 2**64), {}, OverflowError, "int too big to convert", "max_chars"),
    (A.extract_text, ("p", Index(-1)), {}, OverflowError, "can't convert negative int to unsigned", "max_chars"),
    (A.extract_text, ("p", 1.5), {}, TypeError, "'float' object cannot be interpreted as an integer", "max_chars"),
    (A.extract_text, ("p", "80000"), {}, TypeError, "'str' object cannot be interpreted as an integer", "max_chars"),
    (A.to_json_url_with_report, ("u",), {"max_chars": -5}, OverflowError,
     "can't convert negative int to unsigned", "max_chars"),
    # max_tokens: signed machine integer, then 32 bits
    (A.to_json_with_report, ("p",), {"max_tokens": -1}, OverflowError,
     "out of range integral type conversion attempted", "max_tokens"),
    (A.to_json_with_report, ("p",), {"max_tokens": 2**32}, OverflowError,
     "out of range integral type conversion attempted", "max_tokens"),
    (A.to_json_bytes_with_report, (b"", "f.pdf"), {"max_tokens": 2**63 - 1}, OverflowError,
     "out of range integral type conversion attempted", "max_tokens"),
    (A.to_json_url_with_report, ("u",), {"max_tokens": 2**64}, OverflowError,
     "Python int too large to convert to C long", "max_tokens"),
    (A.to_json_with_report, ("p",), {"max_tokens": 2.0}, TypeError,
     "'float' object cannot be interpreted as an integer", "max_tokens"),
    # bool vs int
    (A.to_json_with_report, ("p",), {"correct": 1}, TypeError, "'int' object is not an instance of 'bool'", "correct"),
    (A.to_json_with_report, ("p",), {"correct": 0}, TypeError, "'int' object is not an instance of 'bool'", "correct"),
    (A.to_json_with_report, ("p",), {"enrich": 0}, TypeError, "'int' object is not an instance of 'bool'", "enrich"),
    (A.to_json_with_report, ("p",), {"enrich": "yes"}, TypeError, "'str' object is not an instance of 'bool'", "enrich"),
    (A.to_json_url_with_report, ("u",), {"correct": 1}, TypeError, "'int' object is not an instance of 'bool'", "correct"),
    (A.to_json_bytes_with_report, (b"", "f"), {"correct": 1.0}, TypeError,
     "'float' object is not an instance of 'bool'", "correct"),
    # lone surrogates: the interpreter's UnicodeEncodeError
    (A.extract_text, (LONE,), {}, UnicodeEncodeError, UNICODE_TEXT, "path"),
    (A.validate_json, (LONE,), {}, UnicodeEncodeError, UNICODE_TEXT, "json_text"),
    (A.to_json_with_report, ("p",), {"api_key": LONE}, UnicodeEncodeError, UNICODE_TEXT, "api_key"),
    (A.to_json_with_report, ("p",), {"lang": LONE}, UnicodeEncodeError, UNICODE_TEXT, "lang"),
    (A.to_json_bytes_with_report, (b"", LONE), {}, UnicodeEncodeError, UNICODE_TEXT, "filename"),
    (A.to_json_url_with_report, (LONE,), {}, UnicodeEncodeError, UNICODE_TEXT, "url"),
    # parameter order decides which failure is raised, not keyword order
    (A.to_json_with_report, (), {"correct": 1, "path": 1}, TypeError,
     "'int' object is not an instance of 'str'", "path"),
    (A.to_json_with_report, ("p",), {"max_chars": -1, "backend": None}, TypeError,
     "'NoneType' object is not an instance of 'str'", "backend"),
    (A.to_json_with_report, ("p",), {"enrich": 1, "max_tokens": -1}, OverflowError,
     "out of range integral type conversion attempted", "max_tokens"),
    (A.to_json_bytes_with_report, (bytearray(), 1), {}, TypeError,
     "'bytearray' object is not an instance of 'bytes'", "data"),
]


@pytest.mark.parametrize("fn,args,kwargs,exc,text,param", CONVERSION,
                         ids=[f"{i}-{c[0].__name__}-{c[5]}" for i, c in enumerate(CONVERSION)])
def test_conversion_errors(fn, args, kwargs, exc, text, param):
    check_error(call_error(fn, *args, **kwargs), exc, text, param)


# The same readers serve `_trelvik` itself.
REAL = [
    (_trelvik.extract_text, (), {}, TypeError,
     "extract_text() missing 1 required positional argument: 'path'", None),
    (_trelvik.extract_text, ("p",), {"foo": 1}, TypeError,
     "extract_text() got an unexpected keyword argument 'foo'", None),
    (_trelvik.extract_text, ("p",), {"path": "q"}, TypeError,
     "extract_text() got multiple values for argument 'path'", None),
    (_trelvik.extract_text, ("p", 1, 2), {}, TypeError,
     "extract_text() takes from 1 to 2 positional arguments but 3 were given", None),
    (_trelvik.extract_text, (pathlib.Path("x.txt"),), {}, TypeError,
     f"'{type(pathlib.Path('x')).__name__}' object is not an instance of 'str'", "path"),
    (_trelvik.extract_text, (None,), {}, TypeError, "'NoneType' object is not an instance of 'str'", "path"),
    (_trelvik.extract_text, ("p", -1), {}, OverflowError, "can't convert negative int to unsigned", "max_chars"),
    (_trelvik.extract_text, ("p", 2**64), {}, OverflowError, "int too big to convert", "max_chars"),
    (_trelvik.extract_text, ("p", None), {}, TypeError,
     "'NoneType' object cannot be interpreted as an integer", "max_chars"),
    (_trelvik.extract_text, (LONE,), {}, UnicodeEncodeError, UNICODE_TEXT, "path"),
    (_trelvik.validate_json, (), {}, TypeError,
     "validate_json() missing 1 required positional argument: 'json_text'", None),
    (_trelvik.validate_json, ("{}", "{}"), {}, TypeError,
     "validate_json() takes 1 positional arguments but 2 were given", None),
    (_trelvik.validate_json, ("{}",), {"json_text": "{}"}, TypeError,
     "validate_json() got multiple values for argument 'json_text'", None),
    (_trelvik.validate_json, (), {"text": "{}"}, TypeError,
     "validate_json() got an unexpected keyword argument 'text'", None),
    (_trelvik.validate_json, ({},), {}, TypeError, "'dict' object is not an instance of 'str'", "json_text"),
    (_trelvik.validate_json, (b"{}",), {}, TypeError, "'bytes' object is not an instance of 'str'", "json_text"),
    (_trelvik.validate_json, (None,), {}, TypeError, "'NoneType' object is not an instance of 'str'", "json_text"),
    (_trelvik.validate_json, (LONE,), {}, UnicodeEncodeError, UNICODE_TEXT, "json_text"),
]


@pytest.mark.parametrize("fn,args,kwargs,exc,text,param", REAL,
                         ids=[f"{i}-{c[0].__name__}" for i, c in enumerate(REAL)])
def test_errors_of_the_real_module(fn, args, kwargs, exc, text, param):
    check_error(call_error(fn, *args, **kwargs), exc, text, param)


def test_unicode_encode_error_keeps_the_interpreter_fields():
    err = call_error(_trelvik.validate_json, "ab" + LONE)
    assert isinstance(err, UnicodeEncodeError)
    assert (err.encoding, err.start, err.end, err.reason) == ("utf-8", 2, 3, "surrogates not allowed")


# ---------------------------------------------------------------------- accepted values

DEFAULT_CALL = {
    "backend": "anthropic", "api_key": "", "model": "claude-haiku-4-5-20251001", "lang": None,
    "country": None, "max_chars": 80000, "max_tokens": 16384, "correct": False,
    "options_max_chars": 80000, "options_language": 4, "options_country": 4,
    "options_correct": False,
}


def test_defaults_of_every_function():
    assert A.extract_text("a.pdf") == {"path": "a.pdf", "max_chars": 80000}
    assert A.validate_json("{}") == {"json_text": "{}"}
    assert A.to_json_with_report("a.pdf") == {"path": "a.pdf", "enrich": False, **DEFAULT_CALL}
    assert A.to_json_bytes_with_report(b"\x00\xff", "a.PDF") == {
        "data": b"\x00\xff", "filename": "a.PDF", **DEFAULT_CALL}
    assert A.to_json_url_with_report("https://x") == {"url": "https://x", **DEFAULT_CALL}


def test_all_ten_arguments_by_position():
    got = A.to_json_with_report("p", "groq", "k", "m", "en", "kr", 0, 2**32 - 1, True, True)
    assert got == {
        "path": "p", "backend": "groq", "api_key": "k", "model": "m", "lang": "en", "country": "kr",
        "max_chars": 0, "max_tokens": 2**32 - 1, "correct": True, "enrich": True,
        "options_max_chars": 0, "options_language": 1, "options_country": 3, "options_correct": True,
    }


def test_all_arguments_by_keyword_in_any_order():
    got = A.to_json_bytes_with_report(correct=True, max_tokens=7, max_chars=8, country="cn",
                                      lang="zh-tw", model="m", api_key="k", backend="local",
                                      filename="f.docx", data=b"d")
    assert got["data"] == b"d" and got["filename"] == "f.docx" and got["backend"] == "local"
    assert (got["max_chars"], got["max_tokens"], got["correct"]) == (8, 7, True)
    assert (got["options_language"], got["options_country"]) == (3, 1)


def test_integer_edges():
    assert A.extract_text("p", 0)["max_chars"] == 0
    assert A.extract_text("p", 2**64 - 1)["max_chars"] == 2**64 - 1
    assert A.extract_text("p", True)["max_chars"] == 1
    assert A.extract_text("p", False)["max_chars"] == 0
    assert A.extract_text("p", Index(42))["max_chars"] == 42
    assert A.to_json_url_with_report("u", max_tokens=2**32 - 1)["max_tokens"] == 2**32 - 1
    assert A.to_json_url_with_report("u", max_tokens=0)["max_tokens"] == 0
    assert A.to_json_url_with_report("u", max_tokens=True)["max_tokens"] == 1
    assert A.to_json_url_with_report("u", max_tokens=Index(9))["max_tokens"] == 9


def test_bools_are_accepted_and_converted():
    got = A.to_json_with_report("p", correct=True, enrich=False)
    assert (got["correct"], got["enrich"]) == (True, False)
    got = A.to_json_with_report("p", correct=False, enrich=True)
    assert (got["correct"], got["enrich"]) == (False, True)
    assert A.to_json_url_with_report("u", correct=True)["options_correct"] is True


def test_subclasses_of_str_and_bytes_are_accepted():
    class S(str):
        pass

    class B(bytes):
        pass

    assert A.extract_text(S("é.txt"))["path"] == "é.txt"
    assert A.to_json_bytes_with_report(B(b"abc"), S("x.pdf"))["data"] == b"abc"


def test_texts_reach_the_body_as_utf8_unchanged():
    text = "  日本語 \u3000\U0001F600 \x00 "
    assert A.extract_text(text)["path"] == text
    assert A.validate_json(text)["json_text"] == text
    got = A.to_json_with_report(text, backend=text, api_key=text, model=text)
    assert got["path"] == got["backend"] == got["api_key"] == got["model"] == text


def test_given_defaults_are_converted_too():
    assert A.to_json_with_report("p", backend="anthropic", max_chars=80000) == \
        A.to_json_with_report("p")


# Codes differing only in ASCII letter case or "_" for "-" select the code; every other
# text means "detect" (language) or "none" (country).
LANGS = [(None, 4), ("ja", 0), ("en", 1), ("zh-cn", 2), ("zh-tw", 3), ("ZH-CN", 2), ("zh-CN", 2),
         ("zh_cn", 2), ("JA", 0), ("EN", 1), ("ZH_TW", 3), ("zh-TW", 3), ("auto", 4), ("", 4),
         (" ja", 4), ("ja ", 4), ("ja\x00", 4), ("zh-c", 4), ("zh-cnx", 4), ("zh cn", 4),
         ("zh\u2010cn", 4), ("\uff4a\uff41", 4)]
COUNTRIES = [(None, 4), ("jp", 0), ("cn", 1), ("tw", 2), ("kr", 3), ("JP", 0), ("Cn", 1),
             ("TW", 2), ("KR", 3), ("ja", 4), ("us", 4), ("", 4), ("kr ", 4), ("jp\x00", 4),
             ("j", 4), ("j_", 4)]


@pytest.mark.parametrize("lang,number", LANGS)
def test_lang_codes(lang, number):
    for fn, first in ((A.to_json_with_report, ("p",)), (A.to_json_bytes_with_report, (b"", "f")),
                      (A.to_json_url_with_report, ("u",))):
        got = fn(*first, lang=lang)
        assert got["options_language"] == number
        assert got["lang"] == lang


@pytest.mark.parametrize("country,number", COUNTRIES)
def test_country_codes(country, number):
    for fn, first in ((A.to_json_with_report, ("p",)), (A.to_json_bytes_with_report, (b"", "f")),
                      (A.to_json_url_with_report, ("u",))):
        got = fn(*first, country=country)
        assert got["options_country"] == number
        assert got["country"] == country


def test_none_for_lang_and_country_is_like_leaving_them_out():
    assert A.to_json_with_report("p", lang=None, country=None) == A.to_json_with_report("p")
    assert A.to_json_url_with_report("u", "anthropic", "", "claude-haiku-4-5-20251001", None, None) == \
        A.to_json_url_with_report("u")


def test_nothing_is_checked_about_the_meaning_of_texts():
    got = A.to_json_with_report("", backend="no-such-provider", api_key="", model="?")
    assert (got["path"], got["backend"], got["model"]) == ("", "no-such-provider", "?")
    assert A.to_json_url_with_report("not a url")["url"] == "not a url"


# ---------------------------------------------------------------------- faults

def test_a_fault_raises_the_panic_exception():
    with pytest.raises(BaseException) as info:
        A.fault("something broke")
    err = info.value
    assert not isinstance(err, Exception)
    assert type(err).__name__ == "PanicException"
    assert type(err).__module__ == "_trelvik"
    assert type(err).__bases__ == (BaseException,)
    assert err.args == ("something broke",)


def test_the_panic_exception_passes_through_except_exception():
    caught = None
    try:
        try:
            A.fault("x")
        except Exception:  # noqa: BLE001 - must not catch it
            caught = "Exception"
    except BaseException as e:  # noqa: BLE001
        caught = type(e).__name__
    assert caught == "PanicException"


def test_a_fault_without_text_gets_the_generic_text():
    with pytest.raises(BaseException) as info:
        A.fault()
    assert info.value.args == ("panic from C++ code",)


def test_a_fault_keeps_non_ascii_text():
    with pytest.raises(BaseException) as info:
        A.fault("héllo — 日本")
    assert info.value.args == ("héllo — 日本",)


def test_calls_stay_usable_after_a_fault():
    for _ in range(3):
        with pytest.raises(BaseException):
            A.fault("again")
    assert A.extract_text("p")["path"] == "p"
    assert isinstance(_trelvik.validate_json("{}"), str)
