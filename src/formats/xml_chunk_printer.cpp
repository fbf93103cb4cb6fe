#include "formats/xml_chunk_printer.h"

#include <algorithm>
#include <charconv>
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

namespace {
constexpr std::size_t kIndent = 4;
constexpr std::size_t kLongestInteger = 20;  // "-9223372036854775808"
}  // namespace

void CXmlChunkPrinter::PushEmptyElement(const char* name,
                                        std::initializer_list<SIntegerAttribute> attributes) {
  const std::size_t depth = _stack.Size();
  if (depth == 0) {
    // Outside every element tinyxml2 has its own rules for the first line and the last.
    OpenElement(name);
    for (const auto& attribute : attributes) PushAttribute(attribute.name, attribute.value);
    CloseElement();
    return;
  }
  SealElementIfJustOpened();
  std::size_t longest = 1 + depth * kIndent + 1 + std::strlen(name) + 2;
  for (const auto& attribute : attributes) {
    longest += 1 + std::strlen(attribute.name) + 3 + kLongestInteger;
  }
  if (longest > chunk_.size() - used_) Flush();
  if (longest <= chunk_.size()) {
    used_ += FormatEmptyElement(chunk_.data() + used_, depth, name, attributes);
    return;
  }
  // Chunks smaller than one line: the line goes on through Write.
  std::vector<char> line(longest);
  Write(line.data(), FormatEmptyElement(line.data(), depth, name, attributes));
}

// Writes the line as tinyxml2 lays it out and returns its length; out has room for the longest.
std::size_t CXmlChunkPrinter::FormatEmptyElement(
    char* out, std::size_t depth, const char* name,
    std::initializer_list<SIntegerAttribute> attributes) const {
  char* at = out;
  auto put = [&at](const char* text) {
    const std::size_t size = std::strlen(text);
    std::memcpy(at, text, size);
    at += size;
  };
  *at++ = '\n';
  std::memset(at, ' ', depth * kIndent);
  at += depth * kIndent;
  *at++ = '<';
  put(name);
  for (const auto& attribute : attributes) {
    *at++ = ' ';
    put(attribute.name);
    *at++ = '=';
    *at++ = '"';
    at = std::to_chars(at, at + kLongestInteger, attribute.value).ptr;
    *at++ = '"';
  }
  *at++ = '/';
  *at++ = '>';
  return static_cast<std::size_t>(at - out);
}

// The printer's indentation: four blanks a level, written at once.
void CXmlChunkPrinter::PrintSpace(int depth) {
  static constexpr char kBlanks[] =
      "                                                                ";
  std::size_t left = depth > 0 ? static_cast<std::size_t>(depth) * kIndent : 0;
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
