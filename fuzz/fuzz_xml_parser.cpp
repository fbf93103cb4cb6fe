// Runs any text through the XML parser and holds it to its word: every name, value and text lies
// inside the text, end tags pair with their start tags, no tag gives an attribute twice, no
// reference decodes to a zero byte, the text ends only with every element closed, a fault says
// where within the text, and the whole-file count agrees on the verdict.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml_limits.h"
#include "formats/xml_pull_parser.h"

namespace {

const char* begin = nullptr;
const char* end = nullptr;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "parser broke its word: %s\n", what);
  std::abort();
}

void Inside(std::string_view view, const char* what) {
  Check(view.empty() || (view.data() >= begin && view.data() + view.size() <= end), what);
}

// A value or text the parser let through decodes to no zero byte the text did not hold, and no
// longer than it stands.
void DecodesSoundly(std::string_view raw, std::string& decoded) {
  decoded.clear();
  CXmlPullParser::AppendDecoded(decoded, raw);
  Check(decoded.size() <= raw.size(), "a value longer once decoded");
  Check(
      std::count(decoded.begin(), decoded.end(), '\0') == std::count(raw.begin(), raw.end(), '\0'),
      "a reference decoded to a zero byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  begin = reinterpret_cast<const char*>(data);
  end = begin + size;
  CXmlPullParser parser(begin, size);
  std::vector<std::string> open;
  std::string decoded;
  std::set<std::string_view> names;
  for (;;) {
    const XmlToken token = parser.Next();
    if (token == XmlToken::End) {
      Check(open.empty() && parser.Depth() == 0, "ended with elements open");
      break;
    }
    if (token == XmlToken::Error) {
      Check(parser.Fault() != XmlFault::None, "an error without a fault");
      Check(parser.FaultOffset() <= size, "a fault beyond the text");
      Check(parser.Next() == XmlToken::Error, "went on after a fault");
      break;
    }
    switch (token) {
      case XmlToken::StartElement:
        Inside(parser.Name(), "element name");
        Check(!parser.Name().empty(), "element without a name");
        names.clear();
        for (const SXmlAttribute& attribute : parser.Attributes()) {
          Inside(attribute.name, "attribute name");
          Inside(attribute.value, "attribute value");
          DecodesSoundly(attribute.value, decoded);
          Check(names.insert(attribute.name).second, "an attribute given twice");
        }
        open.emplace_back(parser.Name());
        Check(parser.Depth() == open.size(), "depth of a start tag");
        Check(open.size() <= CXmlPullParser::kDeepestNesting, "nested beyond the bound");
        break;
      case XmlToken::EndElement:
        Check(!open.empty() && open.back() == parser.Name(), "end tag of another element");
        open.pop_back();
        Check(parser.Depth() == open.size(), "depth of an end tag");
        break;
      case XmlToken::Text:
        Inside(parser.Text(), "text");
        Check(!open.empty(), "text outside every element");
        if (!parser.IsCdata()) DecodesSoundly(parser.Text(), decoded);
        break;
      default:
        break;
    }
  }
  const SXmlShape shape = MeasureXml(begin, size);
  Check(shape.fault == parser.Fault() && shape.faultOffset == parser.FaultOffset(),
        "the whole-file count reached another verdict");
  return 0;
}
