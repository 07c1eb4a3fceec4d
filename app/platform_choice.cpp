#include "platform_choice.h"

#include <QtGlobal>
#include <cstring>

QByteArray PreferredPlatform(const TSessionFacts& facts) {
    // An explicit platform from the environment or the command line means no request at all.
    if (!facts.RequestedPlatform.isEmpty() || facts.PlatformArgument) return {};
    if (facts.ToolkitVersion >= DamageOnlyWaylandCopy) return {};
    // Xwayland needs a Wayland session and a set DISPLAY; without both the toolkit chooses, and
    // Wayland stays listed as the fallback.
    if (facts.SessionType != "wayland" || facts.X11Display.isEmpty()) return {};
    return QByteArrayLiteral("xcb;wayland");
}

TSessionFacts CurrentSessionFacts(int argc, char* argv[]) {
    TSessionFacts facts;
    facts.RequestedPlatform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            facts.PlatformArgument = true;
    }
    facts.SessionType = qgetenv("XDG_SESSION_TYPE");
    facts.X11Display = qgetenv("DISPLAY");
    facts.ToolkitVersion = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return facts;
}
