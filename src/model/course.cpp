/*
 * Clears and resets a course, looks its holes up by index and tracks whether it was modified. That
 * state lies in the course's own flag, in its holes and in the offset record, so both the deep
 * question and the clearing go through all three. The name and comment setters mark the course
 * only when the text differs.
 */
#include "model/course.h"

#include <algorithm>

void CCourse::ClearModified() {
  CModifiedFlag::ClearModified();
  for (auto& h : holes) h->ClearModified();
  offset.ClearModified();
}

bool CCourse::IsModifiedDeep() const {
  if (IsModified()) return true;
  if (std::any_of(holes.begin(), holes.end(), [](const auto& h) { return h->IsModifiedDeep(); })) {
    return true;
  }
  return offset.IsModified();
}

void CCourse::ResetToDefault() {
  Clear();
  holes.reserve(kDefaultHoleCount);
  for (int i = 0; i < kDefaultHoleCount; ++i) holes.push_back(std::make_unique<CHole>());
  ClearModified();
}

void CCourse::Clear() {
  filePath.clear();
  fileTitle.clear();
  fileExtension.clear();
  fileName.clear();
  name.clear();
  version = 0;
  currentHole = 0;
  holes.clear();
  comment.clear();
  offset.ZeroOffset();
  ClearModified();
}

// Null only when there are no holes; otherwise the index is clamped. With 18 holes, 20 gives the
// hole at 17 and -3 the one at 0.
CHole* CCourse::GetHole(int index) const {
  if (holes.empty()) return nullptr;
  const int clamped = std::clamp(index, 0, GetHoleCount() - 1);
  return holes[static_cast<std::size_t>(clamped)].get();
}

int CCourse::ClampCurrentHole() {
  const int clamped = holes.empty() ? 0 : std::clamp(currentHole, 0, GetHoleCount() - 1);
  // Written only when it moves: drawing looks the hole up, and pictures drawn in bands on
  // several threads must only read the course.
  if (clamped != currentHole) currentHole = clamped;
  return currentHole;
}

CHole* CCourse::GetCurrentHole() {
  if (holes.empty()) return nullptr;
  return holes[static_cast<std::size_t>(ClampCurrentHole())].get();
}

bool CCourse::SetName(const std::string& text) {
  if (text == name) return false;
  name = text;
  SetModified();
  return true;
}

bool CCourse::SetComment(const std::string& text) {
  if (text == comment) return false;
  comment = text;
  SetModified();
  return true;
}

// Leaves the modified flag alone. The extension comes without its dot: "links" and "xml" make
// "links.xml". An empty path leaves the file name empty whatever the title.
void CCourse::SetFileInfo(const std::string& path, const std::string& title,
                          const std::string& extension) {
  filePath = path;
  fileTitle = title;
  fileExtension = extension;
  if (path.empty()) {
    fileName.clear();
  } else if (!extension.empty()) {
    fileName = title + "." + extension;
  } else {
    fileName = title;
  }
}
