#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/hole.h"
#include "model/offset_history.h"

class CBigEndianReader;
class CBigEndianWriter;
class CByteReader;
class CByteWriter;
class CXmlCourseReader;
namespace tinyxml2 {
class XMLPrinter;
}  // namespace tinyxml2
class CUndoAction;

// A golf course: ordered holes, a name, a comment, a modification time and an offset record.
class CCourse : public CModifiedFlag {
 public:
  CCourse() = default;
  CCourse(const CCourse&) = delete;
  CCourse& operator=(const CCourse&) = delete;

  static constexpr int kDefaultHoleCount = 18;

  std::uint32_t version = 0;
  std::string name;
  std::int32_t modificationTime = 0;
  std::string comment;
  std::vector<std::unique_ptr<CHole>> holes;
  COffsetHistory offset;
  std::string filePath;
  std::string fileTitle;
  std::string fileExtension;
  std::string fileName;
  std::int32_t currentHole = 0;

  void ClearModified();
  bool IsModifiedDeep() const;

  void ResetToDefault();
  void Clear();
  int GetHoleCount() const { return static_cast<int>(holes.size()); }
  CHole* GetHole(int index) const;
  int ClampCurrentHole();
  CHole* GetCurrentHole();
  bool SetName(const std::string& text);
  bool SetComment(const std::string& text);
  void SetFileInfo(const std::string& path, const std::string& title, const std::string& extension);
  COffsetHistory& GetOffset() { return offset; }
  const COffsetHistory& GetOffset() const { return offset; }

  // The binary course record. Writing stamps modificationTime with the current time; with a
  // hole list, only those holes are written, in its order.
  bool ReadBinary(CByteReader& in);
  bool WriteBinary(CByteWriter& out);
  bool WriteBinary(CByteWriter& out, const std::vector<const CHole*>& holeList);

  // The XML course file. WriteXml prints the whole file as it goes, the declaration first; it is
  // false when a name or comment holds a character XML cannot carry, whose holes it leaves out.
  // ReadXml takes every top-level course element as the reader comes to it; an unnamed course
  // takes the default name (the file title), and a failed read leaves the 18 empty holes of
  // ResetToDefault.
  bool ReadXml(CXmlCourseReader& in, const std::string& defaultName);
  bool WriteXml(tinyxml2::XMLPrinter& out);
  // Whether every name and comment can be written as XML.
  bool XmlCanHoldTexts() const;

  // The big-endian course file. An unnamed course takes the default name (the file title).
  bool ReadBigEndian(CBigEndianReader& in, const std::string& defaultName);
  bool WriteBigEndian(CBigEndianWriter& out);

  // --- Hole-list operations with undo ---
  // As the hole's edits: one step, marked modified, the undo action handed out through
  // `action`; a refusal changes nothing and hands out nothing.

  // Clamps the index into the holes; true when the current hole changed. Marks nothing.
  bool SelectHole(int index, std::unique_ptr<CUndoAction>* action);
  // Inserts a copy of the template's content (identities kept; empty comment, zero offset).
  bool InsertHole(const CHole& templateHole, int index, std::unique_ptr<CUndoAction>* action);
  // The removed hole lives on in the action, ready to be put back.
  bool RemoveHole(int index, std::unique_ptr<CUndoAction>* action);
  bool RemoveHoleObject(const CHole* hole, std::unique_ptr<CUndoAction>* action);
  // Puts the hole object itself back (at the end for an index past it).
  void ReinsertHole(std::unique_ptr<CHole> hole, int index);
  std::unique_ptr<CHole> DetachHole(const CHole* hole);
  void RemoveCourseOffsetHistory(std::unique_ptr<CUndoAction>* action);
  void RestoreCourseOffsetHistory(const COffsetHistory& saved);
};
