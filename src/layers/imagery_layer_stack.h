#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imagery/imagery_layer.h"
#include "layers/layer_settings.h"
#include "view/imagery_underlay.h"
#include "view/plan_underlay.h"

class CBackgroundWork;

// What changed in the stack, as its listeners hear it on the user-interface thread.
enum class ImageryChange {
  // The pictures are to be drawn again: pieces came in, a status changed, an opacity is being
  // slid.
  Picture,
  // A layer came, opened, failed, went, moved, or is shown otherwise: kept for the course.
  Layers,
};

enum class LayerState { Opening, Open, Unreadable };

// Who added a layer: the user, who hears at once when it cannot be read and has nothing added,
// or a course's memory, whose layer stays in the list as unreadable so that it is not forgotten.
enum class LayerOrigin { User, Remembered };

// An opacity being slid changes the picture only; once it settles it is kept.
enum class OpacityEdit { Sliding, Settled };

// One layer of the stack.
struct SStackedLayer {
  SLayerSettings settings;
  LayerState state = LayerState::Opening;
  LayerOrigin origin = LayerOrigin::User;
  // Why an unreadable layer cannot be read.
  std::string reason;
  std::unique_ptr<CImageryLayer> layer;
  std::uint64_t id = 0;
};

// The imagery layers of the open course, the top one first, drawn under the plans. Layers are
// opened on another thread, since opening a service may wait for the network, and come into
// the list at once as opening. Pieces arriving on the layers' reading threads reach the
// listeners as one Picture change per turn of the user-interface thread.
class CImageryLayerStack : public CPlanUnderlay {
 public:
  using Listener = std::function<void(ImageryChange)>;
  // How opening a layer the user added ended: open, or not with the reason why.
  struct SOpenOutcome {
    bool opened = false;
    std::string reason;
  };
  using OpenHandler = std::function<void(const SImagerySource&, const SOpenOutcome&)>;

  CImageryLayerStack(CBackgroundWork& work, SImageryOptions options);
  ~CImageryLayerStack() override;
  CImageryLayerStack(const CImageryLayerStack&) = delete;
  CImageryLayerStack& operator=(const CImageryLayerStack&) = delete;

  void Listen(Listener listener);

  // Puts the layer on top, opening, and opens it on another thread; `opened` hears how it
  // ended for a layer the user added.
  void Add(const SLayerSettings& settings, LayerOrigin origin, OpenHandler opened = {});
  // Another course's layers, the top one first, in place of these.
  void Replace(const std::vector<SLayerSettings>& layers);
  // The layer that comes from that file or template, if one does.
  std::optional<std::size_t> IndexOf(const std::string& location) const;

  const std::vector<SStackedLayer>& Layers() const { return layers; }
  void Remove(std::size_t index);
  // Moves a layer to another place of the list, the others closing up.
  void Move(std::size_t from, std::size_t to);
  void SetVisible(std::size_t index, bool visible);
  void SetOpacity(std::size_t index, int percent, OpacityEdit edit);

  // What a course keeps: every layer but those the user added that have not opened yet.
  std::vector<SLayerSettings> Remembered() const;
  // The shown name of a layer, and its status as the panel lists it (empty while all is well).
  std::string NameOf(std::size_t index) const;
  std::string StatusOf(std::size_t index) const;
  // The credit the layer's owner asks for.
  std::string AttributionOf(std::size_t index) const;
  // The one status-bar line: a layer opening, else the first shown layer with something wrong.
  std::string StatusLine() const;

  // The open, shown layers, the bottom one first, as the underlays draw them.
  std::vector<CImageryUnderlay::SShownLayer> Shown() const;
  // For paper and files: every shown layer's whole picture, waited for until the deadline.
  std::unique_ptr<CPlanUnderlay> UnderlayUntil(
      std::chrono::steady_clock::time_point deadline) const;

  // CPlanUnderlay: the shown layers as they stand, never waiting.
  void DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                 const SRect& client) const override;
  // Where an empty hole is framed when no hole has a reference: over the top shown layer.
  std::optional<SGroundArea> GroundToFrame() const override;

 private:
  void Insert(const SLayerSettings& settings, LayerOrigin origin, OpenHandler opened);
  void Opened(std::uint64_t id, std::unique_ptr<CImageryLayer> layer, const std::string& reason,
              const OpenHandler& handler);
  // Called on a reading thread.
  void PiecesArrived();
  void Notify(ImageryChange change);

  CBackgroundWork& work;
  const SImageryOptions options;
  std::vector<Listener> listeners;
  std::uint64_t nextId = 1;
  // Work handed back to the user-interface thread checks that the stack is still there.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::atomic<bool> picturePosted{false};
  // Declared last: the layers' reading threads, which call back, end first.
  std::vector<SStackedLayer> layers;
};
