#include "converter/validate_json.hpp"

namespace trelvik {

// Placeholder until the sheet reader and validator land: accepts everything.
Result<std::string, std::string> validate_json_text(std::string_view) { return std::string("[]"); }

}  // namespace trelvik
