/*
 * Checks that text an extraction put into a sheet can be found in the source document, and returns
 * one "[SourceVerify]" line for each value that cannot be found. One Source wraps the document and
 * builds its normalised form only when a check first needs it. contains_normalized_in tries a
 * value as written and then normalised, and source_contains_in adds looser tries for chemical
 * names: a long name's leading part, the name without leading locants, without stereo prefixes,
 * and without leading descriptors. verify_against_source runs these over trade names, CAS numbers
 * and substance names; only when the source has no kana does it then flag kana in the Japanese
 * trade name, the substance names and the supplier company name.
 */
#include "checks/source_verification.hpp"

#include <algorithm>
#include <optional>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "checks/cas.hpp"
#include "checks/validator.hpp"

namespace trelvik {
namespace {

// Quoted values in note lines are cut to this many bytes by quote_cut.
constexpr std::size_t QUOTE_LIMIT_BYTES = 60;
constexpr std::size_t SHORT_VALUE_BYTES = 3;   // shorter values always count as present
constexpr std::size_t MIN_STRIPPED_BYTES = 8;  // what must remain after locants or stereo descriptors
// A name with more characters than this, counted as scalar values, may also match by its leading
// part alone.
constexpr std::size_t LONG_NAME_CHARS = 40;
constexpr std::size_t DELIMITER_SEARCH_CHARS = 35;
constexpr std::size_t MIN_PREFIX_CHARS = 8;
constexpr std::size_t DEFAULT_PREFIX_CHARS = 25;

// The source text with its normalised form computed at most once: a sheet may need it
// for dozens of values, and the text may be long.
class Source {
 public:
  // Only a view is held, so the raw text must outlive the Source; normalized_ is mutable so that
  // the const accessor can fill it on first use.
  explicit Source(std::string_view raw) : raw_(raw) {}
  std::string_view raw() const { return raw_; }
  const std::string& normalized() const {
    if (!normalized_) normalized_ = normalize_for_match(raw_);
    return *normalized_;
  }

 private:
  std::string_view raw_;
  mutable std::optional<std::string> normalized_;
};

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// Values under 3 bytes after trimming pass unchecked. A value that normalises to under 3 bytes
// fails unless it was found raw: "a  b" trims to 4 bytes but normalises to "ab", 2 bytes.
bool contains_normalized_in(const Source& source, std::string_view value) {
  const std::string_view trimmed = trim_white_space(value);
  if (trimmed.size() < SHORT_VALUE_BYTES) return true;
  // A raw hit returns before anything is normalised, so the normalised source is never built when
  // every value appears as written.
  if (contains(source.raw(), trimmed)) return true;
  const std::string norm = normalize_for_match(trimmed);
  if (norm.size() < SHORT_VALUE_BYTES) return false;
  return contains(source.normalized(), norm);
}

// U+FF08 is the full-width opening parenthesis.
bool is_prefix_delimiter(char32_t c) { return c == U'(' || c == U',' || c == U';' || c == U'\uFF08'; }

// The leading part of a long name: up to its first delimiter within the first 35
// characters (at least 8 characters), else its first 25 characters.
std::string_view long_name_prefix(std::string_view value) {
  std::size_t prefix_chars = DEFAULT_PREFIX_CHARS;
  std::size_t index = 0;
  // The delimiter's character index becomes the prefix length, so the delimiter itself is left
  // out: "Sodium lauryl sulfate, C12-14" has its comma at index 21 and gives "Sodium lauryl
  // sulfate". A stray byte counts as one character here.
  for (std::size_t pos = 0; pos < value.size() && index < DELIMITER_SEARCH_CHARS; ++index) {
    const auto c = next_utf8(value, pos);
    if (c && is_prefix_delimiter(*c)) {
      prefix_chars = std::max(index, MIN_PREFIX_CHARS);
      break;
    }
  }
  return value.substr(0, utf8_prefix_bytes(value, prefix_chars));
}

// Removes non-overlapping occurrences in one left-to-right scan, without rescanning the result:
// removing "ab" from "aabb" gives "ab".
std::string remove_all(std::string text, std::string_view part) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(part, from)) != std::string::npos; from = at + part.size()) {
    out.append(text, from, at - from);
  }
  out.append(text, from, std::string::npos);
  return out;
}

bool starts_with_ascii_icase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_iequals(text.substr(0, prefix.size()), prefix);
}

// The normalised name without its leading stereo descriptors and their joining hyphens
// ("(R)-(+)-limonene" gives "limonene"); the name itself when it has none.
std::string_view without_leading_descriptors(std::string_view norm) {
  // Repeats until a whole pass strips nothing, so stacked descriptors and words come off whatever
  // their order; matching ignores ASCII case.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view d : LEADING_STEREO_DESCRIPTORS) {
      if (!starts_with_ascii_icase(norm, d)) continue;
      norm.remove_prefix(d.size());
      if (norm.starts_with('-')) norm.remove_prefix(1);
      stripped = true;
    }
    for (std::string_view w : LEADING_STEREO_WORDS) {
      // A stereo word counts only when a hyphen follows it directly, and it is removed together
      // with that hyphen.
      if (norm.size() <= w.size() || norm[w.size()] != '-' || !starts_with_ascii_icase(norm, w)) continue;
      norm.remove_prefix(w.size() + 1);
      stripped = true;
    }
  }
  return norm;
}

bool source_contains_in(const Source& source, std::string_view value) {
  if (contains_normalized_in(source, value)) return true;

  // Only for names longer than 40 characters; the prefix gets the same short-value rule and
  // raw-then-normalised search as the whole value.
  if (count_scalar_values(value) > LONG_NAME_CHARS &&
      contains_normalized_in(source, trim_white_space(long_name_prefix(value)))) {
    return true;
  }

  const std::string norm = normalize_for_match(value);
  // Leading digits, commas and hyphens are taken as locants: "1,2-dichloroethane" is searched
  // again as "dichloroethane". A name made only of such characters leaves nothing and skips this
  // try.
  const std::size_t locants = norm.find_first_not_of("0123456789,-");
  const std::string_view after_locants =
      locants == std::string::npos ? std::string_view() : std::string_view(norm).substr(locants);
  if (after_locants.size() >= MIN_STRIPPED_BYTES && contains(source.normalized(), after_locants)) return true;

  std::string without_stereo = norm;
  // Stereo prefixes are removed wherever they occur in the name, not only at its start.
  for (std::string_view prefix : STEREO_PREFIXES) without_stereo = remove_all(std::move(without_stereo), prefix);
  if (without_stereo.size() >= MIN_STRIPPED_BYTES && contains(source.normalized(), without_stereo)) return true;

  // A leading descriptor goes with its hyphen: the rest is searched as a name of its own
  // (and is shorter, so this ends).
  const std::string_view rest = without_leading_descriptors(norm);
  return rest.size() < norm.size() && rest.size() >= MIN_STRIPPED_BYTES && source_contains_in(source, rest);
}

// U+3040 to U+30FF spans the Hiragana and Katakana blocks.
bool is_kana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }

bool has_kana(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = next_utf8(text, pos);
    if (c && is_kana(*c)) return true;
  }
  return false;
}

// The longest prefix of at most 60 bytes that ends on a character boundary.
std::string_view quote_cut(std::string_view value) {
  if (value.size() <= QUOTE_LIMIT_BYTES) return value;
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < value.size();) {
    next_utf8(value, pos);
    // pos passes the limit only after a character that straddles byte 60, and that character is
    // left out.
    if (pos > QUOTE_LIMIT_BYTES) break;
    end = pos;
  }
  return value.substr(0, end);
}

// Three tries: as written, with every hyphen as U+FF0D, then normalised. The last one drops white
// space, so a source that writes "64 - 17 - 5" still matches "64-17-5".
bool cas_in_source(const Source& source, std::string_view cas) {
  if (contains(source.raw(), cas)) return true;
  std::string full_width;
  for (char c : cas) {
    if (c == '-') {
      full_width += "\xEF\xBC\x8D";  // U+FF0D
    } else {
      full_width += c;
    }
  }
  if (contains(source.raw(), full_width)) return true;
  return contains(source.normalized(), normalize_for_match(cas));
}

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

using Entries = std::vector<CompositionCompositionAndConcentration>;

// Null when the composition section or its list is absent, which callers read as "no entries".
const Entries* composition_entries(const SdsRoot& root) {
  if (!root.composition || !root.composition->composition_and_concentration) return nullptr;
  return &*root.composition->composition_and_concentration;
}

// Calls f(position, key, name) for "IupacName" then "GenericName" of every entry that has
// substance names, entries in order.
template <class F>
void for_each_substance_name(const Entries& entries, F&& f) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& ids = entries[i].substance_identifiers;
    if (!ids || !ids->substance_names) continue;
    const auto& names = *ids->substance_names;
    if (names.iupac_name) f(i, std::string_view("IupacName"), *names.iupac_name);
    if (names.generic_name) f(i, std::string_view("GenericName"), *names.generic_name);
  }
}

}  // namespace

// No case folding is done. Every Unicode white space character is dropped, the ideographic and
// full-width comma, full stop, parentheses and hyphen become ASCII, characters in
// TRAD_TO_SIMPLIFIED are replaced, and everything else is copied byte for byte.
std::string normalize_for_match(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const auto c = next_utf8(text, pos);
    if (!c) {
      // A stray byte is kept as it is, so matching stays byte-faithful.
      out.append(text.substr(start, pos - start));
      continue;
    }
    if (is_white_space(*c)) continue;
    switch (*c) {
      case U'\u3001':
      case U'\uFF0C': out += ','; continue;
      case U'\u3002':
      case U'\uFF0E': out += '.'; continue;
      case U'\uFF08': out += '('; continue;
      case U'\uFF09': out += ')'; continue;
      case U'\uFF0D': out += '-'; continue;
      default: break;
    }
    // A linear search over the table, made for every character that reaches this step.
    const auto fold = std::find_if(TRAD_TO_SIMPLIFIED.begin(), TRAD_TO_SIMPLIFIED.end(),
                                   [&](const auto& pair) { return pair.first == *c; });
    if (fold != TRAD_TO_SIMPLIFIED.end()) {
      append_utf8(out, fold->second);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

// Each call builds a fresh Source, so the source is normalised again on every call that needs it;
// verify_against_source shares one Source across all its values.
bool contains_normalized(std::string_view source, std::string_view value) {
  return contains_normalized_in(Source(source), value);
}

bool source_contains(std::string_view source, std::string_view value) {
  return source_contains_in(Source(source), value);
}

std::vector<std::string> verify_against_source(const SdsRoot& root, std::string_view source_text,
                                               const std::vector<std::string>& corrected_cas) {
  std::vector<std::string> lines;
  const Source source(source_text);
  // Computed once; it picks the suffix of the TradeNameJP line and decides whether the kana checks
  // at the end run at all.
  const bool source_has_kana = has_kana(source_text);

  const IdentificationTradeProductIdentity* tpi =
      root.identification && root.identification->trade_product_identity
          ? &*root.identification->trade_product_identity
          : nullptr;
  const Entries* entries = composition_entries(root);

  // Trade names.
  if (tpi) {
    auto check = [&](std::string_view key, const std::optional<std::string>& name) {
      // Absent and placeholder names produce no line; JP is checked before EN, so their lines come
      // in that order.
      if (!name || is_placeholder_value(*name) || source_contains_in(source, *name)) return;
      const std::string_view suffix = key == "TradeNameJP" && !source_has_kana
                                          ? " (source has no Japanese — likely a language hallucination)"
                                          : " — possible hallucination";
      lines.push_back(cat({"[SourceVerify] Section 1 (", key, "): '", quote_cut(*name),
                           "' not found verbatim in source text", suffix, "."}));
    };
    check("TradeNameJP", tpi->trade_name_jp);
    check("TradeNameEN", tpi->trade_name_en);
  }

  if (entries) {
    // CAS numbers: only valid ones (the validator speaks of the others), and not those
    // the correction pass wrote.
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const auto& ids = (*entries)[i].substance_identifiers;
      if (!ids || !ids->substance_identity || !ids->substance_identity->cas_no) continue;
      const auto& texts = ids->substance_identity->cas_no->full_text;
      if (!texts) continue;
      for (const std::string& cas : *texts) {
        if (!is_valid_cas(cas)) continue;
        // Matched by exact text against every CAS the correction pass wrote.
        if (std::find(corrected_cas.begin(), corrected_cas.end(), cas) != corrected_cas.end()) continue;
        if (cas_in_source(source, cas)) continue;
        lines.push_back(cat({"[SourceVerify] Section 3 (Composition[", std::to_string(i), "] CAS): '", cas,
                             "' not found in source text — possible hallucination."}));
      }
    }
    // Substance names.
    for_each_substance_name(*entries, [&](std::size_t i, std::string_view key, const std::string& name) {
      // Names under 3 bytes after trimming, or placeholder names, are skipped, as in the
      // trade-name check.
      if (trim_white_space(name).size() < SHORT_VALUE_BYTES || is_placeholder_value(name)) return;
      if (source_contains_in(source, name)) return;
      lines.push_back(cat({"[SourceVerify] Section 3 (Composition[", std::to_string(i), "].", key, "): '",
                           quote_cut(name), "' not found verbatim in source text."}));
    });
  }

  // In a source that contains kana, kana in a value says nothing about where that value came from,
  // so the remaining checks are skipped.
  if (source_has_kana) return lines;

  // Kana in a source that has none.
  if (tpi && tpi->trade_name_jp && has_kana(*tpi->trade_name_jp)) {
    lines.push_back(cat({"[SourceVerify] Section 1 (TradeNameJP): '", quote_cut(*tpi->trade_name_jp),
                         "' contains Japanese kana but none appears in the source document — likely a "
                         "transliteration hallucination."}));
  }
  if (entries) {
    for_each_substance_name(*entries, [&](std::size_t i, std::string_view key, const std::string& name) {
      if (!has_kana(name)) return;
      lines.push_back(cat({"[SourceVerify] Section 3 (Composition[", std::to_string(i), "].", key, "): '",
                           quote_cut(name), "' contains Japanese kana but source has none — possible language "
                           "hallucination."}));
    });
  }
  // The company name is checked only for kana, never for presence in the source.
  if (root.identification && root.identification->supplier_information) {
    const auto& company = root.identification->supplier_information->company_name;
    if (company && has_kana(*company)) {
      lines.push_back(cat({"[SourceVerify] Section 1 (SupplierInformation.CompanyName): '", quote_cut(*company),
                           "' contains Japanese kana but source has none — possible language hallucination."}));
    }
  }
  return lines;
}

}  // namespace trelvik
