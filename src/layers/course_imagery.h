#pragma once

#include <string>

class CCourseImageryMemory;
class CImageryLayerStack;

// The imagery of the open course: a course that comes in brings the layers its file had last
// (a new course, or a file never seen, none), and every change of the layers is remembered for
// the course's file, also once a new course is saved under a name.
class CCourseImagery {
 public:
  CCourseImagery(CImageryLayerStack& stack, CCourseImageryMemory& memory);

  // Another course replaced the last: the path of its file, empty without one.
  void CourseReplaced(const std::string& path);
  // The course now has this file (after Save or Save As); its layers are kept for it.
  void CourseNamed(const std::string& path);
  // The file whose layers these are; empty for a course without one.
  const std::string& Path() const { return path; }

 private:
  CImageryLayerStack& stack;
  CCourseImageryMemory& memory;
  std::string path;
};
