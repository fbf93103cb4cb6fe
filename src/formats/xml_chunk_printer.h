#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// Takes the bytes of a file as they are made; false stops the writing (a full disk).
using ByteSink = std::function<bool(const char* data, std::size_t size)>;

// tinyxml2's streaming printer, handing its text on in pieces of a fixed size instead of
// gathering the whole file: a course of millions of markers is written without holding its XML.
class CXmlChunkPrinter : public tinyxml2::XMLPrinter {
 public:
  explicit CXmlChunkPrinter(ByteSink sink, std::size_t chunkSize = 256 * 1024);
  ~CXmlChunkPrinter() override;
  CXmlChunkPrinter(const CXmlChunkPrinter&) = delete;
  CXmlChunkPrinter& operator=(const CXmlChunkPrinter&) = delete;

  struct SIntegerAttribute {
    const char* name;
    std::int64_t value;
  };

  // Prints <name a="1" b="2"/> on a line of its own: the bytes that OpenElement, PushAttribute
  // and CloseElement print, formatted straight into the chunk in one go, since the markers of a
  // large course are millions of such lines. Not for use inside an element that holds text, where
  // tinyxml2 puts no line break before a child.
  void PushEmptyElement(const char* name, std::initializer_list<SIntegerAttribute> attributes);

  // Hands on what is still held; false when the sink refused any piece.
  bool Finish();
  bool Failed() const { return failed_; }

 protected:
  void PrintSpace(int depth) override;
  void Print(const char* format, ...) override;
  void Write(const char* data, std::size_t size) override;
  void Putc(char ch) override;

 private:
  void Flush();
  std::size_t FormatEmptyElement(char* out, std::size_t depth, const char* name,
                                 std::initializer_list<SIntegerAttribute> attributes) const;

  ByteSink sink_;
  std::vector<char> chunk_;
  std::size_t used_ = 0;
  bool failed_ = false;
};
