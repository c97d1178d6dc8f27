/*
 * Parses the XML members of an office package with a per-parse memory budget, finds elements and
 * attributes by local name whatever their prefix, and reads a part's relationships. pugixml's
 * allocator is swapped once for a counting one. parse_xml arms a budget on the calling thread,
 * parses, then disarms it. read_relationships goes from a part name to its _rels member, parses it
 * with parse_xml, and resolves each internal target. find_relationship then picks a target by type
 * suffix.
 */
#include "extract/ooxml.hpp"

#include <cstdlib>
#include <mutex>

namespace trelvik {

namespace {

// pugixml takes its memory through one process-wide pair of functions. Ours count what a
// parse on this thread allocates and refuse past the parse's budget, so that a small
// member of many tiny elements cannot build a tree of gigabytes (a node costs 64 bytes).
// Outside a parse they are plain malloc and free.
thread_local std::uint64_t* t_xml_budget = nullptr;
// Records a refused allocation, so that parse_xml can report the size limit instead of the
// parser's own error.
thread_local bool t_xml_budget_hit = false;

void* xml_allocate(std::size_t size) {
  if (std::uint64_t* left = t_xml_budget) {
    // A refused request fails the whole parse. For example, with 100 bytes left, a 64-byte request
    // leaves 36, and the next 64-byte request is refused.
    if (size > *left) {
      t_xml_budget_hit = true;
      return nullptr;
    }
    *left -= size;
  }
  return std::malloc(size);
}

void xml_deallocate(void* p) { std::free(p); }

void install_xml_allocator() {
  static std::once_flag once;
  // The functions are process-wide, so they are installed once, on the first parse from any
  // thread.
  std::call_once(once, [] { pugi::set_memory_management_functions(xml_allocate, xml_deallocate); });
}

}  // namespace

std::string xml_too_large_text(std::string_view part_name) {
  // Shifting by 20 turns bytes into MiB: 512 << 20 gives 512 again.
  return std::string(part_name) + " is larger than " + std::to_string(MAX_XML_TREE_BYTES >> 20) +
         " MiB as an XML tree";
}

std::string_view xml_local_name(const pugi::xml_node& n) {
  std::string_view name = n.name();
  // Only the first colon splits the name: "w:t" gives "t", and a name with no colon is returned
  // whole.
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node xml_child(const pugi::xml_node& n, std::string_view local) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && xml_local_name(c) == local) return c;
  }
  return {};
}

std::string_view xml_attr(const pugi::xml_node& n, std::string_view local) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    std::string_view name = a.name();
    const std::size_t colon = name.find(':');
    if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == local) {
      return a.value();
    }
  }
  return {};
}

Result<Unit, std::string> parse_xml(pugi::xml_document& doc, std::string_view text,
                                    std::string_view part_name) {
  install_xml_allocator();
  // parse_ws_pcdata keeps text nodes that hold only whitespace, such as a run of a single space.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
  std::uint64_t budget = MAX_XML_TREE_BYTES;
  // The budget lives in this frame. The pointer is cleared right after the parse, so later
  // allocations on this thread are not counted.
  t_xml_budget = &budget;
  t_xml_budget_hit = false;
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
  t_xml_budget = nullptr;
  // A refused allocation also fails the parse, so the size message is checked first. reset frees
  // the partial tree.
  if (t_xml_budget_hit) {
    doc.reset();
    return Err{xml_too_large_text(part_name)};
  }
  if (!r) {
    return Err{std::string(part_name) + ": " + r.description() + " at offset " +
               std::to_string(r.offset)};
  }
  return Unit{};
}

Result<std::vector<Relationship>, std::string> read_relationships(ZipPackage& zip,
                                                                  std::string_view source_part) {
  std::string rels_name;
  std::string_view dir, file = source_part;
  // "word/document.xml" gives "word/_rels/document.xml.rels", and "" gives "_rels/.rels".
  if (const std::size_t slash = source_part.rfind('/'); slash != std::string_view::npos) {
    dir = source_part.substr(0, slash + 1);
    file = source_part.substr(slash + 1);
  }
  rels_name = std::string(dir) + "_rels/" + std::string(file) + ".rels";
  std::vector<Relationship> out;
  if (!zip.contains(rels_name)) return out;
  auto data = zip.read(rels_name);
  if (!data) return Err{std::move(data).error()};
  pugi::xml_document doc;
  if (auto r = parse_xml(doc, *data, rels_name); !r) return Err{std::move(r).error()};
  pugi::xml_node root = doc.document_element();
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element || xml_local_name(n) != "Relationship") continue;
    Relationship rel;
    rel.id = xml_attr(n, "Id");
    rel.type = xml_attr(n, "Type");
    rel.external = xml_attr(n, "TargetMode") == "External";
    const std::string_view target = xml_attr(n, "Target");
    // External targets are kept verbatim. Internal ones become member names resolved against the
    // source part.
    rel.target = rel.external ? std::string(target) : resolve_part_name(source_part, target);
    out.push_back(std::move(rel));
  }
  return out;
}

std::string find_relationship(const std::vector<Relationship>& rels, std::string_view type_suffix) {
  for (const auto& r : rels) {
    // External relationships are skipped, and the first match in document order wins.
    if (!r.external && std::string_view(r.type).ends_with(type_suffix)) return r.target;
  }
  return {};
}

}  // namespace trelvik
