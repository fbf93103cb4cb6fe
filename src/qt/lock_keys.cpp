#include "qt/lock_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

std::optional<SLockKeys> ReadLockKeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  unsigned int indicators = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) return std::nullopt;
  // The usual indicator order of X servers: Caps Lock, Num Lock, Scroll Lock.
  return SLockKeys{(indicators & 1u) != 0, (indicators & 2u) != 0, (indicators & 4u) != 0};
}
