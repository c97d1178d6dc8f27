/*
 * Runs thirteen independent checks over a parsed safety data sheet, each appending English lines
 * to one shared vector, and implements the helpers the header exports for dates, placeholder
 * names, units and packing groups. The checks read the SdsRoot only through its optionals. Most
 * skip quietly when their part is absent; the section-presence checks report it instead. Several
 * checks turn a record into a generic Value tree and walk its strings or objects rather than its
 * typed members. Name and class matching runs on text passed through fold_for_names, so full-width
 * and spacing variants compare equal. The call order in validate_datasheet is the order of the
 * output lines.
 */
#include "checks/validator.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "checks/cas.hpp"
#include "checks/ghs_codes.hpp"
#include "json/number_digits.hpp"
#include "base/unicode.hpp"
#include "base/unicode_case.hpp"

namespace trelvik {
namespace {

using Lines = std::vector<std::string>;

// Suffix shared by every "section not extracted" line; the dash is a multi-byte UTF-8 character,
// so the line is not pure ASCII.
constexpr std::string_view NOT_EXTRACTED = ": section not extracted — check source document.";

// Builds, for example, "Section 5 (FireFightingMeasures): section not extracted — check source
// document.".
void not_extracted(Lines& lines, std::string_view section) {
  std::string line(section);
  line += NOT_EXTRACTED;
  lines.push_back(std::move(line));
}

// Joins views into one string. Temporaries such as std::to_string(i) passed in live until the end
// of the full expression, so the views stay valid while the string is built.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

// Trims first, then lower-cases the whole text, so "  N/A " becomes "n/a".
std::string lower_trimmed(std::string_view s) { return to_lower_full(trim_white_space(s)); }

// An absent optional and one holding only white space are treated alike as no text.
bool has_text(const std::optional<std::string>& s) { return s && !is_blank(*s); }

// Only ASCII digits count; full-width digits are seen only after fold_for_names has turned them
// into ASCII.
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The run of ASCII digits that starts at `pos` (pos <= t.size()); empty when none does.
std::string_view digits_at(std::string_view t, std::size_t pos) {
  // When pos equals t.size(), the loop does not run and substr returns an empty view.
  std::size_t end = pos;
  while (end < t.size() && is_ascii_digit(t[end])) ++end;
  return t.substr(pos, end - pos);
}

// True when `pred` holds for one of the runs of ASCII digits in `t`; every other byte,
// those of multi-byte characters included, separates runs.
template <class Pred>
bool any_digit_run(std::string_view t, Pred&& pred) {
  // Walks the text byte by byte outside runs and jumps over each run whole, so every maximal run
  // is tested exactly once. For "2024-05-01", the runs "2024", "05" and "01" are tested in turn.
  for (std::size_t i = 0; i < t.size();) {
    if (!is_ascii_digit(t[i])) {
      ++i;
      continue;
    }
    const std::string_view run = digits_at(t, i);
    if (pred(run)) return true;
    // Skipping the whole run keeps a run's suffixes, such as "024" of "2024", from being tested as
    // runs of their own.
    i += run.size();
  }
  return false;
}

// True when `needle` occurs in `text` with no ASCII letter right before or after it.
bool contains_word(std::string_view text, std::string_view needle) {
  // The next search starts one past the last hit, so overlapping hits are all tried. For "banana
  // na" and "na", the hits at 2 and 4 follow an 'a' and fail; the hit at 7 follows a space and
  // ends the text, so the result is true.
  for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) {
    const std::size_t end = at + needle.size();
    // Only ASCII letters break a word. Digits, punctuation and the bytes of non-ASCII characters
    // count as boundaries, so "na" is found in "na2" and in "(na)".
    if ((at == 0 || !is_ascii_letter(text[at - 1])) && (end == text.size() || !is_ascii_letter(text[end])))
      return true;
  }
  return false;
}

// A name in Latin letters counts as a whole word, one in another script wherever it occurs.
bool contains_name(std::string_view text, std::string_view name) {
  // The ASCII prefix covering the whole name means the name is pure ASCII.
  if (ascii_prefix_length(name) == name.size()) return contains_word(text, name);
  return text.find(name) != std::string_view::npos;
}

// The form in which names are sought in a sheet's text: full-width ASCII forms
// (U+FF01..U+FF5E) made ASCII, each run of white space one space, ASCII letters
// lower-cased. Real sheets write "ｐＨ", "比重（相対密度）" and "Class　2.1".
std::string fold_for_names(std::string_view text) {
  // The output can grow past the input, since a full-width form (three bytes) becomes one ASCII
  // byte; reserve only sets a starting capacity.
  std::string out;
  out.reserve(text.size());
  bool in_space = false;
  for_each_code_point(text, [&](char32_t c, std::string_view bytes) {
    if (is_white_space(c)) {
      // Leading white space also becomes one space; the result is not trimmed.
      if (!in_space) out += ' ';
      in_space = true;
      return;
    }
    in_space = false;
    // The full-width block mirrors ASCII at a fixed offset. For example, U+FF50 minus 0xFEE0 gives
    // U+0070, 'p'.
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if (c < 0x80) {
      out += ascii_lower(static_cast<char>(c));
    } else {
      // Non-ASCII characters are copied as their original bytes, with no case change.
      out.append(bytes);
    }
  });
  return out;
}

// A number in plain decimal: the fewest digits that read back as the same value, never
// an exponent, no decimal point for a whole number (150, -5, 100.5, 0.0000001).
std::string plain_number(double v) {
  // NaN and infinities are answered here, before shortest_digits sees them.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  std::string s = plain_digits(shortest_digits(v));
  // A whole number whose digits end in ".0" (such as "150.0") is cut to "150"; "100.5" is left as
  // it is.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// Calls f(code) for each precautionary statement code of the four lists, in list order.
template <class F>
void for_each_p_code(const HazardIdentificationHazardLabellingPrecautionaryStatements& ps, F&& f) {
  // Absent lists and entries without a code are skipped, so f sees only codes that are present.
  auto walk = [&](const auto& list) {
    if (!list) return;
    for (const auto& entry : *list) {
      if (entry.precautionary_statement_code) f(*entry.precautionary_statement_code);
    }
  };
  walk(ps.prevention);
  walk(ps.response);
  walk(ps.storage);
  walk(ps.disposal);
}

// Group 1: section 1 and its product name and supplier.
void check_identification(const SdsRoot& root, Lines& lines) {
  if (!root.identification) {
    not_extracted(lines, "Section 1 (Identification)");
    return;
  }
  const Identification& id = *root.identification;
  const auto& tpi = id.trade_product_identity;
  // The name counts as missing only when both optionals are absent. An empty name still passes
  // here, but group 6 flags it, since the empty text is a placeholder.
  if (!tpi || (!tpi->trade_name_jp && !tpi->trade_name_en)) {
    lines.emplace_back("Section 1 (Identification): no product name (TradeNameJP/TradeNameEN).");
  }
  if (!id.supplier_information) {
    lines.emplace_back("Section 1 (Identification): SupplierInformation is missing.");
  }
}

// Group 2: section 2 and its H and P codes.
void check_hazard_codes(const SdsRoot& root, Lines& lines) {
  if (!root.hazard_identification) {
    not_extracted(lines, "Section 2 (HazardIdentification)");
    return;
  }
  const HazardIdentification& hi = *root.hazard_identification;
  // With both parts absent, one line is written and the code checks are skipped.
  if (!hi.hazard_labelling && !hi.classification) {
    lines.emplace_back("Section 2 (HazardIdentification): neither Classification nor HazardLabelling extracted.");
    return;
  }
  // A sheet with only a classification has no codes to check.
  if (!hi.hazard_labelling) return;
  const auto& labelling = *hi.hazard_labelling;
  if (labelling.hazard_statement) {
    for (const auto& statement : *labelling.hazard_statement) {
      if (!statement.hazard_statement_code) continue;
      const std::string& code = *statement.hazard_statement_code;
      // The code is upper-cased before lookup, so "h225" is accepted; the message quotes the code
      // as written.
      if (!is_valid_h_code(to_upper_full(code))) {
        lines.push_back(cat({"Section 2 (HazardStatement): unknown H-code '", code, "'"}));
      }
    }
  }
  if (labelling.precautionary_statements) {
    for_each_p_code(*labelling.precautionary_statements, [&](const std::string& code) {
      if (!is_valid_p_code(to_upper_full(code))) {
        lines.push_back(cat({"Section 2 (PrecautionaryStatement): unknown P-code '", code, "'"}));
      }
    });
  }
}

// Group 3: section 3 and the form and check digit of every CAS number.
void check_composition_cas(const SdsRoot& root, Lines& lines) {
  if (!root.composition) {
    not_extracted(lines, "Section 3 (Composition)");
    return;
  }
  const auto& entries = root.composition->composition_and_concentration;
  // An absent array and an empty one give the same line, and the later CAS checks are skipped.
  if (!entries || entries->empty()) {
    lines.emplace_back("Section 3 (Composition): CompositionAndConcentration is empty.");
    return;
  }
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& ids = (*entries)[i].substance_identifiers;
    // Entries without a CAS number are skipped here; group 10 reports those that have a name.
    if (!ids || !ids->substance_identity || !ids->substance_identity->cas_no) continue;
    const auto& texts = ids->substance_identity->cas_no->full_text;
    if (!texts) continue;
    // The index is zero-based, matching the array position in the sheet.
    const std::string pos = std::to_string(i);
    for (const std::string& cas : *texts) {
      const CasCheck check = check_cas_number(cas);
      switch (check.kind) {
        case CasCheck::Kind::Valid: break;
        case CasCheck::Kind::BadFormat:
          lines.push_back(cat({"Section 3 (Composition[", pos, "]): invalid CAS format '", cas,
                               "' (expected \\d{2,7}-\\d{2}-\\d)"}));
          break;
        case CasCheck::Kind::CheckDigitMismatch:
          lines.push_back(cat({"Section 3 (Composition[", pos, "]): CAS check digit mismatch '", cas,
                               "' (expected check digit ", std::to_string(check.expected_digit),
                               ", source has ", std::string_view(cas).substr(cas.size() - 1), ")"}));
          break;
      }
    }
  }
}

// Group 4: sections 4 to 16 present, and the two statements of section 10.
void check_other_sections(const SdsRoot& root, Lines& lines) {
  if (!root.first_aid_measures) not_extracted(lines, "Section 4 (FirstAidMeasures)");
  if (!root.fire_fighting_measures) not_extracted(lines, "Section 5 (FireFightingMeasures)");
  if (!root.accidental_release_measures) not_extracted(lines, "Section 6 (AccidentalReleaseMeasures)");
  if (!root.handling_and_storage) not_extracted(lines, "Section 7 (HandlingAndStorage)");
  if (!root.exposure_control) not_extracted(lines, "Section 8 (ExposureControlPersonalProtection)");
  if (!root.physical_chemical_properties) not_extracted(lines, "Section 9 (PhysicalChemicalProperties)");
  // A present section 10 still needs at least one of its two descriptions.
  if (!root.stability_reactivity) {
    not_extracted(lines, "Section 10 (StabilityReactivity)");
  } else if (!root.stability_reactivity->reactivity_description &&
             !root.stability_reactivity->stability_description) {
    lines.emplace_back(
        "Section 10 (StabilityReactivity): neither StabilityDescription nor ReactivityDescription extracted.");
  }
  // For sections 11 and 12, an absent array and an empty array give different lines.
  if (!root.toxicological_information) {
    not_extracted(lines, "Section 11 (ToxicologicalInformation)");
  } else if (root.toxicological_information->empty()) {
    lines.emplace_back("Section 11 (ToxicologicalInformation): array is present but empty.");
  }
  if (!root.ecological_information) {
    not_extracted(lines, "Section 12 (EcologicalInformation)");
  } else if (root.ecological_information->empty()) {
    lines.emplace_back("Section 12 (EcologicalInformation): array is present but empty.");
  }
  if (!root.disposal_considerations) not_extracted(lines, "Section 13 (DisposalConsiderations)");
  if (!root.transport_information) not_extracted(lines, "Section 14 (TransportInformation)");
  if (!root.regulatory_information) not_extracted(lines, "Section 15 (RegulatoryInformation)");
  if (!root.other_information) not_extracted(lines, "Section 16 (OtherInformation)");
}

// Group 5: the header's dates.
void check_dates(const SdsRoot& root, Lines& lines) {
  // Without a datasheet header no line is written, unlike the section checks.
  if (!root.datasheet) return;
  const Datasheet& ds = *root.datasheet;
  if (ds.issue_date && !looks_like_date(*ds.issue_date)) {
    lines.push_back(cat({"Datasheet.IssueDate '", *ds.issue_date, "' does not look like a valid date."}));
  }
  if (ds.revision_date) {
    // Each revision date is judged and reported on its own.
    for (const std::string& date : *ds.revision_date) {
      if (!looks_like_date(date)) {
        lines.push_back(cat({"Datasheet.RevisionDate '", date, "' does not look like a valid date."}));
      }
    }
  }
}

// Group 6: product names that only stand in for one.
void check_placeholder_names(const SdsRoot& root, Lines& lines) {
  if (!root.identification || !root.identification->trade_product_identity) return;
  const auto& tpi = *root.identification->trade_product_identity;
  auto check = [&](std::string_view key, const std::optional<std::string>& name) {
    // The empty name is in PLACEHOLDER_NAMES, so "" and "   " are reported here.
    if (name && is_placeholder_value(*name)) {
      lines.push_back(cat({"Section 1 (Identification.", key, "): value '", *name, "' looks like a placeholder."}));
    }
  };
  check("TradeNameJP", tpi.trade_name_jp);
  check("TradeNameEN", tpi.trade_name_en);
}

// Group 7: percentages outside 0 to 100.
void check_concentrations(const SdsRoot& root, Lines& lines) {
  if (!root.composition || !root.composition->composition_and_concentration) return;
  const auto& entries = *root.composition->composition_and_concentration;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& conc = entries[i].concentration;
    if (!conc || !conc->numeric_range) continue;
    const NumericRangeWithUnitAndQualifier& range = *conc->numeric_range;
    // Only ranges whose unit contains '%' (such as "%" or "wt%") are checked; ranges in other
    // units are skipped.
    if (!range.unit || range.unit->find('%') == std::string::npos) continue;
    // Exact, lower and upper bounds are checked separately. A range from -5 to 120 % gives two
    // lines, "concentration -5%" and "concentration 120%".
    const std::optional<double> values[] = {
        range.exact_value ? range.exact_value->value : std::nullopt,
        range.lower_value ? range.lower_value->value : std::nullopt,
        range.upper_value ? range.upper_value->value : std::nullopt,
    };
    for (const auto& v : values) {
      // The bounds 0 and 100 are themselves allowed.
      if (v && (*v < 0.0 || *v > 100.0)) {
        lines.push_back(cat({"Section 3 (Composition[", std::to_string(i), "]): concentration ", plain_number(*v),
                             "% is outside the valid range 0-100."}));
      }
    }
  }
}

// True when some text of the classification says more than "not classified".
bool classification_has_real_text(const HazardIdentification& hi) {
  if (!hi.classification) return false;
  std::vector<std::string> texts;
  // Every string anywhere in the classification tree is collected, whatever member holds it.
  collect_json_strings(hazard_classification_to_value(*hi.classification), texts);
  // True as soon as one non-blank text contains no marker. "flammable liquids category 2"
  // qualifies; "区分外" or "n/a" alone does not.
  return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
    const std::string t = lower_trimmed(text);
    if (t.empty()) return false;
    return std::none_of(NOT_CLASSIFIED_MARKERS.begin(), NOT_CLASSIFIED_MARKERS.end(),
                        [&](const ClassificationMarker& marker) {
                          // The markers are lower-case, matching the lower-cased text. Short
                          // markers need word boundaries, so "narcotic" does not match "na".
                          return marker.whole_word ? contains_word(t, marker.text)
                                                   : t.find(marker.text) != std::string::npos;
                        });
  });
}

bool has_hazard_statements(const HazardIdentificationHazardLabelling& labelling) {
  return labelling.hazard_statement && !labelling.hazard_statement->empty();
}

// Group 8: a classification that names hazards but no hazard statement.
void check_classification_statements(const SdsRoot& root, Lines& lines) {
  if (!root.hazard_identification) return;
  const HazardIdentification& hi = *root.hazard_identification;
  // A classification made only of "not classified" texts, or of blank texts, raises nothing.
  if (!classification_has_real_text(hi)) return;
  if (!hi.hazard_labelling || !has_hazard_statements(*hi.hazard_labelling)) {
    lines.emplace_back(
        "Section 2 (HazardIdentification): Classification is present but HazardStatement is absent — verify "
        "labelling completeness.");
  }
}

// Group 9: hazard statements without the rest of the label.
void check_labelling_completeness(const SdsRoot& root, Lines& lines) {
  if (!root.hazard_identification || !root.hazard_identification->hazard_labelling) return;
  const HazardIdentification& hi = *root.hazard_identification;
  const auto& labelling = *hi.hazard_labelling;
  // The label is judged only when hazard statements exist; each missing part then adds its own
  // line.
  if (!has_hazard_statements(labelling)) return;
  if (!labelling.hazard_pictogram || labelling.hazard_pictogram->empty()) {
    lines.emplace_back(
        "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but HazardPictogram is empty — GHS labelling "
        "incomplete.");
  }
  if (!has_text(labelling.signal_word)) {
    lines.emplace_back(
        "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but SignalWord is missing — GHS labelling "
        "incomplete.");
  }
  if (!hi.classification) {
    lines.emplace_back(
        "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but Classification is missing — MHLW format "
        "requires both.");
  }
}

bool has_cas_number(const SubstanceIdentifiers& ids) {
  if (!ids.substance_identity || !ids.substance_identity->cas_no) return false;
  const auto& texts = ids.substance_identity->cas_no->full_text;
  // Any non-blank CAS text counts; its format is checked in group 3, not here.
  return texts && std::any_of(texts->begin(), texts->end(), [](const std::string& t) { return !is_blank(t); });
}

// The CAS index name does not count: it is the registry's name, seldom what a sheet calls
// the substance.
bool has_substance_name(const SubstanceIdentifiers& ids) {
  if (ids.substance_names && (has_text(ids.substance_names->iupac_name) || has_text(ids.substance_names->generic_name))) {
    return true;
  }
  if (ids.common_name && ids.common_name->other_name) {
    const auto& names = *ids.common_name->other_name;
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return !is_blank(n); });
  }
  return false;
}

// Group 10: a CAS number needs a name and a name a CAS number.
void check_cas_name_pairing(const SdsRoot& root, Lines& lines) {
  // Entries with both a CAS number and a name, or with neither, add nothing.
  if (!root.composition || !root.composition->composition_and_concentration) return;
  const auto& entries = *root.composition->composition_and_concentration;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries without identifiers are skipped.
    if (!entries[i].substance_identifiers) continue;
    const SubstanceIdentifiers& ids = *entries[i].substance_identifiers;
    const bool cas = has_cas_number(ids);
    const bool name = has_substance_name(ids);
    if (cas && !name) {
      lines.push_back(cat({"[HIGH][S3-CAS-WITHOUT-NAME] Section 3 (Composition[", std::to_string(i),
                           "]): CAS number present but substance name is missing."}));
    } else if (name && !cas) {
      lines.push_back(cat({"[HIGH][S3-NAME-WITHOUT-CAS] Section 3 (Composition[", std::to_string(i),
                           "]): substance name present but CAS number is missing."}));
    }
  }
}

// The texts of a transport entry that may name its hazard class; a subsidiary risk of
// class 2 does not free the goods from a packing group.
std::vector<std::string> entry_texts(const TransportInformationInternationalRegulationsRegulationName& entry) {
  // The entry is serialised and its SubsidiaryRisk member dropped, so a "2.1" there does not
  // excuse a missing packing group.
  Value value = write_record_to_value(entry);
  value.erase("SubsidiaryRisk");
  std::vector<std::string> texts;
  collect_json_strings(value, texts);
  return texts;
}

// Group 11: a UN number needs its shipping name and, unless the goods have none, its
// packing group.
void check_un_numbers(const SdsRoot& root, Lines& lines) {
  if (!root.transport_information || !root.transport_information->international_regulations) return;
  for (const auto& regulation : *root.transport_information->international_regulations) {
    if (!regulation.regulation_name) continue;
    for (const auto& entry : *regulation.regulation_name) {
      // Only entries with a non-blank UN number are checked.
      if (!has_text(entry.un_no)) continue;
      const std::string& un = *entry.un_no;
      if (!has_text(entry.proper_shipping_name)) {
        lines.push_back(cat({"[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. '", un,
                             "' present but ProperShippingName is missing."}));
      }
      // Because of short-circuit evaluation, entry_texts is built only when the packing group is
      // missing.
      if (!has_text(entry.packing_group) && !has_no_packing_group(un, entry_texts(entry))) {
        lines.push_back(
            cat({"[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. '", un, "' present but PackingGroup is missing."}));
      }
    }
  }
}

// Group 12: a code given twice, counted after upper-casing.
void check_duplicate_codes(const SdsRoot& root, Lines& lines) {
  if (!root.hazard_identification || !root.hazard_identification->hazard_labelling) return;
  const auto& labelling = *root.hazard_identification->hazard_labelling;
  if (labelling.hazard_statement) {
    // H and P codes use separate sets. A code given three times adds two lines, each quoting the
    // upper-cased form.
    std::unordered_set<std::string> seen;
    for (const auto& statement : *labelling.hazard_statement) {
      if (!statement.hazard_statement_code) continue;
      std::string code = to_upper_full(*statement.hazard_statement_code);
      if (!seen.insert(code).second) {
        lines.push_back(cat({"[MED][S2-DUPLICATE-HCODE] Section 2: H-code '", code, "' appears more than once."}));
      }
    }
  }
  if (labelling.precautionary_statements) {
    std::unordered_set<std::string> seen;
    for_each_p_code(*labelling.precautionary_statements, [&](const std::string& written) {
      std::string code = to_upper_full(written);
      if (!seen.insert(code).second) {
        lines.push_back(cat({"[MED][S2-DUPLICATE-PCODE] Section 2: P-code '", code, "' appears more than once."}));
      }
    });
  }
}

// Group 13: every physical value of section 9 needs a unit.
void check_physical_units(const SdsRoot& root, Lines& lines) {
  if (!root.physical_chemical_properties) return;
  // The section is checked as a generic tree, so any nested object with a value member is reached.
  check_values_have_units(physical_chemical_properties_to_value(*root.physical_chemical_properties), lines);
}

}  // namespace

// The checks share only the output vector and never see each other's lines, so reordering them
// reorders the output but changes no result.
std::vector<std::string> validate_datasheet(const SdsRoot& root) {
  Lines lines;
  check_identification(root, lines);
  check_hazard_codes(root, lines);
  check_composition_cas(root, lines);
  check_other_sections(root, lines);
  check_dates(root, lines);
  check_placeholder_names(root, lines);
  check_concentrations(root, lines);
  check_classification_statements(root, lines);
  check_labelling_completeness(root, lines);
  check_cas_name_pairing(root, lines);
  check_un_numbers(root, lines);
  check_duplicate_codes(root, lines);
  check_physical_units(root, lines);
  return lines;
}

// The comparison is exact after trimming and lower-casing; "N/A (tbd)" is not a placeholder.
bool is_placeholder_value(std::string_view text) {
  const std::string t = lower_trimmed(text);
  return std::find(PLACEHOLDER_NAMES.begin(), PLACEHOLDER_NAMES.end(), t) != PLACEHOLDER_NAMES.end();
}

bool looks_like_date(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  // "2023/04/01" passes on the run "2023". "20230401" passes as an 8-digit run. "01.04.23" fails,
  // since its runs have two digits each.
  const bool year_like_run = any_digit_run(t, [](std::string_view run) {
    return (run.size() == 4 || run.size() == 8) && (run[0] == '1' || run[0] == '2');
  });
  // A text such as "5年4月1日" passes through "年" and an ASCII digit, although it has no four-digit
  // run.
  return year_like_run ||
         (t.find("年") != std::string_view::npos && std::any_of(t.begin(), t.end(), is_ascii_digit));
}

// Numbers, booleans and nulls are skipped; only string leaves are appended.
void collect_json_strings(const Value& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get_ref<const std::string&>());
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) collect_json_strings(item, out);
  }
}

namespace {

// `dimensionless` only passes downward: once true, it stays true for the whole subtree.
void check_units_below(const Value& value, std::vector<std::string>& lines, bool dimensionless) {
  if (value.is_array()) {
    for (const auto& item : value) check_units_below(item, lines, dimensionless);
    return;
  }
  if (!value.is_object()) return;
  // The object's own ItemName is read before its value members are judged, so an entry named
  // "Specific gravity" exempts itself.
  if (!dimensionless) {
    const auto name = value.find("ItemName");
    dimensionless = name != value.end() && name->is_string() &&
                    is_dimensionless_item_name(name->get_ref<const std::string&>());
  }
  const bool has_value = value.contains("ExactValue") || value.contains("UpperValue") || value.contains("LowerValue");
  // An object with a value member and AdditionalInfo is exempt whatever its Unit holds.
  if (!dimensionless && has_value && !value.contains("AdditionalInfo")) {
    const auto unit = value.find("Unit");
    // A Unit that is blank or not a string counts as missing.
    const bool has_unit = unit != value.end() && unit->is_string() && !is_blank(unit->get_ref<const std::string&>());
    if (!has_unit) {
      lines.emplace_back(
          "[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add "
          "unit (e.g. \"°C\", \"kPa\", \"g/cm³\").");
    }
  }
  // Example: under "PhValue" no line is written even for a bare ExactValue, because every child of
  // that key inherits the exemption.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const bool below_dimensionless_key =
        std::find(DIMENSIONLESS_PROPERTY_KEYS.begin(), DIMENSIONLESS_PROPERTY_KEYS.end(), it.key()) !=
        DIMENSIONLESS_PROPERTY_KEYS.end();
    check_units_below(it.value(), lines, dimensionless || below_dimensionless_key);
  }
}

// The main number of the hazard class written from `pos` on: separators and the words
// "division", "div" and "no" are passed over ("Class/Division: 2.1", "Class No. 7"), then
// the digits before any "." are taken ("2" of "2.1"); empty when no number follows.
std::string_view class_number_at(std::string_view t, std::size_t pos) {
  static constexpr std::string_view SEPARATORS = " :-./(#";
  static constexpr std::string_view FILLER_WORDS[] = {"division", "div", "no"};
  // Alternates skipping one separator and one filler word until neither matches. For folded
  // "class/division: 2.1", starting after "class", it skips "/", then "division", then ":" and "
  // ", and returns "2".
  for (;;) {
    if (pos < t.size() && SEPARATORS.find(t[pos]) != std::string_view::npos) {
      ++pos;
      continue;
    }
    // "division" is tried before "div", so the longer word is consumed whole. The words are
    // lower-case ASCII, so the text must already be folded.
    const auto filler = std::find_if(std::begin(FILLER_WORDS), std::end(FILLER_WORDS),
                                     [&](std::string_view w) { return t.substr(pos, w.size()) == w; });
    // "class not applicable" consumes "no" and then stops at "t", giving an empty number that
    // matches no class.
    if (filler == std::end(FILLER_WORDS)) break;
    pos += filler->size();
  }
  return digits_at(t, pos);
}

bool is_class_without_packing_group(std::string_view number) {
  // An empty number never matches, so a text with no digits after the class word gives false.
  return std::find(CLASSES_WITHOUT_PACKING_GROUP.begin(), CLASSES_WITHOUT_PACKING_GROUP.end(), number) !=
         CLASSES_WITHOUT_PACKING_GROUP.end();
}

// The Chinese form "第2类" / "第2.1類": the class number between "第" and "类" or "類".
bool names_ordinal_class_without_packing_group(std::string_view t) {
  constexpr std::string_view ORDINAL = "第";
  // Every "第" is tried. In "第2.1類", the number read is "2", the ".1" is skipped, and the text left
  // starts with "類", so class 2 gives true.
  for (std::size_t at = t.find(ORDINAL); at != std::string_view::npos; at = t.find(ORDINAL, at + 1)) {
    std::size_t pos = at + ORDINAL.size();
    while (pos < t.size() && t[pos] == ' ') ++pos;
    const std::string_view number = digits_at(t, pos);
    pos += number.size();
    while (pos < t.size() && (t[pos] == '.' || t[pos] == ' ' || is_ascii_digit(t[pos]))) ++pos;
    const std::string_view rest = t.substr(pos);
    if ((rest.starts_with("类") || rest.starts_with("類")) && is_class_without_packing_group(number)) return true;
  }
  return false;
}

bool names_class_without_packing_group(std::string_view folded) {
  for (std::string_view word : TRANSPORT_CLASS_WORDS) {
    // Every occurrence of every class word is tried. In "classes: 2.1", the hit for "class" stops
    // at "es", but the hit for "classes" reads "2".
    for (std::size_t at = folded.find(word); at != std::string_view::npos; at = folded.find(word, at + 1)) {
      if (is_class_without_packing_group(class_number_at(folded, at + word.size()))) return true;
    }
  }
  return names_ordinal_class_without_packing_group(folded);
}

}  // namespace

void check_values_have_units(const Value& value, std::vector<std::string>& lines) {
  check_units_below(value, lines, false);
}

bool is_dimensionless_item_name(std::string_view item_name) {
  // Folding first lets "ｐＨ" match "ph", while "phase" does not, since "ph" is followed by a letter
  // there.
  const std::string folded = fold_for_names(item_name);
  return std::any_of(DIMENSIONLESS_ITEM_NAMES.begin(), DIMENSIONLESS_ITEM_NAMES.end(),
                     [&](std::string_view name) { return contains_name(folded, name); });
}

bool has_no_packing_group(std::string_view un_no, const std::vector<std::string>& texts) {
  // Runs of exactly four digits, so that "UN1950" and "ＵＮ １９５０" count but "19500" does not.
  const bool listed_un_number = any_digit_run(fold_for_names(un_no), [](std::string_view run) {
    return std::find(UN_NUMBERS_WITHOUT_PACKING_GROUP.begin(), UN_NUMBERS_WITHOUT_PACKING_GROUP.end(), run) !=
           UN_NUMBERS_WITHOUT_PACKING_GROUP.end();
  });
  // Either test is enough; an empty `texts` leaves only the UN number to decide.
  return listed_un_number ||
         std::any_of(texts.begin(), texts.end(),
                     [](const std::string& text) { return names_class_without_packing_group(fold_for_names(text)); });
}

}  // namespace trelvik
