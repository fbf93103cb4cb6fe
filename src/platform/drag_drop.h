#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a drop did, as the target answers it and the source learns it.
enum class DropEffect { None, Copy, Move };

// Starts drags from a window, to any drop target of this or another running program.
class CDragSource {
 public:
  virtual ~CDragSource() = default;

  // Offers the block under the format for copy or move and runs the drag to its end; drops
  // into this program arrive while it runs. The effect the target chose, None without a drop.
  virtual DropEffect DoDragDrop(const std::string& format, std::vector<std::uint8_t> block) = 0;
};
