/*
 * Checks that web, file transfer, mail and file addresses are found in free text, and that a
 * character position can be matched to the link covering it. FindLinks gives ranges of start and
 * length into the text, which the tests cut out and compare as strings; LinkAt gives one such
 * range or nothing.
 */
#include "view/link_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Links(const std::string& text) {
  std::vector<std::string> found;
  for (const SLinkRange& r : FindLinks(text)) found.push_back(text.substr(r.start, r.length));
  return found;
}

TEST(LinkFinder, FindsAddressesAsTheyAreWritten) {
  struct Case {
    std::string text;
    std::vector<std::string> links;
  };
  // Punctuation after an address is left out, and so is a closing bracket that was opened before
  // it: "/tees)," loses both characters, while "_(golf)." loses only the full stop. Schemes match
  // in capitals too, and the result keeps the capitals.
  const std::vector<Case> cases = {
      {"See https://example.org/course?id=7 for the card", {"https://example.org/course?id=7"}},
      {"Survey at http://survey.example.org.", {"http://survey.example.org"}},
      {"(www.example.org/tees), or ftp://files.example.org/a.pvs;",
       {"www.example.org/tees", "ftp://files.example.org/a.pvs"}},
      {"Mail MAILTO:greens@example.org!", {"MAILTO:greens@example.org"}},
      {"Plan: file:///home/mapper/plans/hole3.pdf\nnext line",
       {"file:///home/mapper/plans/hole3.pdf"}},
      // A bracket the address opened belongs to it.
      {"https://en.example.org/wiki/Links_(golf).", {"https://en.example.org/wiki/Links_(golf)"}},
      {"<https://example.org/a>", {"https://example.org/a"}},
      // Not links: a bare scheme, a scheme inside a word, ordinary text.
      {"http:// and mailto: alone", {}},
      {"xhttp://example.org notwww.example.org", {}},
      {"The 3rd green slopes left.", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Links(c.text), c.links) << c.text;
}

TEST(LinkFinder, TellsWhichLinkCoversAPosition) {
  // The link starts at 6, after "Card: ", and is 20 characters long, so it covers 6 to 25.
  // Position 26 is the space behind it, and 999 lies beyond the end of the text.
  const std::string text = "Card: www.example.org/card and more";
  const auto inside = LinkAt(text, 10);
  ASSERT_TRUE(inside);
  EXPECT_EQ(text.substr(inside->start, inside->length), "www.example.org/card");
  EXPECT_TRUE(LinkAt(text, 6));
  EXPECT_FALSE(LinkAt(text, 5));
  EXPECT_FALSE(LinkAt(text, 26));
  EXPECT_FALSE(LinkAt(text, 999));
}

}  // namespace
