#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/byte_stream.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"

// The editor's private formats. Each carries records of the binary course file: copied markers
// and a copied hole as one hole record, dragged holes as one course record.
inline constexpr const char* kMarkerClipboardFormat = "{65595E3B-D0D5-4eb1-BA85-41E8A181EFEC}";
inline constexpr const char* kHoleClipboardFormat = "{79042571-C376-441c-BD39-766FC5FEDBA1}";
inline constexpr const char* kHoleDragFormat = "{BF431225-543E-4c1b-9D23-1711B6D35A94}";

// Carries one record under one named format, to and from the clipboard, out through a drag, or
// in from the data of a drop. A block may be longer than the record it holds: readers read the
// record and leave the rest.
class CClipboardArchive {
 public:
  // The clipboard: write and put on it, or read from it.
  CClipboardArchive(CClipboard& clipboard, std::string format);
  // A drag to start: write, then start the drag.
  CClipboardArchive(CDragSource& dragSource, std::string format);
  // The data of a drop in progress: read only.
  CClipboardArchive(const CTransferData& dropData, std::string format);
  CClipboardArchive(const CClipboardArchive&) = delete;
  CClipboardArchive& operator=(const CClipboardArchive&) = delete;

  // An empty block and a writer on it, for the caller to fill with one record.
  CByteWriter& BeginWriting();
  // Places the written block on the clipboard under the format, replacing the clipboard's
  // contents; false for a writer in error, a read-only archive or a clipboard that refused.
  bool PutOnClipboard();
  // Offers the written block to a drag for copy or move and runs it to its end; the effect the
  // target chose.
  DropEffect StartDrag();

  bool IsAvailable() const;
  // A reader over the offered block; nullptr when the format is not offered.
  CByteReader* BeginReading();

 private:
  // The written block, ready to hand over; nothing when there is none or its writer failed.
  std::optional<std::vector<std::uint8_t>> TakeWrittenBlock();

  CClipboard* clipboard = nullptr;
  CDragSource* dragSource = nullptr;
  const CTransferData* source = nullptr;
  std::string format;
  std::vector<std::uint8_t> block;
  std::optional<CByteWriter> writer;
  std::optional<CByteReader> reader;
};
