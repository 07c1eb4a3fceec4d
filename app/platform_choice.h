#pragma once

#include <QByteArray>
#include <QVersionNumber>

// What start-up knows about the desktop session before the toolkit picks its platform.
struct TSessionFacts {
    QByteArray RequestedPlatform;   // QT_QPA_PLATFORM as set by the user or the session
    bool PlatformArgument = false;  // -platform on the command line
    QByteArray SessionType;         // XDG_SESSION_TYPE
    QByteArray X11Display;          // DISPLAY
    QVersionNumber ToolkitVersion;  // the Qt the program runs with, not the one it was built with
};

// The first toolkit version whose Wayland shared-memory backing store copies only the damaged
// region into a fresh buffer; before it, every paint copies the whole window.
inline const QVersionNumber DamageOnlyWaylandCopy(6, 8, 0);

// The platform list to request, or an empty array to leave the toolkit's own choice.
//
// In a Wayland session with Xwayland at hand, an older toolkit is sent to Xwayland: its Wayland
// path copies the whole window for every frame, so a run there slows down with the screen size,
// while Xwayland's cost follows the changed pixels. Wayland stays the fallback. An explicit
// choice of the user always wins.
QByteArray PreferredPlatform(const TSessionFacts& facts);

// The facts of this process: its environment, its arguments and its toolkit version.
TSessionFacts CurrentSessionFacts(int argc, char* argv[]);
