/*
 * Scans the raw XML text once, before it is parsed, and refuses coordinates written in a form the
 * parser must not meet. Passes jumps from one '<' to the next and hands the position to SkipMarkup
 * or CheckTag, which return where to go on. Both store a reason in problem before they refuse.
 */
#include "interchange/xml_coordinate_check.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Compares only the last three letters, so minlat and maxlon are covered along with lat and lon.
bool IsCoordinateName(std::string_view name) {
  return name.size() >= 3 &&
         (name.substr(name.size() - 3) == "lat" || name.substr(name.size() - 3) == "lon");
}

// After an exponent letter only a minus sign is accepted: "1e-7" passes, "1e7" and "1e+7" do not.
bool IsSafeNumber(std::string_view value) {
  if (value.find('&') != std::string_view::npos) return false;
  const std::size_t e = value.find_first_of("eE");
  return e == std::string_view::npos || (e + 1 < value.size() && value[e + 1] == '-');
}

}  // namespace

bool CXmlCoordinateCheck::Passes() const {
  std::size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    ++i;
    if (i < text.size() && (text[i] == '!' || text[i] == '?' || text[i] == '/')) {
      i = SkipMarkup(i);
    } else {
      i = CheckTag(i);
    }
    // npos means a refusal. Text that ends inside a tag or comment gives text.size() instead, so
    // the next search finds nothing and the loop ends with true.
    if (i == std::string_view::npos) return false;
  }
  return true;
}

// Past a comment, a processing instruction, a CDATA section, a declaration or an end tag. A
// document type with an internal subset is refused: its attribute defaults would give elements
// coordinates that no tag shows.
std::size_t CXmlCoordinateCheck::SkipMarkup(std::size_t i) const {
  const std::string_view rest = text.substr(i);
  std::string_view end = ">";
  if (rest.substr(0, 3) == "!--") {
    end = "-->";
  } else if (rest.substr(0, 1) == "?") {
    end = "?>";
  } else if (rest.substr(0, 8) == "![CDATA[") {
    end = "]]>";
  } else if (rest.substr(0, 8) == "!DOCTYPE") {
    const std::size_t close = rest.find_first_of("[>");
    if (close != std::string_view::npos && rest[close] == '[') {
      problem = "the file declares a document type of its own";
      return std::string_view::npos;
    }
  }
  const std::size_t at = text.find(end, i);
  return at == std::string_view::npos ? text.size() : at + end.size();
}

// Walks the attributes of one start tag; npos when a coordinate is unsafe.
std::size_t CXmlCoordinateCheck::CheckTag(std::size_t i) const {
  while (i < text.size() && text[i] != '>' && !IsBlank(text[i])) ++i;
  while (i < text.size() && text[i] != '>') {
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && text[i] != '>' && !IsBlank(text[i])) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A value without quotes is not checked; the walk resumes at this position and reads it as
    // another name.
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
    const char quote = text[i++];
    const std::size_t valueEnd = text.find(quote, i);
    if (valueEnd == std::string_view::npos) return text.size();
    if (IsCoordinateName(name) && !IsSafeNumber(text.substr(i, valueEnd - i))) {
      problem = "node positions must be plain decimal numbers of degrees";
      return std::string_view::npos;
    }
    // Going on behind the closing quote keeps a '>' inside a value from ending the tag early.
    i = valueEnd + 1;
  }
  return i;
}
