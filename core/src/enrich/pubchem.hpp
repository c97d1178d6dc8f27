#pragma once
// The PubChem enrichment: every CAS number of the sheet's composition is looked up in the
// PubChem compound service, one request at a time, and three kinds of doubt are collected:
// PubChem does not know the number, its names (IUPAC name and title) both share too few
// words with the sheet's substance name, or the lookup itself failed — so that a run
// without a network never reads like one in which every number checked out. The sheet is
// never changed.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/value.hpp"
#include "records/root.hpp"

namespace trelvik {

struct CasWarning {
  enum class Kind { NotFound, NameMismatch, LookupFailed };
  Kind kind = Kind::NotFound;
  std::string cas;
  std::string pubchem_name;  // NameMismatch only
  std::string sds_name;      // NameMismatch only
  std::string reason;        // LookupFailed only: the failure's text

  static CasWarning not_found(std::string cas) { return {Kind::NotFound, std::move(cas), {}, {}, {}}; }
  static CasWarning name_mismatch(std::string cas, std::string pubchem, std::string sds) {
    return {Kind::NameMismatch, std::move(cas), std::move(pubchem), std::move(sds), {}};
  }
  static CasWarning lookup_failed(std::string cas, std::string reason) {
    return {Kind::LookupFailed, std::move(cas), {}, {}, std::move(reason)};
  }
  friend bool operator==(const CasWarning&, const CasWarning&) = default;
};

// Externally tagged: {"NotFound": {"cas": ...}},
// {"NameMismatch": {"cas": ..., "pubchem_name": ..., "sds_name": ...}} or
// {"LookupFailed": {"cas": ..., "reason": ...}}.
Value cas_warning_to_value(const CasWarning& w);
Value cas_warnings_to_value(const std::vector<CasWarning>& ws);

// The request path, the CAS text in place of {}.
inline constexpr std::string_view PUBCHEM_PROPERTY_PATH =
    "/rest/pug/compound/name/{}/property/IUPACName,Title,MolecularFormula,CID/JSON";
// Where the first property record sits in a reply.
inline constexpr std::string_view PUBCHEM_PROPERTIES_POINTER = "/PropertyTable/Properties/0";
// Total time limit of each request.
inline constexpr std::chrono::seconds PUBCHEM_TIMEOUT{30};
// The pause after each CAS text, and before the one repeat of a request answered 429.
inline constexpr std::chrono::milliseconds PUBCHEM_PAUSE{250};
inline constexpr std::chrono::milliseconds PUBCHEM_RATE_LIMIT_PAUSE{1000};
// At most this many distinct CAS numbers are looked up for one sheet; each further one
// gets a LookupFailed with NOT_LOOKED_UP_REASON, so that a hostile sheet cannot make the
// run send requests (and pause) without end.
inline constexpr std::size_t PUBCHEM_MAX_LOOKUPS = 100;
inline constexpr std::string_view NOT_LOOKED_UP_REASON = "not looked up: more than 100 CAS numbers in one sheet";
// The largest reply body read; PubChem's property replies are a few hundred bytes.
inline constexpr std::uint64_t PUBCHEM_MAX_BODY_BYTES = 4u << 20;

// The service's origin: TRELVIK_PUBCHEM_BASE_URL when set and not empty, else the public
// host over https. The value must be an origin, scheme://host[:port] with an optional
// trailing "/"; plain http only for loopback hosts (127.0.0.0/8, ::1, localhost), so that
// nothing is sent in clear to another machine by accident.
inline constexpr const char* PUBCHEM_BASE_URL_VARIABLE = "TRELVIK_PUBCHEM_BASE_URL";
inline constexpr std::string_view PUBCHEM_DEFAULT_ORIGIN = "https://pubchem.ncbi.nlm.nih.gov";
// The origin without a trailing "/", or an error text naming the variable.
Result<std::string, std::string> pubchem_origin();
// The same rules for a given value (exposed for tests).
Result<std::string, std::string> parse_pubchem_origin(std::string_view value);

struct PubChemSettings {
  std::string origin = std::string(PUBCHEM_DEFAULT_ORIGIN);
  // The CAS test (format and check digit); texts it rejects are not sent. Supplied by the
  // caller, which owns the quality checks.
  std::function<bool(std::string_view)> is_valid_cas;
  // Receives (CAS text, "Extraction failed: " + failure text) for each failed lookup, an
  // invalid CAS text included; the library itself keeps no log.
  std::function<void(std::string_view, std::string_view)> on_lookup_error;
  std::chrono::milliseconds pause = PUBCHEM_PAUSE;
  std::chrono::milliseconds rate_limit_pause = PUBCHEM_RATE_LIMIT_PAUSE;
};

// True when the two names, lower-cased and split at white space into sets of distinct
// words, share at least half of all their words (|A ∩ B| / |A ∪ B| >= 0.5); false when
// either has no word.
bool names_similar(std::string_view a, std::string_view b);

// The substance name used for an entry: IupacName, else CasInventoryName, else
// GenericName (the first present one, even when empty), else "".
std::string entry_substance_name(const CompositionCompositionAndConcentration& entry);

// True when the name holds a Latin letter (ASCII or Latin-1 to Latin Extended-B): only
// such a name is compared with PubChem's names, which are written in Latin letters.
bool has_latin_letter(std::string_view name);

// Looks up every CAS text of every composition entry, in order, pausing after each one
// sent (and after an invalid one). A CAS text already looked up for this sheet takes that
// lookup's outcome again without a request. A failed lookup (send failure, failed retry,
// a status other than 2xx and 404, a 3xx included since no redirect is followed, an
// unreadable reply) gives LookupFailed; an invalid CAS text is not sent and gives no
// warning (the validator speaks of it). The only error is a failure to build the HTTP
// client (its text). Blocking: runs on the calling thread, sleeping through the pauses.
Result<std::vector<CasWarning>, std::string> enrich_with_pubchem(const SdsRoot& sheet,
                                                                 const PubChemSettings& settings);

// "503 Service Unavailable"; a code without a standard reason phrase:
// "599 <unknown status code>".
std::string status_with_reason(int status);

}  // namespace trelvik
