#include "formats/xml_chunk_printer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

CXmlChunkPrinter::CXmlChunkPrinter(ByteSink sink, std::size_t chunkSize)
    : sink_(std::move(sink)), chunk_(chunkSize) {}

CXmlChunkPrinter::~CXmlChunkPrinter() = default;

bool CXmlChunkPrinter::Finish() {
  Flush();
  return !failed_;
}

void CXmlChunkPrinter::Flush() {
  if (used_ > 0 && !failed_ && !sink_(chunk_.data(), used_)) failed_ = true;
  used_ = 0;
}

void CXmlChunkPrinter::Write(const char* data, std::size_t size) {
  if (size > chunk_.size() - used_) {
    Flush();
    // A piece larger than a chunk (a long comment) goes on as it is.
    if (size > chunk_.size()) {
      if (!failed_ && !sink_(data, size)) failed_ = true;
      return;
    }
  }
  std::memcpy(chunk_.data() + used_, data, size);
  used_ += size;
}

void CXmlChunkPrinter::Putc(char ch) {
  if (used_ == chunk_.size()) Flush();
  chunk_[used_++] = ch;
}

// The printer's indentation: four blanks a level, written at once.
void CXmlChunkPrinter::PrintSpace(int depth) {
  static constexpr char kBlanks[] =
      "                                                                ";
  std::size_t left = depth > 0 ? static_cast<std::size_t>(depth) * 4 : 0;
  while (left > 0) {
    const std::size_t n = std::min(left, sizeof kBlanks - 1);
    Write(kBlanks, n);
    left -= n;
  }
}

void CXmlChunkPrinter::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    Write(text.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
}
