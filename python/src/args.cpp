/*
 * Matches a call's positional tuple and keyword dict to a Signature's parameter slots, then
 * converts the matched objects to C++ values. match_arguments fills the caller's out array with
 * borrowed references and raises TypeError for any mismatch. The to_* converters each take one
 * slot; on failure they leave the Python error set and append a note naming the parameter through
 * add_processing_note. key_text and find_param clear any error they meet, so the TypeError raised
 * afterwards is the one reported.
 */
#include "args.hpp"

#include <climits>
#include <vector>

namespace trelvik::py {

namespace {

void raise_type_error(std::string_view message) { raise(PyExc_TypeError, message); }

std::string function_label(const Signature& sig) { return std::string(sig.name) + "()"; }

// The names in single quotes: 'a'; 'a' and 'b'; 'a', 'b', and 'c'.
std::string quoted_list(const std::vector<const char*>& names) {
  std::string out;
  const std::size_t n = names.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0) {
      // The comma appears only for three or more names. For {a, b, c}, i=1 adds ", 'b'" and i=2
      // adds ", and 'c'"; for {a, b}, i=1 adds " and 'b'" with no comma.
      if (n > 2) out += ',';
      out += (i == n - 1) ? " and " : " ";
    }
    out += '\'';
    out += names[i];
    out += '\'';
  }
  return out;
}

// The key as UTF-8 for a message (lone surrogates as '?', a non-str via str()).
std::string key_text(PyObject* key) {
  // PyObject_Str or the encoding can fail, for instance on a key whose __str__ raises. Either way
  // the error is cleared so it does not displace the caller's TypeError, and the message shows
  // '?'.
  Ref s(PyObject_Str(key));
  std::optional<std::string> text;
  if (s) text = utf8_of(s.get(), "replace");
  if (!text) {
    PyErr_Clear();
    return "?";
  }
  return std::move(*text);
}

// The parameter index named by the keyword, or params.size().
std::size_t find_param(const Signature& sig, PyObject* key) {
  // A non-str key matches no parameter, so it falls through to the unexpected-keyword error.
  if (PyUnicode_Check(key)) {
    for (std::size_t i = 0; i < sig.params.size(); ++i) {
      int cmp = PyUnicode_CompareWithASCIIString(key, sig.params[i]);
      // Checking and clearing the error keeps a failed comparison from counting as a match or
      // leaving an error set for the next iteration.
      if (cmp == 0 && !PyErr_Occurred()) return i;
      PyErr_Clear();
    }
  }
  return sig.params.size();
}

}  // namespace

bool match_arguments(const Signature& sig, PyObject* args, PyObject* kwargs, PyObject** out) {
  const std::size_t nparams = sig.params.size();
  // Null means "not given" from here on: the keyword loop finds duplicates by it, and the required
  // check finds missing parameters by it.
  for (std::size_t i = 0; i < nparams; ++i) out[i] = nullptr;

  // A null args counts as no positional arguments; PyTuple_Size gives -1 with an error set when
  // args is not a tuple.
  const Py_ssize_t nargs_signed = args ? PyTuple_Size(args) : 0;
  if (nargs_signed < 0) return false;
  const auto nargs = static_cast<std::size_t>(nargs_signed);
  if (nargs > nparams) {
    const char* was = nargs == 1 ? "was" : "were";
    std::string msg = function_label(sig);
    // Example: required 1 and two params, called with 3 positionals, gives "extract_text() takes
    // from 1 to 2 positional arguments but 3 were given". When every parameter is required, the
    // "from ... to" wording is dropped.
    if (sig.required != nparams) {
      msg += " takes from " + std::to_string(sig.required) + " to " + std::to_string(nparams) +
             " positional arguments but " + std::to_string(nargs) + " " + was + " given";
    } else {
      msg += " takes " + std::to_string(nparams) + " positional arguments but " +
             std::to_string(nargs) + " " + was + " given";
    }
    raise_type_error(msg);
    return false;
  }
  for (std::size_t i = 0; i < nargs; ++i) {
    // PyTuple_GetItem gives a borrowed reference; null here means an error is already set.
    out[i] = PyTuple_GetItem(args, static_cast<Py_ssize_t>(i));
    if (out[i] == nullptr) return false;
  }

  if (kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    // PyDict_Next yields borrowed keys and values in the dict's order, so with several bad
    // keywords the first one met is reported.
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
      const std::size_t i = find_param(sig, key);
      if (i == nparams) {
        raise_type_error(function_label(sig) + " got an unexpected keyword argument '" +
                         key_text(key) + "'");
        return false;
      }
      // The slot was filled by a positional argument or an earlier keyword. For example, f('x',
      // path='y') fills slot 0 from 'x' and then finds 'path' taken.
      if (out[i] != nullptr) {
        raise_type_error(function_label(sig) + " got multiple values for argument '" +
                         sig.params[i] + "'");
        return false;
      }
      out[i] = value;
    }
  }

  std::vector<const char*> missing;
  // Only slots from nargs up to required can be missing, since the first nargs are positional.
  // Example: required 2, one positional and no keywords gives "missing 1 required positional
  // argument: 'filename'".
  for (std::size_t i = nargs; i < sig.required; ++i) {
    if (out[i] == nullptr) missing.push_back(sig.params[i]);
  }
  if (!missing.empty()) {
    raise_type_error(function_label(sig) + " missing " + std::to_string(missing.size()) +
                     " required positional " + (missing.size() == 1 ? "argument" : "arguments") +
                     ": " + quoted_list(missing));
    return false;
  }
  return true;
}

void raise_wrong_type(PyObject* obj, const char* expected) {
  raise_type_error("'" + type_name(obj) + "' object is not an instance of '" + expected + "'");
}

void add_processing_note(const char* param) {
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* tb = nullptr;
  PyErr_Fetch(&type, &value, &tb);
  // No error is set, so there is nothing to annotate.
  if (type == nullptr) return;
  // Normalizing makes value a real exception instance, and the traceback is attached to it before
  // add_note is called on it. Without add_note the error is restored unchanged.
  PyErr_NormalizeException(&type, &value, &tb);
  if (value != nullptr && tb != nullptr) PyException_SetTraceback(value, tb);
  if (value != nullptr && PyObject_HasAttrString(value, "add_note")) {
    std::string note = std::string("while processing '") + param + "'";
    Ref r(PyObject_CallMethod(value, "add_note", "s", note.c_str()));
    if (!r) PyErr_Clear();  // keep the original error
  }
  // PyErr_Restore takes over the three references from PyErr_Fetch, so none are released here.
  PyErr_Restore(type, value, tb);
}

std::optional<std::string> to_text(PyObject* obj, const char* param) {
  if (!PyUnicode_Check(obj)) {
    raise_wrong_type(obj, "str");
    add_processing_note(param);
    return std::nullopt;
  }
  // On an encoding failure, the encoder's own exception stays the error, with the note added.
  auto s = utf8_of(obj);
  if (!s) add_processing_note(param);
  return s;
}

std::optional<std::optional<std::string>> to_optional_text(PyObject* obj, const char* param) {
  // The outer optional signals failure and the inner one signals absence: a missing slot and None
  // both give an engaged outer with an empty inner.
  if (obj == nullptr || obj == Py_None) return std::optional<std::string>();
  auto s = to_text(obj, param);
  if (!s) return std::nullopt;
  return std::optional<std::string>(std::move(*s));
}

std::optional<std::string> to_bytes(PyObject* obj, const char* param) {
  if (!PyBytes_Check(obj)) {
    raise_wrong_type(obj, "bytes");
    add_processing_note(param);
    return std::nullopt;
  }
  auto b = bytes_of(obj);
  if (!b) add_processing_note(param);
  return b;
}

std::optional<std::uint64_t> to_u64(PyObject* obj, const char* param) {
  Ref index;
  PyObject* num = obj;
  // An int or int subclass is read directly. Other objects go through __index__, which raises
  // TypeError when they lack it; index keeps the converted int alive while it is read.
  if (!PyLong_Check(obj)) {
    index = Ref(PyNumber_Index(obj));
    if (!index) {
      add_processing_note(param);
      return std::nullopt;
    }
    num = index.get();
  }
  unsigned long long v = PyLong_AsUnsignedLongLong(num);
  // All-ones is both 2**64-1 and the error sentinel, so PyErr_Occurred tells a real failure (a
  // negative value or one past 2**64-1) from that legal value.
  if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
    add_processing_note(param);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(v);
}

std::optional<std::uint32_t> to_u32(PyObject* obj, const char* param) {
  // Unlike to_u64, even an exact int goes through PyNumber_Index here.
  Ref index(PyNumber_Index(obj));
  if (!index) {
    add_processing_note(param);
    return std::nullopt;
  }
  // PyLong_AsLong raises OverflowError for values outside a C long. A result of -1 with no error
  // set is a genuine -1, which then fails the range test below.
  long v = PyLong_AsLong(index.get());
  if (v == -1 && PyErr_Occurred()) {
    add_processing_note(param);
    return std::nullopt;
  }
  // Examples: -1 and 2**32 both reach this explicit OverflowError, while 0 and 2**32-1 pass.
  if (v < 0 || static_cast<unsigned long>(v) > UINT32_MAX) {
    raise(PyExc_OverflowError, "out of range integral type conversion attempted");
    add_processing_note(param);
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

std::optional<bool> to_bool(PyObject* obj, const char* param) {
  if (obj == Py_True) return true;
  if (obj == Py_False) return false;
  raise_wrong_type(obj, "bool");
  add_processing_note(param);
  return std::nullopt;
}

}  // namespace trelvik::py
