#pragma once

// Base of every model object: one "changed since last load or save" flag. It has no virtual
// functions: a course holds millions of markers by value, and a table pointer would add a
// quarter to each. Containers declare their own ClearModified, which clears what they hold;
// nothing clears a flag through a pointer to this base.
class CModifiedFlag {
 public:
  CModifiedFlag() = default;
  CModifiedFlag(const CModifiedFlag&) = default;
  CModifiedFlag& operator=(const CModifiedFlag&) = default;

  void ClearModified() { modified = false; }
  bool IsModified() const { return modified; }
  void SetModified() { modified = true; }

 protected:
  // Not deleted through the base.
  ~CModifiedFlag() = default;

  // Copies another object's own flag (used by copies that carry the modified state).
  void CopyModifiedState(const CModifiedFlag& source) { modified = source.modified; }

 private:
  bool modified = false;
};
