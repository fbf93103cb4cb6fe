#include "layers/course_imagery.h"

#include "layers/course_imagery_memory.h"
#include "layers/imagery_layer_stack.h"

CCourseImagery::CCourseImagery(CImageryLayerStack& stack, CCourseImageryMemory& memory)
    : stack(stack), memory(memory) {
  stack.Listen([this](ImageryChange change) {
    if (change == ImageryChange::Layers) this->memory.Remember(path, this->stack.Remembered());
  });
}

void CCourseImagery::CourseReplaced(const std::string& file) {
  path = file;
  stack.Replace(file.empty() ? std::vector<SLayerSettings>()
                             : memory.Recall(file).value_or(std::vector<SLayerSettings>()));
}

void CCourseImagery::CourseNamed(const std::string& file) {
  // A damaged file opened keeps its name for the imagery, though the course has no file yet.
  if (file.empty() || file == path) return;
  path = file;
  memory.Remember(path, stack.Remembered());
}
