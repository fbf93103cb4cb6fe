/*
 * Turns a recovery record into indented JSON text and reads such text back. Both directions use
 * the same key constants, so changing one makes records already written unreadable. Parsing is all
 * or nothing: a missing or mistyped member ends it with a reason and no record, while members
 * under other names are ignored.
 */
#include "document/recovery_record.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* kOrigin = "file";
constexpr const char* kCourseName = "courseName";
constexpr const char* kModificationTime = "modificationTime";
constexpr const char* kWrittenAt = "written";
constexpr const char* kCopy = "copy";
constexpr const char* kProcess = "process";

}  // namespace

std::string RecoveryRecordText(const SRecoveryRecord& record) {
  Json json = Json::object();
  // A course never saved has no file: null says so where an empty text could be a fault.
  json[kOrigin] = record.originPath.empty() ? Json(nullptr) : Json(record.originPath);
  json[kCourseName] = record.courseName;
  json[kModificationTime] = record.modificationTime;
  json[kWrittenAt] = record.writtenAt;
  json[kCopy] = record.copyName;
  json[kProcess] = record.processId;
  // Names that are no valid UTF-8 keep their bytes as escapes rather than failing the record.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<SRecoveryRecord> ParseRecoveryRecord(const std::string& text, std::string* reason) {
  // The refusals all go through here, so a caller that passed no reason pointer is served too; on
  // success the reason is left untouched.
  const auto fail = [reason](const std::string& why) -> std::optional<SRecoveryRecord> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  // With exceptions off, malformed text gives a discarded value, which is no object, so the next
  // check catches bad syntax as well as a bare array or number.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return fail("the record is no JSON object");
  SRecoveryRecord record;
  const auto origin = json.find(kOrigin);
  if (origin == json.end() || !(origin->is_null() || origin->is_string())) {
    return fail("the record names no course file");
  }
  // Null leaves originPath empty, meaning never saved. An empty string is refused, because the
  // writer gives null for that case.
  if (origin->is_string()) {
    record.originPath = origin->get<std::string>();
    if (record.originPath.empty()) return fail("the record names no course file");
  }
  const auto textOf = [&json](const char* name) -> std::optional<std::string> {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto numberOf = [&json](const char* name) -> std::optional<std::int64_t> {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
  };
  const auto name = textOf(kCourseName);
  const auto copy = textOf(kCopy);
  const auto time = numberOf(kModificationTime);
  const auto written = numberOf(kWrittenAt);
  const auto process = numberOf(kProcess);
  if (!name || !copy || !time || !written || !process) return fail("the record is incomplete");
  // The value was read as 64 bits so that its range can be tested before narrowing: 2147483648 is
  // refused here instead of becoming -2147483648.
  if (*time < std::numeric_limits<std::int32_t>::min() ||
      *time > std::numeric_limits<std::int32_t>::max()) {
    return fail("the record is incomplete");
  }
  record.courseName = *name;
  record.copyName = *copy;
  record.modificationTime = static_cast<std::int32_t>(*time);
  record.writtenAt = *written;
  record.processId = *process;
  return record;
}
