#pragma once

#include <string>

#include "formats/xml_pull_parser.h"

// Every token the parser hands out from where it stands, in a short form:
// S:name[attr=value ...]@depth, E:name@depth, T:text or C:cdata, then END or
// ERR:<fault words>@offset.
inline std::string TraceRest(CXmlPullParser& parser) {
  std::string out;
  for (;;) {
    switch (parser.Next()) {
      case XmlToken::StartElement:
        out += "S:" + std::string(parser.Name());
        if (!parser.Attributes().empty()) {
          out += '[';
          for (const SXmlAttribute& a : parser.Attributes()) {
            if (out.back() != '[') out += ' ';
            out += std::string(a.name) + '=' + std::string(a.value);
          }
          out += ']';
        }
        out += '@' + std::to_string(parser.Depth()) + ' ';
        break;
      case XmlToken::EndElement:
        out += "E:" + std::string(parser.Name()) + '@' + std::to_string(parser.Depth()) + ' ';
        break;
      case XmlToken::Text:
        out += (parser.IsCdata() ? "C:" : "T:") + std::string(parser.Text()) + ' ';
        break;
      case XmlToken::End:
        return out + "END";
      case XmlToken::Error:
        return out + "ERR:" + CXmlPullParser::FaultWords(parser.Fault()) + '@' +
               std::to_string(parser.FaultOffset());
    }
  }
}

// Every token of the whole text.
inline std::string Trace(const std::string& text) {
  CXmlPullParser parser(text.data(), text.size());
  return TraceRest(parser);
}
