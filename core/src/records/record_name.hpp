#pragma once
// A record name as a template argument. Several records of sections 9 and 11 share one
// shape and differ only in the name that their error texts carry ("struct
// PhysicalChemicalPropertiesFlashPoint with 4 elements"); one class template per shape,
// instantiated once per name, keeps each record a type of its own without repeating
// the field list.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace trelvik::records {

template <std::size_t N>
struct RecordNameLiteral {
  char text[N];
  constexpr RecordNameLiteral(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return {text, N - 1}; }
};

}  // namespace trelvik::records
