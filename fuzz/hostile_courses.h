#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Course files made to cost a reader as much as possible for their size: the smallest records
// the formats allow, repeated. Tests, benchmarks and fuzz seeds share them.
namespace hostile {

// A version-0 binary file: one course name, then `holes` holes of 5 zero bytes each (no name,
// no lists).
std::vector<std::uint8_t> EmptyHolesBinary(std::size_t holes);
// A version-4 binary file whose holes each hold one empty set of one type.
std::vector<std::uint8_t> EmptySetsBinary(std::size_t holes);
// A version-1 binary file of one hole whose one list holds `markers` markers, every second one
// linked to the one before: a line of two markers again and again.
std::vector<std::uint8_t> LinkedMarkersBinary(std::size_t markers);
// A big-endian file of holes without names, comments or lists.
std::vector<std::uint8_t> EmptyHolesBigEndian(std::size_t holes);
// An XML course of `holes` bare "<hole/>" elements.
std::string BareHolesXml(std::size_t holes);
// An XML course whose holes each hold one empty marker set.
std::string EmptySetsXml(std::size_t holes);
// An XML course holding `count` times a letter of text followed by an empty element.
std::string TextAndElementsXml(std::size_t count);
// An XML course element carrying `attributes` distinct attributes besides its own.
std::string ManyAttributesXml(std::size_t attributes);
// An XML course of `elements` elements, each with `attributes` attributes.
std::string AttributeRowsXml(std::size_t elements, std::size_t attributes);

std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace hostile
