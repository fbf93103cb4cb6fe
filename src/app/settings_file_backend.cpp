/*
 * Maps key paths and value names onto a two-level JSON object, section first and value second.
 * Nothing is cached: a read parses the whole file, and a write parses it, changes one value and
 * writes everything back, which keeps the other sections. Reads that find nothing usable return no
 * value, and failed writes return false.
 */
#include "app/settings_file_backend.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/settings_key.h"
#include "formats/file_io.h"

namespace {

using Json = nlohmann::json;

// The whole file, or nothing when it is missing or is no settings file.
std::optional<Json> LoadSettings(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (file.empty() || !ReadFileBytes(file, bytes)) return std::nullopt;
  // Parsing is told not to throw; broken text yields a discarded value, which is no object and so
  // fails the next check.
  Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!root.is_object()) return std::nullopt;
  return root;
}

std::optional<SettingsValue> ToSettingsValue(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // The settings hold 32-bit numbers: 4294967295 still fits, 4294967296 counts as no value
    // rather than being cut to 0. Negative and fractional numbers never get this far.
    if (number <= 0xFFFFFFFFu) return static_cast<std::uint32_t>(number);
    return std::nullopt;
  }
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace

CSettingsFileBackend::CSettingsFileBackend(std::filesystem::path file, std::string rootKey)
    : file(std::move(file)), rootKey(std::move(rootKey)) {}

CSettingsFileBackend CSettingsFileBackend::ForCurrentUser() {
  std::string root = "SOFTWARE\\";
  root += CSettingsKey::kMaker;
  root += '\\';
  root += CSettingsKey::kProduct;
  return CSettingsFileBackend(
      SettingsFileLocation(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), root);
}

std::optional<std::string> CSettingsFileBackend::SectionOf(const std::string& keyPath) const {
  if (keyPath == rootKey) return std::string();
  // The separator must follow the root directly: with the root "SOFTWARE\A", the key
  // "SOFTWARE\A\Paths" gives "Paths", but "SOFTWARE\AB" lies outside. The size test also turns
  // away a root followed by a bare backslash.
  if (keyPath.size() > rootKey.size() + 1 && keyPath.starts_with(rootKey) &&
      keyPath[rootKey.size()] == '\\') {
    return keyPath.substr(rootKey.size() + 1);
  }
  return std::nullopt;
}

std::optional<SettingsValue> CSettingsFileBackend::ReadValue(const std::string& keyPath,
                                                             const std::string& name) {
  const auto section = SectionOf(keyPath);
  if (!section) return std::nullopt;
  const auto root = LoadSettings(file);
  if (!root) return std::nullopt;
  const auto keyIt = root->find(*section);
  if (keyIt == root->end() || !keyIt->is_object()) return std::nullopt;
  const auto valueIt = keyIt->find(name);
  if (valueIt == keyIt->end()) return std::nullopt;
  return ToSettingsValue(*valueIt);
}

bool CSettingsFileBackend::WriteValue(const std::string& keyPath, const std::string& name,
                                      const SettingsValue& value) {
  const auto section = SectionOf(keyPath);
  if (!section || file.empty()) return false;
  // A damaged file has nothing readable left in it: start a fresh one.
  Json root = LoadSettings(file).value_or(Json::object());
  Json& key = root[*section];
  // A section just created by the lookup is null, and one holding a plain number or text cannot
  // take named values; either becomes an empty object.
  if (!key.is_object()) key = Json::object();
  std::visit([&](const auto& v) { key[name] = v; }, value);

  // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on them.
  const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (file.has_parent_path()) {
    std::error_code ec;
    // Folders that already exist are no error, so this also serves every later write.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
  }
  return WriteFileSafely(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::filesystem::path SettingsFileLocation(const char* xdgConfigHome, const char* home) {
  std::filesystem::path base;
  // A relative or empty value is passed over and the home folder decides.
  if (xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute()) {
    base = xdgConfigHome;
  } else if (home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    // With this empty path the backend finds no values and refuses writes, since both check for it
    // before touching the disk.
    return {};
  }
  return base / CSettingsKey::kMaker / CSettingsKey::kProduct / "settings.json";
}
