#include "view/link_finder.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The beginnings that make a word a link, with the least that must follow them.
struct SLinkStart {
  std::string_view prefix;
  std::size_t minimumRest;
};
constexpr std::array<SLinkStart, 6> kStarts = {
    {{"http://", 1}, {"https://", 1}, {"ftp://", 1}, {"file://", 1}, {"mailto:", 3}, {"www.", 3}}};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool EndsLink(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '<' || c == '>' || c == '"' ||
         c == '\0';
}

// A link begins a word: it does not continue letters, digits or another address.
bool BeginsWord(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  const auto c = static_cast<unsigned char>(text[at - 1]);
  return !std::isalnum(c) && c != '.' && c != '/' && c != '@' && c != '_' && c != '-' && c < 0x80;
}

// Punctuation after an address belongs to the sentence, and a closing bracket too unless the
// address opened it, as in a wiki page named "Links_(golf)".
std::size_t TrimEnd(std::string_view link) {
  std::size_t end = link.size();
  while (end > 0) {
    const char c = link[end - 1];
    if (c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\'') {
      --end;
    } else if (c == ')' || c == ']') {
      const char open = c == ')' ? '(' : '[';
      const auto body = link.substr(0, end);
      if (std::count(body.begin(), body.end(), open) >= std::count(body.begin(), body.end(), c)) {
        break;
      }
      --end;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

std::vector<SLinkRange> FindLinks(std::string_view text) {
  std::vector<SLinkRange> links;
  std::size_t at = 0;
  while (at < text.size()) {
    const SLinkStart* start = nullptr;
    if (BeginsWord(text, at)) {
      for (const SLinkStart& s : kStarts) {
        if (StartsWithNoCase(text.substr(at), s.prefix)) {
          start = &s;
          break;
        }
      }
    }
    if (!start) {
      ++at;
      continue;
    }
    std::size_t end = at + start->prefix.size();
    while (end < text.size() && !EndsLink(text[end])) ++end;
    const std::size_t length = TrimEnd(text.substr(at, end - at));
    if (length >= start->prefix.size() + start->minimumRest) links.push_back({at, length});
    at = end;
  }
  return links;
}

std::optional<SLinkRange> LinkAt(std::string_view text, std::size_t position) {
  for (const SLinkRange& link : FindLinks(text)) {
    if (position >= link.start && position < link.start + link.length) return link;
  }
  return std::nullopt;
}
