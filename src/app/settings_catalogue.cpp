/*
 * Converts flags to stored numbers and back; a stored 2 reads as false even where the default is
 * true.
 */
#include "app/settings_catalogue.h"

#include "app/settings_key.h"

namespace settings {

bool ReadFlag(const CSettingsKey& key, const Flag& flag) {
  return key.ReadDword(flag.name, flag.defaultValue ? 1 : 0) == 1;
}

bool WriteFlag(const CSettingsKey& key, const Flag& flag, bool value) {
  return key.WriteDword(flag.name, value ? 1 : 0);
}

}  // namespace settings
