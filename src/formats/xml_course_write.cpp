// Writing the XML course file: floating values go out as the decimal form of their 64-bit
// patterns, so they read back exactly.
#include <tinyxml2.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>

#include "formats/binary_encoding.h"
#include "formats/xml_chunk_printer.h"
#include "model/course.h"

using tinyxml2::XMLPrinter;

namespace {

constexpr char kDeclaration[] = R"(xml version="1.0" encoding="UTF-8" standalone="yes")";

void PushInteger(XMLPrinter& out, const char* name, std::int64_t value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text - 1, value);
  *end.ptr = '\0';
  out.PushAttribute(name, text);
}

// A marker or an offset: one empty element with the three floating values. The chunk printer
// (found once per marker set by the caller) writes the line whole; other printers go through
// tinyxml2 attribute by attribute.
void PushPoint(XMLPrinter& out, CXmlChunkPrinter* chunked, const char* name, double lat, double lon,
               double alt) {
  const std::int64_t latBits = std::bit_cast<std::int64_t>(lat);
  const std::int64_t lonBits = std::bit_cast<std::int64_t>(lon);
  const std::int64_t altBits = std::bit_cast<std::int64_t>(alt);
  if (chunked) {
    chunked->PushEmptyElement(name, {{"lat", latBits}, {"long", lonBits}, {"alt", altBits}});
    return;
  }
  out.OpenElement(name);
  PushInteger(out, "lat", latBits);
  PushInteger(out, "long", lonBits);
  PushInteger(out, "alt", altBits);
  out.CloseElement();
}

CXmlChunkPrinter* ChunkPrinterOf(XMLPrinter& out) {
  return dynamic_cast<CXmlChunkPrinter*>(&out);
}

// XML text cannot carry a NUL character: such a string would be cut short.
bool XmlCanHold(const std::string& text) {
  return text.find('\0') == std::string::npos;
}

// A CDATA section ends at the first "]]>", so such a comment is written as several sections
// split inside it; the reader joins them again.
void PushComment(XMLPrinter& out, const std::string& text) {
  out.OpenElement("comment");
  std::size_t start = 0;
  for (std::size_t end = text.find("]]>"); end != std::string::npos;
       end = text.find("]]>", end + 1)) {
    out.PushText(text.substr(start, end + 2 - start).c_str(), true);
    start = end + 2;
  }
  out.PushText(text.c_str() + start, true);
  out.CloseElement();
}

std::string CrLfToLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

void COffsetHistory::WriteXml(XMLPrinter& out) const {
  PushPoint(out, ChunkPrinterOf(out), "offset", latitude, longitude, altitude);
}

void CMarkerSet::WriteXml(XMLPrinter& out) const {
  out.OpenElement("markerset");
  PushInteger(out, "type", NumberOfDisplayMode(displayMode));
  PushInteger(out, "closed", closed ? 1 : 0);
  CXmlChunkPrinter* const chunked = ChunkPrinterOf(out);
  for (const auto& m : markers) {
    PushPoint(out, chunked, "marker", m.latitude, m.longitude, m.altitude);
  }
  out.CloseElement();
}

void CMarkerTypeList::WriteXml(XMLPrinter& out) const {
  out.OpenElement("markertype");
  for (const auto& set : sets) set->WriteXml(out);
  out.CloseElement();
}

bool CHole::WriteXml(XMLPrinter& out, const char* elementName) const {
  if (!XmlCanHold(name) || !XmlCanHold(comment)) return false;
  out.OpenElement(elementName);
  out.PushAttribute("name", name.c_str());
  PushInteger(out, "targetset", targetSet ? 1 : 0);
  PushComment(out, CrLfToLf(comment));
  for (const auto& list : typeLists) list.WriteXml(out);
  offset.WriteXml(out);
  out.CloseElement();
  return true;
}

bool CCourse::XmlCanHoldTexts() const {
  if (!XmlCanHold(name) || !XmlCanHold(comment)) return false;
  return std::all_of(holes.begin(), holes.end(), [](const auto& hole) {
    return XmlCanHold(hole->name) && XmlCanHold(hole->comment);
  });
}

bool CCourse::WriteXml(XMLPrinter& out) {
  modificationTime = binary::CurrentModificationTime();
  out.PushDeclaration(kDeclaration);
  out.OpenElement("course");
  out.PushAttribute("guid", binary::kSignatureText);
  PushInteger(out, "version", binary::kCurrentVersion);
  PushInteger(out, "lbfd", 1);
  out.PushAttribute("key2", "");
  out.PushAttribute("name", name.c_str());
  PushInteger(out, "modificationtime", modificationTime);
  bool ok = XmlCanHold(name) && XmlCanHold(comment);
  PushComment(out, comment);
  for (const auto& hole : holes) {
    if (!hole->WriteXml(out, "hole")) ok = false;
  }
  offset.WriteXml(out);
  out.CloseElement();
  return ok;
}
