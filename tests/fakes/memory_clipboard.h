#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/drag_drop.h"

// Blocks under their format names, as a drag carries them.
class MemoryTransferData : public CTransferData {
 public:
  std::map<std::string, std::vector<std::uint8_t>> blocks;

  bool HasFormat(const std::string& format) const override { return blocks.contains(format); }
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) const override {
    const auto it = blocks.find(format);
    if (it == blocks.end()) return std::nullopt;
    return it->second;
  }
};

// A clipboard in memory: setting data replaces every format; it can be made to refuse.
class MemoryClipboard : public CClipboard {
 public:
  MemoryTransferData contents;
  bool refuse = false;

  bool HasFormat(const std::string& format) const override { return contents.HasFormat(format); }
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) const override {
    return contents.GetData(format);
  }
  bool SetData(const std::string& format, std::vector<std::uint8_t> block) override {
    if (refuse) return false;
    contents.blocks.clear();
    contents.blocks[format] = std::move(block);
    return true;
  }
};

// Records every drag offered and plays the user's part through a script: the script sees the
// offered data (to drop it somewhere, this very pane included) and answers the effect.
class ScriptedDragSource : public CDragSource {
 public:
  std::vector<MemoryTransferData> offered;
  std::function<DropEffect(const MemoryTransferData&)> script;

  DropEffect DoDragDrop(const std::string& format, std::vector<std::uint8_t> block) override {
    MemoryTransferData data;
    data.blocks[format] = std::move(block);
    offered.push_back(data);
    return script ? script(data) : DropEffect::None;
  }
};
