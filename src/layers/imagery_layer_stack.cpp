/*
 * Keeps the imagery layers of the open course, the top one at index 0, and opens each on a
 * background thread. Insert puts an entry in the list at once and starts the opening; Opened later
 * finds the entry by its id, since indexes may have shifted, and fills it in, marks it unreadable
 * or removes it. Listeners hear Layers when the list or its kept settings may have changed, and
 * Picture when only a redraw is due. Drawing goes through Shown, which picks the open and visible
 * layers from the bottom up.
 */
#include "layers/imagery_layer_stack.h"

#include <algorithm>

#include "imagery/piece_source.h"
#include "platform/background_work.h"

namespace {

// "Heathmoor: no answer from the server" without the layer's own name before it.
std::string WithoutName(const std::string& status, const std::string& name) {
  const std::string prefix = name + ": ";
  return status.starts_with(prefix) ? status.substr(prefix.size()) : status;
}

}  // namespace

CImageryLayerStack::CImageryLayerStack(CBackgroundWork& work, SImageryOptions options)
    : work(work), options(std::move(options)) {}

CImageryLayerStack::~CImageryLayerStack() {
  // Callbacks still waiting hold only a weak reference to this token; once it is gone they return
  // without touching the stack.
  alive.reset();
  // The reading threads end before anything they call back reaches goes.
  layers.clear();
}

void CImageryLayerStack::Listen(Listener listener) {
  listeners.push_back(std::move(listener));
}

void CImageryLayerStack::Notify(ImageryChange change) {
  // A listener may add one of its own while being told.
  const std::vector<Listener> told = listeners;
  // A listener added during this round is first told of the next change.
  for (const Listener& listener : told) listener(change);
}

void CImageryLayerStack::Add(const SLayerSettings& settings, LayerOrigin origin,
                             OpenHandler opened) {
  Insert(settings, origin, std::move(opened));
  // Tells of the layer while it is still opening; Opened tells again. Remembered leaves a user's
  // layer out until it is open, so this first notice does not store it.
  Notify(ImageryChange::Layers);
}

void CImageryLayerStack::Replace(const std::vector<SLayerSettings>& replacement) {
  // Openings still under way for the old layers end harmlessly, because Opened no longer finds
  // their ids.
  layers.clear();
  // Each goes on top of the one before: the bottom one first.
  for (auto it = replacement.rbegin(); it != replacement.rend(); ++it) {
    Insert(*it, LayerOrigin::Remembered, {});
  }
  // One notice after the last insert. A notice for each would let a listener that stores the
  // layers record a half-filled list for the course.
  Notify(ImageryChange::Layers);
}

void CImageryLayerStack::Insert(const SLayerSettings& settings, LayerOrigin origin,
                                OpenHandler opened) {
  // Each entry takes a fresh number from the counter, so a late result cannot land on a newer
  // layer.
  const std::uint64_t id = nextId++;
  SStackedLayer entry;
  entry.settings = settings;
  entry.origin = origin;
  entry.id = id;
  layers.insert(layers.begin(), std::move(entry));

  // Carries the result from the opening thread to the completion step, which both hold it by
  // shared pointer.
  struct SOpening {
    std::unique_ptr<CImageryLayer> layer;
    std::string reason;
  };
  auto opening = std::make_shared<SOpening>();
  // The source and the options are copied into the first function, so the opening thread never
  // reads the list, which may change meanwhile. The second function checks that the stack still
  // exists before using it.
  work.Run(
      [opening, source = settings.source, options = options] {
        opening->layer = CImageryLayer::Open(source, options, opening->reason);
      },
      [this, stillHere = std::weak_ptr<bool>(alive), opening, id, handler = std::move(opened)] {
        if (stillHere.expired()) return;
        Opened(id, std::move(opening->layer), opening->reason, handler);
      });
}

void CImageryLayerStack::Opened(std::uint64_t id, std::unique_ptr<CImageryLayer> layer,
                                const std::string& reason, const OpenHandler& handler) {
  const auto at = std::find_if(layers.begin(), layers.end(),
                               [id](const SStackedLayer& l) { return l.id == id; });
  // Removed, or another course came, while it opened.
  if (at == layers.end()) return;
  // Copied now, as a failed layer's entry is erased below while the handler still needs its
  // source.
  const SImagerySource source = at->settings.source;
  const bool opened = layer != nullptr;
  if (opened) {
    layer->SetOnChange([this] { PiecesArrived(); });
    at->layer = std::move(layer);
    at->state = LayerState::Open;
  } else if (at->origin == LayerOrigin::Remembered) {
    // A remembered layer stays listed with its reason, so a file or server that is away for a
    // while does not cost the course its layer.
    at->state = LayerState::Unreadable;
    at->reason = reason;
  } else {
    layers.erase(at);
  }
  Notify(ImageryChange::Layers);
  // Called after the listeners, when the list already shows the outcome.
  if (handler) handler(source, {.opened = opened, .reason = opened ? std::string() : reason});
}

void CImageryLayerStack::PiecesArrived() {
  // One turn of the user-interface thread for a burst from all the layers.
  if (picturePosted.exchange(true)) return;
  // The exchange above returns the old value, so the first arrival gets false and posts this turn,
  // and later ones return until the flag is cleared.
  work.Post([this, stillHere = std::weak_ptr<bool>(alive)] {
    if (stillHere.expired()) return;
    // Cleared before the notice, so a piece that arrives while the listeners work posts another
    // turn and is not missed.
    picturePosted = false;
    Notify(ImageryChange::Picture);
  });
}

// Finds layers in every state, also opening and unreadable ones.
std::optional<std::size_t> CImageryLayerStack::IndexOf(const std::string& location) const {
  const auto at = std::find_if(layers.begin(), layers.end(), [&](const SStackedLayer& l) {
    return l.settings.source.location == location;
  });
  if (at == layers.end()) return std::nullopt;
  return static_cast<std::size_t>(at - layers.begin());
}

void CImageryLayerStack::Remove(std::size_t index) {
  if (index >= layers.size()) return;
  layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(index));
  Notify(ImageryChange::Layers);
}

void CImageryLayerStack::Move(std::size_t from, std::size_t to) {
  if (from >= layers.size() || to >= layers.size() || from == to) return;
  SStackedLayer moved = std::move(layers[from]);
  layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(from));
  // The target is the index after the move. With A, B, C, moving 0 to 2 leaves B, C and inserts at
  // the end: B, C, A. Moving 2 to 0 gives C, A, B.
  layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  Notify(ImageryChange::Layers);
}

void CImageryLayerStack::SetVisible(std::size_t index, bool visible) {
  // Setting the same value again tells nobody, which spares a redraw and a store.
  if (index >= layers.size() || layers[index].settings.visible == visible) return;
  layers[index].settings.visible = visible;
  Notify(ImageryChange::Layers);
}

void CImageryLayerStack::SetOpacity(std::size_t index, int percent, OpacityEdit edit) {
  if (index >= layers.size()) return;
  percent = std::clamp(percent, 0, 100);
  int& opacity = layers[index].settings.opacityPercent;
  const bool changed = opacity != percent;
  opacity = percent;
  // A slide that ends where it started changed nothing to keep, but settles all the same.
  if (edit == OpacityEdit::Settled) {
    // Only a settled edit counts as a change of the layers. The steps of a slide ask for a redraw
    // alone, so the memory file is not rewritten for each.
    Notify(ImageryChange::Layers);
  } else if (changed) {
    Notify(ImageryChange::Picture);
  }
}

std::vector<SLayerSettings> CImageryLayerStack::Remembered() const {
  std::vector<SLayerSettings> kept;
  for (const SStackedLayer& l : layers) {
    // A remembered layer is kept even when unreadable; a user's layer only once open, as it may
    // still fail and vanish. The order is top first, as Replace expects it.
    if (l.origin == LayerOrigin::Remembered || l.state == LayerState::Open) {
      kept.push_back(l.settings);
    }
  }
  return kept;
}

std::string CImageryLayerStack::NameOf(std::size_t index) const {
  if (index >= layers.size()) return {};
  const SStackedLayer& l = layers[index];
  // A name given by the user or the memory wins, then the one the open layer reports, then
  // LayerName's choice.
  if (l.settings.source.name.empty() && l.layer && !l.layer->Description().name.empty()) {
    return l.layer->Description().name;
  }
  return LayerName(l.settings.source);
}

std::string CImageryLayerStack::StatusOf(std::size_t index) const {
  if (index >= layers.size()) return {};
  const SStackedLayer& l = layers[index];
  switch (l.state) {
    case LayerState::Opening:
      return "opening...";
    case LayerState::Unreadable:
      return "cannot be read: " + l.reason;
    case LayerState::Open:
      // The layer's own name is cut off because StatusLine puts a name before the status itself.
      return WithoutName(l.layer->Status(), l.layer->Description().name);
  }
  return {};
}

std::string CImageryLayerStack::AttributionOf(std::size_t index) const {
  if (index >= layers.size()) return {};
  const SStackedLayer& l = layers[index];
  // An open layer's answer is taken even when it is empty.
  if (l.layer) return l.layer->Description().attribution;
  return l.settings.source.attribution;
}

std::string CImageryLayerStack::StatusLine() const {
  // A layer being opened comes first, even a hidden one; after that the topmost visible layer with
  // something to say is reported.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].state == LayerState::Opening) return "Opening imagery \"" + NameOf(i) + "\"...";
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i].settings.visible) continue;
    const std::string status = StatusOf(i);
    if (!status.empty()) return "Imagery \"" + NameOf(i) + "\": " + status;
  }
  return {};
}

std::vector<CImageryUnderlay::SShownLayer> CImageryLayerStack::Shown() const {
  std::vector<CImageryUnderlay::SShownLayer> shown;
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    // Layers that are opening or unreadable have no layer object yet, and one at zero opacity
    // would add nothing.
    if (!it->layer || !it->settings.visible || it->settings.opacityPercent <= 0) continue;
    // The pointer is borrowed from the list and must not be used after that layer is removed or
    // replaced. An opacity of 50 percent is passed on as 0.5.
    shown.push_back({it->layer.get(), it->settings.opacityPercent / 100.0});
  }
  return shown;
}

std::unique_ptr<CPlanUnderlay> CImageryLayerStack::UnderlayUntil(
    std::chrono::steady_clock::time_point deadline) const {
  // The underlay holds those borrowed pointers, so it has to be finished with before the list
  // loses a layer.
  return std::make_unique<CImageryUnderlay>(Shown(), deadline);
}

std::optional<SGroundArea> CImageryLayerStack::GroundToFrame() const {
  std::vector<CImageryUnderlay::SShownLayer> shown = Shown();
  // The underlay asks from the bottom up; the user looks at the top layer.
  std::reverse(shown.begin(), shown.end());
  return CImageryUnderlay(std::move(shown)).GroundToFrame();
}

void CImageryLayerStack::DrawUnder(CDrawSurface& surface, const CHoleTransform& transform,
                                   const SRect& client) const {
  const std::vector<CImageryUnderlay::SShownLayer> shown = Shown();
  if (shown.empty()) return;
  CImageryUnderlay(shown).DrawUnder(surface, transform, client);
}
