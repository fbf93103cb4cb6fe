#include "import/xml_import_file.h"

#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "model/control_characters.h"

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

SLoadResult ReadBoundedFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {false, "cannot open " + path};
  const std::streamoff size = in.tellg();
  if (size < 0) return {false, "cannot tell the size of " + path};
  if (static_cast<std::uint64_t>(size) > limit) {
    return {false, "the file is larger than " + std::to_string(limit) + " bytes"};
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (in.gcount() != size) {
    bytes.clear();
    return {false, "cannot read " + path};
  }
  return {true, {}};
}

SLoadResult ParseImportXml(const char* text, std::size_t size,
                           std::unique_ptr<tinyxml2::XMLDocument>& document) {
  document.reset();
  if (static_cast<std::size_t>(std::count(text, text + size, '<')) > kMaxImportMarkup) {
    return {false, "the document holds more than " + std::to_string(kMaxImportMarkup) + " tags"};
  }
  auto parsed = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  // The reader keeps nothing of a document it could not parse.
  if (parsed->Parse(text, size) != tinyxml2::XML_SUCCESS) return {false, parsed->ErrorStr()};
  document = std::move(parsed);
  return {true, {}};
}

std::string ImportItemName(const char* text) {
  std::string name = WithoutControlCharacters(text ? text : "");
  if (name.empty()) return kUnknownImportName;
  if (name.size() > kMaxImportNameBytes) {
    std::size_t cut = kMaxImportNameBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

const char* LookUpText(const XMLElement& element, std::string_view path) {
  const XMLElement* current = &element;
  std::string name;
  while (current) {
    const std::size_t bar = path.find('|');
    name.assign(path.substr(0, bar));
    current = current->FirstChildElement(name.c_str());
    if (bar == std::string_view::npos) break;
    path.remove_prefix(bar + 1);
  }
  if (!current) return nullptr;
  const XMLNode* first = current->FirstChild();
  return first && first->ToText() ? first->Value() : nullptr;
}
