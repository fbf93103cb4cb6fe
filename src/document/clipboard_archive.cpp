/*
 * Moves one record between the editor and a clipboard, drag or drop through a single byte block.
 * The constructor used decides what works: the pointers it leaves null make the other operations
 * fail quietly. Writing runs from BeginWriting to PutOnClipboard or StartDrag, reading through
 * BeginReading alone, and starting either ends the other because they share the block.
 */
#include "document/clipboard_archive.h"

#include <utility>

namespace {
// Blocks grow in pages; most hole records fit in the first.
constexpr std::size_t kBlockStep = 4096;
}  // namespace

CClipboardArchive::CClipboardArchive(CClipboard& clipboard, std::string format)
    : clipboard(&clipboard), source(&clipboard), format(std::move(format)) {}

CClipboardArchive::CClipboardArchive(CDragSource& dragSource, std::string format)
    : dragSource(&dragSource), format(std::move(format)) {}

CClipboardArchive::CClipboardArchive(const CTransferData& dropData, std::string format)
    : source(&dropData), format(std::move(format)) {}

CByteWriter& CClipboardArchive::BeginWriting() {
  reader.reset();
  block.clear();
  block.reserve(kBlockStep);
  writer.emplace(block);
  return *writer;
}

std::optional<std::vector<std::uint8_t>> CClipboardArchive::TakeWrittenBlock() {
  // Each block can be taken once: a second PutOnClipboard or StartDrag without a new BeginWriting
  // finds no writer and fails.
  if (!writer) return std::nullopt;
  const bool ok = writer->Ok();
  writer.reset();
  if (!ok) return std::nullopt;
  return std::exchange(block, {});
}

bool CClipboardArchive::PutOnClipboard() {
  if (!clipboard) return false;
  auto written = TakeWrittenBlock();
  return written && clipboard->SetData(format, std::move(*written));
}

DropEffect CClipboardArchive::StartDrag() {
  if (!dragSource) return DropEffect::None;
  auto written = TakeWrittenBlock();
  if (!written) return DropEffect::None;
  return dragSource->DoDragDrop(format, std::move(*written));
}

bool CClipboardArchive::IsAvailable() const {
  return source && source->HasFormat(format);
}

CByteReader* CClipboardArchive::BeginReading() {
  writer.reset();
  reader.reset();
  if (!IsAvailable()) return nullptr;
  auto data = source->GetData(format);
  if (!data) return nullptr;
  // The reader works on the member block, so the block is filled first, and the returned pointer
  // holds only until the next Begin call.
  block = std::move(*data);
  reader.emplace(block);
  return &*reader;
}
