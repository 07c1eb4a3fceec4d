#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "look.h"
#include "main_window.h"
#include "pictures.h"
#include "platform_choice.h"

namespace {

QtMessageHandler DefaultHandler = nullptr;

struct TStartupMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

// What the toolkit says while the application object starts is held back until the start has
// succeeded or failed, so that a display that cannot be opened is told in one line.
std::vector<TStartupMessage> StartupMessages;

bool DisplayConfigured() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

void ReplayStartupMessages() {
    for (const TStartupMessage& message : StartupMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
        DefaultHandler(message.Type, context, message.Text);
    }
    StartupMessages.clear();
}

// The displays that the platform plugins tried and could not open, as the user names them.
QStringList UnreachableDisplays() {
    const QString x11Refusal = QStringLiteral("could not connect to display");
    QStringList displays;
    for (const TStartupMessage& message : StartupMessages) {
        if (message.Text.startsWith(x11Refusal)) {
            displays << QStringLiteral("the display \"%1\"")
                            .arg(message.Text.mid(x11Refusal.size()).trimmed());
        } else if (message.Text.startsWith(QLatin1String("Failed to create wl_display"))) {
            const QString name =
                qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
            displays << QStringLiteral("the Wayland display \"%1\"").arg(name);
        }
    }
    return displays;
}

// A fatal message while the application starts ends the program with exit code 1: in one line
// when only the display could not be opened, otherwise with the toolkit's own account of what
// failed before it.
[[noreturn]] void StartupFailed(const QString& message) {
    const QStringList displays = UnreachableDisplays();
    if (!displays.isEmpty()) {
        std::fprintf(stderr, "resonella: cannot open %s\n",
                     qPrintable(displays.join(QLatin1String(" nor "))));
    } else {
        ReplayStartupMessages();
        std::fprintf(stderr, "resonella: the window system could not be started: %s\n",
                     qPrintable(message));
    }
    std::_Exit(EXIT_FAILURE);
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) StartupFailed(message);
    StartupMessages.push_back({type, QByteArray(context.category), message});
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayConfigured()) {
        std::fputs(
            "resonella: no display found (DISPLAY is not set); "
            "start it from a graphical desktop session.\n",
            stderr);
        return EXIT_FAILURE;
    }
    const QByteArray platform = PreferredPlatform(CurrentSessionFacts(argc, argv));
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);

    DefaultHandler = qInstallMessageHandler(StartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(DefaultHandler);
    ReplayStartupMessages();

    QApplication::setApplicationName(QStringLiteral("Resonella"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.resonella.Resonella"));
    QApplication::setWindowIcon(QIcon(IconPicturePath()));
    ApplyLook(application);

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
