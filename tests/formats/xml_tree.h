#pragma once

#include <tinyxml2.h>

#include <string>

// The shape of an XML tree in one line: element names with their attribute names in order in
// (), children in {}, "#cdata" and "#text" for text nodes. Values are left out.
inline std::string DescribeXmlTree(const tinyxml2::XMLNode& node) {
  std::string out;
  for (const tinyxml2::XMLNode* child = node.FirstChild(); child; child = child->NextSibling()) {
    if (const auto* text = child->ToText()) {
      out += text->CData() ? "#cdata" : "#text";
    } else if (const auto* element = child->ToElement()) {
      out += element->Name();
      out += "(";
      for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
        out += a->Name();
        if (a->Next()) out += ",";
      }
      out += "){" + DescribeXmlTree(*element) + "}";
    } else if (child->ToDeclaration()) {
      out += "?xml";
    } else {
      out += "#other";
    }
    if (child->NextSibling()) out += " ";
  }
  return out;
}
