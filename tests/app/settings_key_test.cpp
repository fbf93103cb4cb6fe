/*
 * Checks how a settings key builds its path and passes typed values to a backend, with an
 * in-memory map standing in for real storage. Tests plant or inspect entries in that map directly,
 * under the pair of key path and value name, so both directions can be checked without relying on
 * the key alone. The flag tests at the end add the rule that turns a stored number into true or
 * false.
 */
#include "app/settings_key.h"

#include <gtest/gtest.h>

#include "app/settings_catalogue.h"
#include "memory_settings_backend.h"

namespace {

// Written out in full so that the expected paths do not come from the code under test.
const std::string kApp = "SOFTWARE\\Brackenfold\\Pinvale";

TEST(SettingsKey, BasePaths) {
  MemorySettingsBackend backend;
  struct Case {
    const char* maker;
    const char* product;
    const char* extra;
    std::string path;
  };
  // Trailing separators are stripped from each part before joining, so "Pinvale" followed by two
  // backslashes gives the same path as "Pinvale". Without a maker the path stays empty even though
  // a product is given.
  const Case cases[] = {
      {"Brackenfold", "Pinvale", "", kApp},
      {"Brackenfold", "Pinvale", "Extra", kApp + "\\Extra"},
      {"Brackenfold", "", "Extra", "SOFTWARE\\Brackenfold"},  // extra only with a product
      {"Brackenfold", "Pinvale\\\\", "", kApp},
      {"Brackenfold\\", "Pinvale", "", kApp},
      {"", "Pinvale", "", ""},  // no maker: empty path
  };
  for (const Case& c : cases) {
    CSettingsKey key(backend, c.maker, c.product, c.extra);
    EXPECT_EQ(key.GetPath(), c.path) << c.maker << " " << c.product << " " << c.extra;
  }
  EXPECT_EQ(ApplicationSettingsKey(backend).GetPath(), kApp);
}

TEST(SettingsKey, AppendSubKeyJoinsWithOneSeparatorAndStripsTrailingOnes) {
  MemorySettingsBackend backend;
  CSettingsKey key = ApplicationSettingsKey(backend);
  EXPECT_EQ(key.AppendSubKey("Preferences"), kApp + "\\Preferences");
  // An empty name adds nothing, not even a separator.
  EXPECT_EQ(key.AppendSubKey(""), kApp + "\\Preferences");
  // The literal is "Deep" followed by three backslashes, all of which are dropped.
  EXPECT_EQ(key.AppendSubKey("Deep\\\\\\"), kApp + "\\Preferences\\Deep");

  CSettingsKey twice = ApplicationSettingsKey(backend);
  twice.AppendSubKey("General");
  // Each call goes one level deeper, so a repeated name is kept twice and not merged.
  EXPECT_EQ(twice.AppendSubKey("General"), kApp + "\\General\\General");
  // SetBase throws away the subkeys appended so far; without it the next name would land below
  // General\General.
  twice.SetBase("Brackenfold", "Pinvale");
  EXPECT_EQ(twice.AppendSubKey("Paths"), kApp + "\\Paths");

  CSettingsKey empty(backend);
  EXPECT_EQ(empty.AppendSubKey("Top\\"), "Top") << "an empty path becomes the name";
  CSettingsKey stripped(backend);
  EXPECT_EQ(stripped.AppendSubKey("\\\\"), "");
}

TEST(SettingsKey, EmptyPathReadsDefaultsAndRefusesWrites) {
  MemorySettingsBackend backend;
  // Both values are planted under the empty path, so a key that passed that path on would find
  // them. Getting 7 and "dflt" shows that the key answers by itself.
  backend.values[{"", "Imperial"}] = std::uint32_t{0};
  backend.values[{"", "OpenPath"}] = std::string("/courses");
  const CSettingsKey key(backend);
  EXPECT_EQ(key.ReadDword("Imperial", 7), 7u);
  EXPECT_EQ(key.ReadString("OpenPath", "dflt"), "dflt");
  EXPECT_FALSE(key.WriteDword("Imperial", 1));
  EXPECT_FALSE(key.WriteString("OpenPath", "/x"));
  EXPECT_EQ(backend.values.size(), 2u);
}

TEST(SettingsKey, ValuesKeepTheirTypes) {
  MemorySettingsBackend backend;
  CSettingsKey key = ApplicationSettingsKey(backend);
  key.AppendSubKey("Preferences");
  ASSERT_TRUE(key.WriteDword("SplitterPos", 240));
  // The text has the same digits as the number above, so the mixed reads below would succeed if
  // either type were converted to the other.
  ASSERT_TRUE(key.WriteString("Text", "240"));
  EXPECT_EQ(key.ReadDword("SplitterPos", 100), 240u);
  EXPECT_EQ(key.ReadString("Text", ""), "240");
  // A value of the other type reads as the default.
  EXPECT_EQ(key.ReadDword("Text", 100), 100u);
  EXPECT_EQ(key.ReadString("SplitterPos", "none"), "none");
  EXPECT_EQ(key.ReadDword("Missing", 5), 5u);
  EXPECT_EQ(key.ReadString("Missing", "d"), "d");
  EXPECT_EQ(backend.values.count({kApp + "\\Preferences", "SplitterPos"}), 1u);
}

TEST(SettingsKey, TextsEndAtTheirFirstZero) {
  MemorySettingsBackend backend;
  CSettingsKey key = ApplicationSettingsKey(backend);
  // The length is given because building a string from the bare literal would stop at the zero: 3
  // letters, the zero and 3 more letters make 7.
  backend.values[{kApp, "Stored"}] = std::string("abc\0def", 7);
  EXPECT_EQ(key.ReadString("Stored", ""), "abc");
  ASSERT_TRUE(key.WriteString("Written", std::string("xy\0z", 4)));
  // The text is cut before it reaches the backend, so storage never holds the part after the zero.
  EXPECT_EQ(std::get<std::string>(backend.values[{kApp, "Written"}]), "xy");
}

TEST(SettingsKey, FailedWritesAnswerFalse) {
  MemorySettingsBackend backend;
  // The backend now refuses writes, and the key has to hand that answer to its caller.
  backend.failWrites = true;
  const CSettingsKey key = ApplicationSettingsKey(backend);
  EXPECT_FALSE(key.WriteDword("A", 1));
  EXPECT_FALSE(key.WriteString("B", "b"));
}

TEST(PreferenceFlags, TrueOnlyForExactlyOne) {
  MemorySettingsBackend backend;
  CSettingsKey key = ApplicationSettingsKey(backend);
  key.AppendSubKey(settings::kPreferences);
  const std::string section = kApp + "\\Preferences";
  struct Case {
    std::optional<SettingsValue> stored;
    bool imperial;
    bool withScale;
  };
  // The same stored value is read through two flags with opposite defaults. A result of true and
  // false means the defaults were used, while equal results mean the stored number decided.
  const Case cases[] = {
      {std::nullopt, true, false},  // absent: the defaults
      {std::uint32_t{1}, true, true},   {std::uint32_t{0}, false, false},
      {std::uint32_t{2}, false, false}, {std::uint32_t{0xFFFFFFFF}, false, false},
      {std::string("1"), true, false},  // a text reads as the default
  };
  for (const Case& c : cases) {
    // Without this the absent case would depend on its place in the table.
    backend.values.clear();
    if (c.stored) {
      backend.values[{section, "Imperial"}] = *c.stored;
      backend.values[{section, "ClpWithScale"}] = *c.stored;
    }
    EXPECT_EQ(settings::ReadFlag(key, settings::kImperial), c.imperial);
    EXPECT_EQ(settings::ReadFlag(key, settings::kClpWithScale), c.withScale);
  }

  // Flags are written as the numbers 0 and 1, the only forms that read back as the same flag
  // whatever its default.
  ASSERT_TRUE(settings::WriteFlag(key, settings::kImperial, false));
  EXPECT_EQ(std::get<std::uint32_t>(backend.values[{section, "Imperial"}]), 0u);
  ASSERT_TRUE(settings::WriteFlag(key, settings::kImperial, true));
  EXPECT_EQ(std::get<std::uint32_t>(backend.values[{section, "Imperial"}]), 1u);
}

}  // namespace
