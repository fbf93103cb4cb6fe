#pragma once

#include <cstdint>

// Base of every model object: one "changed since last load or save" flag.
class CModifiedFlag {
 public:
  CModifiedFlag() = default;
  CModifiedFlag(const CModifiedFlag&) = default;
  CModifiedFlag& operator=(const CModifiedFlag&) = default;
  virtual ~CModifiedFlag() = default;

  virtual void ClearModified() { modified = 0; }
  bool IsModified() const { return modified != 0; }
  void SetModified() { modified = 1; }

 protected:
  // Copies another object's own flag (used by copies that carry the modified state).
  void CopyModifiedState(const CModifiedFlag& source) { modified = source.modified; }

 private:
  std::int32_t modified = 0;
};
