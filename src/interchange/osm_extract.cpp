#include "interchange/osm_extract.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <osmium/area/assembler.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/xml_input.hpp>
#include <osmium/memory/buffer.hpp>
#include <osmium/osm.hpp>
#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>
#include <string_view>
#include <unordered_map>

#include "interchange/xml_coordinate_check.h"
#include "model/control_characters.h"

namespace {

// The altitude is kept beside the location because libosmium's node references carry only an id
// and a location. Without a readable height it is 0.
struct SNodePlace {
  osmium::Location location;
  double altitude = 0;
};

using NodeTable = std::unordered_map<osmium::object_id_type, SNodePlace>;
using WayTable = std::unordered_map<osmium::object_id_type, const osmium::Way*>;

// XML starts with a tag, perhaps after a byte-order mark and blanks; PBF with a length.
bool LooksLikeXml(const std::vector<std::uint8_t>& bytes) {
  std::size_t i = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
    ++i;
  }
  return i < bytes.size() && bytes[i] == '<';
}

// Whether a block header of the PBF extract has no type. libosmium compares the type it expects
// with the one read without looking whether there was one, so such an extract is refused before
// it gets there. A header or block it cannot read is left for libosmium to report.
bool HasBlockWithoutType(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  while (bytes.size() - at >= 4) {
    const std::size_t headerSize = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                                   std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
    at += 4;
    if (headerSize > bytes.size() - at) return false;
    protozero::pbf_reader header(reinterpret_cast<const char*>(bytes.data() + at), headerSize);
    bool typed = false;
    std::int32_t blockSize = 0;
    try {
      while (header.next()) {
        if (header.tag() == 1 && header.wire_type() == protozero::pbf_wire_type::length_delimited) {
          typed = true;
          header.skip();
        } else if (header.tag() == 3 && header.wire_type() == protozero::pbf_wire_type::varint) {
          blockSize = header.get_int32();
        } else {
          header.skip();
        }
      }
    } catch (const protozero::exception&) {
      return false;
    }
    if (!typed) return true;
    at += headerSize;
    if (blockSize <= 0 || static_cast<std::size_t>(blockSize) > bytes.size() - at) return false;
    at += static_cast<std::size_t>(blockSize);
  }
  return false;
}

// Metres, perhaps followed by "m"; anything else is no height.
bool ParseHeight(const char* text, double& metres) {
  // The metres are written only on success, so a node with a bad height keeps its 0. "12.5 m"
  // gives 12.5, while "40 ft" stops at the "f" and fails.
  const char* end = text + std::strlen(text);
  while (text < end && *text == ' ') ++text;
  double value = 0;
  const auto result = std::from_chars(text, end, value);
  // from_chars also takes "inf" and "nan", which are no heights.
  if (result.ec != std::errc() || !std::isfinite(value)) return false;
  const char* rest = result.ptr;
  while (rest < end && *rest == ' ') ++rest;
  if (rest < end && *rest == 'm') ++rest;
  while (rest < end && *rest == ' ') ++rest;
  if (rest != end) return false;
  metres = value;
  return true;
}

// The keys and values of a tag list, each ending in a zero byte, as they lie within the list's
// stored size. osmium walks a list from one zero byte to the next, but a PBF string may hold a
// zero byte of its own: such a list does not pair up, and osmium's walk would run past its end.
class CTagBytes {
 public:
  explicit CTagBytes(const osmium::TagList& tags)
      : p_(reinterpret_cast<const char*>(tags.data()) + sizeof(osmium::TagList)),
        end_(reinterpret_cast<const char*>(tags.data()) + tags.byte_size()) {}

  // Whether every key has its value and the last value ends the list.
  bool PairUp() const {
    std::size_t pieces = 0;
    for (const char* p = p_; p != end_; ++pieces) {
      const void* zero = std::memchr(p, 0, static_cast<std::size_t>(end_ - p));
      if (!zero) return false;
      p = static_cast<const char*>(zero) + 1;
    }
    return pieces % 2 == 0;
  }
  // Only for a list that pairs up.
  void CopyTo(SOsmObject& object) const {
    for (const char* p = p_; p != end_;) {
      const std::string_view key(p);
      const std::string_view value(p + key.size() + 1);
      // Names and comments of the draft come from tags, and the summary shows them.
      object.tags.emplace_back(WithoutControlCharacters(key), WithoutControlCharacters(value));
      p = value.data() + value.size() + 1;
    }
  }

 private:
  const char* p_;
  const char* end_;
};

// The first object whose tags do not pair up; osmium may only read the tags of the others.
template <typename TObject>
const TObject* FirstWithBrokenTags(const std::vector<osmium::memory::Buffer>& buffers) {
  for (const auto& buffer : buffers) {
    for (const TObject& object : buffer.select<TObject>()) {
      if (!CTagBytes(object.tags()).PairUp()) return &object;
    }
  }
  return nullptr;
}

// "way 7 has a tag that holds a zero byte" for the first such object, or an empty text.
std::string BrokenTagsProblem(const std::vector<osmium::memory::Buffer>& buffers) {
  const osmium::OSMObject* object = FirstWithBrokenTags<osmium::Node>(buffers);
  if (!object) object = FirstWithBrokenTags<osmium::Way>(buffers);
  if (!object) object = FirstWithBrokenTags<osmium::Relation>(buffers);
  if (!object) return {};
  return std::string(osmium::item_type_to_name(object->type())) + " " +
         std::to_string(object->id()) + " has a tag that holds a zero byte";
}

void CopyTags(const osmium::TagList& tags, SOsmObject& object) {
  CTagBytes(tags).CopyTo(object);
}

// The unchecked accessors will do because the callers let only valid locations through.
SOsmPoint PointOf(const osmium::Location& location, double altitude) {
  return {location.lat_without_check(), location.lon_without_check(), altitude};
}

std::string MissingNode(osmium::object_id_type id) {
  return "refers to node " + std::to_string(id) + ", which the extract does not hold";
}

std::string NodeWithoutPlace(osmium::object_id_type id) {
  return "node " + std::to_string(id) + " has no valid position";
}

// Puts the node places into the way's node list, as the area assembler needs them. Gives the
// first problem found, or an empty text.
std::string PlaceWayNodes(osmium::Way& way, const NodeTable& nodes) {
  std::string problem;
  for (osmium::NodeRef& ref : way.nodes()) {
    const auto it = nodes.find(ref.ref());
    if (it == nodes.end()) {
      if (problem.empty()) problem = MissingNode(ref.ref());
      continue;
    }
    if (!it->second.location.valid()) {
      if (problem.empty()) problem = NodeWithoutPlace(ref.ref());
      continue;
    }
    ref.set_location(it->second.location);
  }
  return problem;
}

double AltitudeOf(osmium::object_id_type id, const NodeTable& nodes) {
  const auto it = nodes.find(id);
  return it == nodes.end() ? 0.0 : it->second.altitude;
}

void ReadWay(const osmium::Way& way, const std::string& problem, const NodeTable& nodes,
             SOsmObject& object) {
  object.problem = problem;
  const auto& refs = way.nodes();
  // Closed goes by the node id, not by the position. The nodes 1, 2, 3, 4, 1 give a closed ring of
  // four points; an open way keeps all its nodes.
  object.closed = refs.size() > 1 && refs.front().ref() == refs.back().ref();
  if (refs.empty() && object.problem.empty()) object.problem = "has no nodes";
  // With a problem the object keeps its tags and its closed flag but gets no ring.
  if (!object.problem.empty()) return;
  const std::size_t count = object.closed ? refs.size() - 1 : refs.size();
  std::vector<SOsmPoint> ring;
  ring.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    ring.push_back(PointOf(refs[i].location(), AltitudeOf(refs[i].ref(), nodes)));
  }
  object.rings.push_back(std::move(ring));
}

bool IsAreaRelation(const osmium::Relation& relation) {
  const char* type = relation.tags().get_value_by_key("type");
  return type && (!std::strcmp(type, "multipolygon") || !std::strcmp(type, "boundary"));
}

// Assembles the outer rings of a multipolygon with the member ways it names. Relations among
// the members are never followed, so relations that name each other cannot loop.
void ReadMultipolygon(const osmium::Relation& relation, const WayTable& ways,
                      const NodeTable& nodes, SOsmObject& object) {
  object.multipolygon = true;
  object.closed = true;
  std::vector<const osmium::Way*> members;
  for (const osmium::RelationMember& member : relation.members()) {
    if (member.type() == osmium::item_type::relation) {
      object.problem = "refers to relation " + std::to_string(member.ref()) +
                       "; a multipolygon is made of ways only";
      return;
    }
    if (member.type() != osmium::item_type::way) continue;
    const auto it = ways.find(member.ref());
    if (it == ways.end()) {
      object.problem =
          "refers to way " + std::to_string(member.ref()) + ", which the extract does not hold";
      return;
    }
    // The way pass has already put the places in. A reference without a valid one means either a
    // node that the extract lacks or a node with a bad position, and the node table tells which.
    for (const osmium::NodeRef& ref : it->second->nodes()) {
      if (!ref.location().valid()) {
        object.problem =
            "its way " + std::to_string(member.ref()) + " " +
            (nodes.count(ref.ref()) ? NodeWithoutPlace(ref.ref()) : MissingNode(ref.ref()));
        return;
      }
    }
    members.push_back(it->second);
  }
  if (members.empty()) {
    object.problem = "has no ways";
    return;
  }
  osmium::area::AssemblerConfig config;
  // With this on, libosmium would deliver a failed assembly as an area with no rings.
  config.create_empty_areas = false;
  osmium::area::Assembler assembler{config};
  osmium::memory::Buffer areas{1024, osmium::memory::Buffer::auto_grow::yes};
  if (!assembler(relation, members, areas) || areas.committed() == 0) {
    object.problem = "its ways do not close into rings";
    return;
  }
  // One relation gives one area, so the first item is the whole result. It lives in the buffer
  // above.
  const auto& area = areas.get<osmium::Area>(0);
  for (const osmium::OuterRing& outer : area.outer_rings()) {
    std::vector<SOsmPoint> ring;
    // Rings end on their first node; that repeat is left out.
    for (std::size_t i = 0; i + 1 < outer.size(); ++i) {
      ring.push_back(PointOf(outer[i].location(), AltitudeOf(outer[i].ref(), nodes)));
    }
    object.rings.push_back(std::move(ring));
  }
  // num_rings gives the outer and the inner count. Inner rings are only counted, for the summary;
  // their points are not kept.
  object.innerRings = static_cast<int>(area.num_rings().second);
}

}  // namespace

std::string SizeText(std::size_t bytes) {
  // Megabytes are whole and rounded down: 1048575 stays in bytes, 1572864 gives "1 MB".
  if (bytes < (std::size_t{1} << 20)) return std::to_string(bytes) + " bytes";
  return std::to_string(bytes >> 20) + " MB";
}

// Null means that the tag is absent. The text belongs to the object and is valid only while its
// tags stay unchanged; of repeated keys the first counts.
const char* SOsmObject::Tag(const char* key) const {
  for (const auto& [k, v] : tags) {
    if (k == key) return v.c_str();
  }
  return nullptr;
}

std::string SOsmObject::Label() const {
  const char* kind = type == OsmObjectType::Node  ? "node "
                     : type == OsmObjectType::Way ? "way "
                                                  : "relation ";
  return kind + std::to_string(id);
}

bool ReadOsmExtract(const std::vector<std::uint8_t>& bytes, SOsmExtract& extract,
                    std::string& error, const SOsmLimits& limits) {
  extract = SOsmExtract{};
  if (bytes.empty()) {
    error = "the file is empty";
    return false;
  }
  if (bytes.size() > limits.maxFileBytes) {
    error = "the file is larger than " + SizeText(limits.maxFileBytes);
    return false;
  }
  const bool xml = LooksLikeXml(bytes);
  if (const CXmlCoordinateCheck check(bytes); xml && !check.Passes()) {
    error = check.Problem();
    return false;
  }
  if (!xml && HasBlockWithoutType(bytes)) {
    error = "a block of the extract has no type";
    return false;
  }
  std::vector<osmium::memory::Buffer> buffers;
  try {
    const osmium::io::File file(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                xml ? "osm" : "pbf");
    osmium::io::Reader reader(file, osmium::osm_entity_bits::nwr, osmium::io::read_meta::no);
    std::size_t total = 0;
    while (osmium::memory::Buffer buffer = reader.read()) {
      total += buffer.committed();
      if (total > limits.maxDataBytes) {
        reader.close();
        error = "the extract holds more than " + SizeText(limits.maxDataBytes) + " of map data";
        return false;
      }
      buffers.push_back(std::move(buffer));
    }
    reader.close();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }

  if (std::string problem = BrokenTagsProblem(buffers); !problem.empty()) {
    error = std::move(problem);
    return false;
  }

  NodeTable nodes;
  for (auto& buffer : buffers) {
    for (const osmium::Node& node : buffer.select<osmium::Node>()) {
      SNodePlace place{node.location(), 0};
      if (const char* ele = node.tags().get_value_by_key("ele")) {
        if (!ParseHeight(ele, place.altitude)) ++extract.unreadableHeights;
      }
      nodes.insert_or_assign(node.id(), place);
    }
  }
  for (auto& buffer : buffers) {
    for (const osmium::Node& node : buffer.select<osmium::Node>()) {
      if (node.tags().empty()) continue;
      SOsmObject object;
      object.id = node.id();
      CopyTags(node.tags(), object);
      if (node.location().valid()) {
        object.rings.push_back({PointOf(node.location(), AltitudeOf(node.id(), nodes))});
      } else {
        object.problem = "has no valid position";
      }
      extract.objects.push_back(std::move(object));
    }
  }

  WayTable ways;
  for (auto& buffer : buffers) {
    for (osmium::Way& way : buffer.select<osmium::Way>()) {
      const std::string problem = PlaceWayNodes(way, nodes);
      ways.insert_or_assign(way.id(), &way);
      if (way.tags().empty()) continue;
      SOsmObject object;
      object.type = OsmObjectType::Way;
      object.id = way.id();
      CopyTags(way.tags(), object);
      ReadWay(way, problem, nodes, object);
      extract.objects.push_back(std::move(object));
    }
  }

  for (auto& buffer : buffers) {
    for (const osmium::Relation& relation : buffer.select<osmium::Relation>()) {
      const bool area = IsAreaRelation(relation);
      // The type tag alone makes no feature.
      if (relation.tags().size() <= (area ? 1u : 0u)) continue;
      SOsmObject object;
      object.type = OsmObjectType::Relation;
      object.id = relation.id();
      CopyTags(relation.tags(), object);
      if (area) ReadMultipolygon(relation, ways, nodes, object);
      extract.objects.push_back(std::move(object));
    }
  }
  return true;
}
