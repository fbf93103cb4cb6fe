#include "formats/xml_holes_ahead.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "formats/xml_course_reader.h"
#include "model/hole.h"
#include "model/marker_type_list.h"

namespace {

// Below this a part is read faster than a thread is started for it.
constexpr std::size_t kLeastPartBytes = std::size_t{4} << 20;
constexpr std::size_t kMostParts = 8;

constexpr std::string_view kHoleTag = "<hole";

// The first hole start tag at or after `from`, as the text stands: it may yet turn out to lie
// inside a comment or a text. Null when there is none.
const char* FindHoleTag(std::string_view text, std::size_t from) {
  while (from < text.size()) {
    const std::size_t at = text.find(kHoleTag, from);
    if (at == std::string_view::npos) return nullptr;
    const std::size_t after = at + kHoleTag.size();
    if (after == text.size()) return nullptr;
    const char c = text[after];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>') {
      return text.data() + at;
    }
    from = after;
  }
  return nullptr;
}

// Reads the holes from `run.start` on, as the reader would inside a course element, up to the
// first tag that is no hole's or starts at or past `limit`.
void ReadRun(const char* text, std::size_t size, const char* limit, std::size_t budget,
             bool bitPatternFloats, SXmlHoleRun& run, const std::atomic<bool>& stop) {
  try {
    CXmlPullParser parser(text, size, static_cast<std::size_t>(run.start - text), {"course"});
    CXmlCourseReader in(parser, 0, budget);
    in.bitPatternFloats = bitPatternFloats;
    in.identitiesLater = true;
    while (in.NextChild(1)) {
      if (!in.IsNamed("hole") || parser.TagBegin() >= limit) break;
      if (stop.load(std::memory_order_relaxed)) return;
      if (run.holes.empty() && parser.TagBegin() != run.start) return;
      in.AddHole();
      run.holes.push_back(std::make_unique<CHole>(0));
      run.holes.back()->ReadXml(in);
    }
    if (parser.Fault() != XmlFault::None || run.holes.empty()) return;
    run.spent = in.Spent();
    run.resume = parser.TagBegin();
    run.read = true;
  } catch (...) {
    // Outgrown or out of memory: the reader reads these holes itself and meets it there.
    run.read = false;
  }
}

}  // namespace

void NumberAsRead(CHole& hole) {
  hole.automaticTargetId = CMarker::NewIdentity();
  hole.typeLists.ForEachExisting([](CMarkerTypeList& list) {
    for (const auto& set : list.sets) {
      for (CMarker& marker : set->markers) marker.markerId = CMarker::NewIdentity();
    }
  });
}

CXmlHolesAhead::CXmlHolesAhead(const char* text, std::size_t size, std::size_t budget,
                               bool bitPatternFloats, std::size_t parts)
    : bitPatternFloats_(bitPatternFloats) {
  const std::string_view all(text, size);
  std::vector<const char*> starts;
  for (std::size_t part = 1; part < parts; ++part) {
    std::size_t from = size / parts * part;
    if (!starts.empty()) from = std::max(from, static_cast<std::size_t>(starts.back() - text) + 1);
    const char* start = FindHoleTag(all, from);
    if (!start) break;
    starts.push_back(start);
  }
  runs_.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    auto slot = std::make_unique<SSlot>();
    slot->run.start = starts[i];
    const char* limit = i + 1 < starts.size() ? starts[i + 1] : text + size;
    // Each run may take the share of the budget that the rest of the text from its start has.
    const auto share = static_cast<std::size_t>(static_cast<long double>(budget) *
                                                static_cast<long double>(text + size - starts[i]) /
                                                static_cast<long double>(size));
    SSlot* s = slot.get();
    try {
      s->thread = std::thread([text, size, limit, share, bitPatternFloats, s] {
        ReadRun(text, size, limit, share, bitPatternFloats, s->run, s->stop);
      });
    } catch (const std::system_error&) {
      // No thread to be had: the rest is read in turn.
      break;
    }
    runs_.push_back(std::move(slot));
  }
}

CXmlHolesAhead::~CXmlHolesAhead() {
  Stop();
}

SXmlHoleRun* CXmlHolesAhead::Take(const char* tag, bool bitPatternFloats) {
  for (const auto& slot : runs_) {
    if (slot->run.start < tag) {
      slot->stop.store(true, std::memory_order_relaxed);
      continue;
    }
    if (slot->run.start > tag) break;
    if (slot->thread.joinable()) slot->thread.join();
    if (!slot->run.read || bitPatternFloats != bitPatternFloats_) return nullptr;
    // Taken once: the holes move to the course.
    slot->run.read = false;
    return &slot->run;
  }
  return nullptr;
}

void CXmlHolesAhead::Stop() {
  for (const auto& slot : runs_) slot->stop.store(true, std::memory_order_relaxed);
  for (const auto& slot : runs_) {
    if (slot->thread.joinable()) slot->thread.join();
  }
}

std::size_t XmlReadAheadParts(std::size_t size) {
  const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(size / kLeastPartBytes, 1, std::min(processors, kMostParts));
}
