#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A link inside a text: its first byte and its length in bytes.
struct SLinkRange {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const SLinkRange&, const SLinkRange&) = default;
};

// The links a comment shows: web addresses (http, https, ftp, or starting with "www."),
// "mailto:" addresses and "file://" paths, each running to the next blank or line end, without
// the punctuation that closes a sentence around it.
std::vector<SLinkRange> FindLinks(std::string_view text);
// The link that covers the byte at position, if any.
std::optional<SLinkRange> LinkAt(std::string_view text, std::size_t position);
