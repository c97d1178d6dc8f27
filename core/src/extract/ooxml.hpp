#pragma once
// Small helpers for the XML parts of office packages (DOCX, XLSX, XLSB, ODS).
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/zip.hpp"
#include "base/result.hpp"

namespace trelvik {

// The local part of an element name ("w:t" -> "t").
std::string_view xml_local_name(const pugi::xml_node& n);

// Calls f(child) for the element children of `parent` in document order, seen through
// wrapper elements: for a child where `content_of(child)` gives a node, that child is not
// visited; the children of the given node are, in its place. Iterative, so wrappers may
// nest without bound.
template <class ContentOf, class F>
void for_each_child_through_wrappers(const pugi::xml_node& parent, ContentOf&& content_of, F&& f) {
  std::vector<pugi::xml_node> resume;  // where each open wrapper's parent level goes on
  pugi::xml_node c = parent.first_child();
  for (;;) {
    if (!c) {
      if (resume.empty()) return;
      c = resume.back();
      resume.pop_back();
      continue;
    }
    const pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_element) {
      if (std::optional<pugi::xml_node> content = content_of(c)) {
        resume.push_back(next);
        c = content->first_child();
        continue;
      }
      f(c);
    }
    c = next;
  }
}

// The first child element with this local name (any prefix), or an empty node.
pugi::xml_node xml_child(const pugi::xml_node& n, std::string_view local);

// The value of the attribute with this local name (any prefix), or "".
std::string_view xml_attr(const pugi::xml_node& n, std::string_view local);

// The most memory that parsing one XML member may take, the parser's copy of the text
// included. Passing it fails the parse with xml_too_large_text.
inline constexpr std::uint64_t MAX_XML_TREE_BYTES = 512ULL << 20;

// "NAME is larger than 512 MiB as an XML tree".
std::string xml_too_large_text(std::string_view part_name);

// Parses `text` (whitespace-only text nodes kept). Errors: pugixml's description and
// offset, or xml_too_large_text when the tree passes MAX_XML_TREE_BYTES.
Result<Unit, std::string> parse_xml(pugi::xml_document& doc, std::string_view text,
                                    std::string_view part_name);

struct Relationship {
  std::string id;
  std::string type;    // the full type URI
  std::string target;  // the member name, resolved against the source part
  bool external = false;
};

// The relationships of `source_part` ("" for the package's own _rels/.rels); an empty list
// when the part has no relationships member. Errors: reading or parsing failures.
Result<std::vector<Relationship>, std::string> read_relationships(ZipPackage& zip,
                                                                  std::string_view source_part);

// The target of the first relationship whose type ends with `type_suffix`, or "".
std::string find_relationship(const std::vector<Relationship>& rels, std::string_view type_suffix);

}  // namespace trelvik
