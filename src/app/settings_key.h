#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CSettingsBackend;

// One key of the per-user settings, such as SOFTWARE\Brackenfold\Pinvale\Preferences. A
// short-lived value: build it, append a section, read or write, drop it. Appending changes the
// key itself, so a second section needs a fresh key or SetBase.
class CSettingsKey {
 public:
  // The application's own key: maker Brackenfold, product Pinvale.
  static constexpr std::string_view kMaker = "Brackenfold";
  static constexpr std::string_view kProduct = "Pinvale";

  // Without a maker the path stays empty: reads give their defaults and writes fail.
  explicit CSettingsKey(CSettingsBackend& backend, std::string_view maker = {},
                        std::string_view product = {}, std::string_view extra = {});

  // Resets the path to SOFTWARE\maker[\product[\extra]].
  void SetBase(std::string_view maker, std::string_view product = {}, std::string_view extra = {});
  // Joins a section to the path with one "\" and strips trailing "\" from the result.
  const std::string& AppendSubKey(std::string_view name);
  const std::string& GetPath() const { return path; }

  std::uint32_t ReadDword(const std::string& name, std::uint32_t defaultValue) const;
  bool WriteDword(const std::string& name, std::uint32_t value) const;
  // A stored text ends at its first zero byte.
  std::string ReadString(const std::string& name, const std::string& defaultValue) const;
  bool WriteString(const std::string& name, const std::string& text) const;

 private:
  CSettingsBackend* backend;
  std::string path;
};

// The key every user of the settings starts from: SOFTWARE\Brackenfold\Pinvale.
CSettingsKey ApplicationSettingsKey(CSettingsBackend& backend);
