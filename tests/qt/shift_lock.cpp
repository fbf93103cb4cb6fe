/*
 * Locks and unlocks Shift in the X server's keyboard state, each over a connection opened for that
 * one change.
 */
#include "shift_lock.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

void LockShift(bool on) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XkbLockModifiers(display, XkbUseCoreKbd, ShiftMask, on ? ShiftMask : 0);
  // Returns only once the server has processed the queued request.
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace

ShiftHeld::ShiftHeld() {
  LockShift(true);
}

ShiftHeld::~ShiftHeld() {
  LockShift(false);
}
