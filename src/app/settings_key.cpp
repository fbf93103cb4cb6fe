/*
 * Builds a settings path and reads or writes single values under it through the backend. The
 * constructor and SetBase start the path at SOFTWARE, AppendSubKey extends it, and the readers and
 * writers use it as it stands at the time of the call, so sections must be appended first. An
 * empty path means no key: reads and writes then return without calling the backend.
 */
#include "app/settings_key.h"

#include "platform/settings_backend.h"

CSettingsKey::CSettingsKey(CSettingsBackend& backend, std::string_view maker,
                           std::string_view product, std::string_view extra)
    : backend(&backend) {
  if (!maker.empty()) SetBase(maker, product, extra);
}

void CSettingsKey::SetBase(std::string_view maker, std::string_view product,
                           std::string_view extra) {
  path = "SOFTWARE\\";
  path += maker;
  if (!product.empty()) {
    AppendSubKey(product);
    if (!extra.empty()) AppendSubKey(extra);
  }
  // Appending nothing still strips a trailing "\", which matters when no product was given:
  // "SOFTWARE\Brackenfold\" becomes "SOFTWARE\Brackenfold".
  AppendSubKey("");
}

const std::string& CSettingsKey::AppendSubKey(std::string_view name) {
  if (path.empty()) {
    path = name;
  } else {
    if (path.back() != '\\') path += '\\';
    path += name;
  }
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::uint32_t CSettingsKey::ReadDword(const std::string& name, std::uint32_t defaultValue) const {
  if (path.empty()) return defaultValue;
  const auto value = backend->ReadValue(path, name);
  if (!value) return defaultValue;
  // A value of another type, such as a text under this name, counts as missing.
  const auto* number = std::get_if<std::uint32_t>(&*value);
  return number ? *number : defaultValue;
}

bool CSettingsKey::WriteDword(const std::string& name, std::uint32_t value) const {
  if (path.empty()) return false;
  return backend->WriteValue(path, name, value);
}

std::string CSettingsKey::ReadString(const std::string& name,
                                     const std::string& defaultValue) const {
  if (path.empty()) return defaultValue;
  const auto value = backend->ReadValue(path, name);
  if (!value) return defaultValue;
  const auto* text = std::get_if<std::string>(&*value);
  if (!text) return defaultValue;
  // Without a zero byte find gives npos, and substr then keeps the whole text.
  return text->substr(0, text->find('\0'));
}

bool CSettingsKey::WriteString(const std::string& name, const std::string& text) const {
  if (path.empty()) return false;
  // Like any stored text, it ends at its first zero byte.
  return backend->WriteValue(path, name, text.substr(0, text.find('\0')));
}

CSettingsKey ApplicationSettingsKey(CSettingsBackend& backend) {
  return CSettingsKey(backend, CSettingsKey::kMaker, CSettingsKey::kProduct);
}
