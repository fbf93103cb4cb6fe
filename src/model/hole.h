#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/marker.h"
#include "model/marker_type_list.h"
#include "model/offset_history.h"

class CBigEndianReader;
class CBigEndianWriter;
class CByteReader;
class CByteWriter;
namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// One hole: its name, comment, ten type lists of marker sets and its offset record.
class CHole : public CModifiedFlag {
 public:
  CHole();
  // Copies the content with identities kept (the comment and offset are not content).
  explicit CHole(const CHole& source);
  CHole& operator=(const CHole&) = delete;

  // Returned for a missing reference or target; never changed, copied or stored.
  CMarker fallbackMarker;
  std::string name;
  std::string comment;
  bool targetSet = false;
  std::array<CMarkerTypeList, kMarkerTypeCount> typeLists;
  COffsetHistory offset;

  void ClearModified() override;
  bool IsModifiedDeep() const;

  void Clear();
  void CopyContentFrom(const CHole& source, bool keepIdentity);

  const std::string& GetName() const { return name; }
  const std::string& GetComment() const { return comment; }
  bool SetName(const std::string& text);
  bool SetComment(const std::string& text);

  CMarkerTypeList* GetTypeList(int type);
  const CMarkerTypeList* GetTypeList(int type) const;
  CMarkerSet* GetSet(int type, int index) const;
  CMarker* GetMarker(int type, PositionCode position) const;
  CMarker* FindMarker(std::int32_t markerId) const;
  CMarkerSet* FindSetOf(const CMarker* marker) const;
  CMarkerSet* FindSetOf(std::int32_t markerId) const;
  CMarkerTypeList* FindTypeListOf(const CMarker* marker);
  int FindTypeOf(const CMarker* marker, int& position) const;
  int FindTypeOf(std::int32_t markerId, int& position) const;
  bool HasReference() const { return typeLists[Ref].MarkerCount() > 0; }
  bool HasTarget() const { return typeLists[Tgt].MarkerCount() > 0; }
  const CMarker& GetReferenceMarker() const;
  const CMarker& GetTargetMarker() const;
  COffsetHistory& GetOffset() { return offset; }
  const COffsetHistory& GetOffset() const { return offset; }

  // The binary hole record; the version selects the layout being read.
  bool ReadBinary(CByteReader& in, std::uint32_t version);
  bool WriteBinary(CByteWriter& out) const;

  // One hole element of the XML course file. Floating values are read as 64-bit patterns when
  // bitPatternFloats is set, else as decimal numbers. Writing gives an element owned by the
  // document, or none when the name or comment holds a character XML cannot carry.
  void ReadXml(const tinyxml2::XMLElement& element, bool bitPatternFloats);
  tinyxml2::XMLElement* WriteXml(tinyxml2::XMLDocument& doc, const char* elementName) const;

  // The hole record of the big-endian course file (one layout for every version).
  bool ReadBigEndian(CBigEndianReader& in);
  bool WriteBigEndian(CBigEndianWriter& out) const;
};
