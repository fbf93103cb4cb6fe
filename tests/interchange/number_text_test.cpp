#include "interchange/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, FixedDecimalsRoundHalfAwayFromZero) {
  struct SCase {
    double value;
    int decimals;
    const char* text;
  };
  const SCase cases[] = {
      {51.5, 9, "51.500000000"},
      {-35.4, 9, "-35.400000000"},
      // Rounding carries into the whole degrees.
      {0.9999999996, 9, "1.000000000"},
      {-179.9999999999, 9, "-180.000000000"},
      // What rounds to zero has no sign.
      {-0.0000000004, 9, "0.000000000"},
      {-0.0, 3, "0.000"},
      {-0.0000000006, 9, "-0.000000001"},
      {12.3456, 3, "12.346"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      // Past the fast path's range the library formats.
      {1e12, 3, "1000000000000.000"},
      {-2.5e15, 1, "-2500000000000000.0"},
  };
  for (const SCase& c : cases) {
    std::string out = "x";
    AppendFixed(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("x") + c.text) << c.value;
  }
}

TEST(NumberText, TextThatIsNoUtf8IsReadAsWindows1252) {
  EXPECT_EQ(TextAsUtf8("Caf\u00e9 \u20ac"), "Caf\u00e9 \u20ac");
  EXPECT_EQ(TextAsUtf8("Caf\xe9"), "Caf\u00e9");
  EXPECT_EQ(TextAsUtf8("\x80 \x93hi\x94"), "\u20ac \u201chi\u201d");
  // A byte the code page leaves undefined, and an overlong form that only looks like UTF-8.
  EXPECT_EQ(TextAsUtf8("\x81"), "\ufffd");
  EXPECT_EQ(TextAsUtf8("\xc0\xaf"), "\u00c0\u00af");
  // A sequence cut short at the end.
  EXPECT_EQ(TextAsUtf8("ok\xe2\x82"), "ok\u00e2\u201a");
}
