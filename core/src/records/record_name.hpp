#pragma once
// A record name as a template argument. Many records share one shape and differ only in
// the name that their error texts carry ("struct PhysicalChemicalPropertiesFlashPoint
// with 4 elements"); one class template per shape, instantiated once per name, keeps
// each record a type of its own without repeating the field list, and the alias that
// names the record spells its name once, as the template argument.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace trelvik {

template <std::size_t N>
struct RecordNameLiteral {
  char text[N];
  constexpr RecordNameLiteral(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return {text, N - 1}; }
};

}  // namespace trelvik
