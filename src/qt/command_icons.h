#pragma once

#include <QIcon>

// The toolbar picture of a command: the desktop theme's icon where the theme has one, else a
// small drawing of our own (marker buttons in their marker-type colours).
QIcon CommandIcon(int commandId);

// The editor's own icon: a flag on a green, for the windows, the About box and the desktop.
QIcon ApplicationIcon();
