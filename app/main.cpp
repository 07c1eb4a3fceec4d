#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "look.h"
#include "main_window.h"
#include "pictures.h"

namespace {

QtMessageHandler DefaultHandler = nullptr;

bool DisplayConfigured() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// While the application starts, a display that cannot be opened is reported in one line
// instead of the toolkit's platform diagnostics and abort.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            std::fprintf(stderr, "resonella: cannot open a display: %s\n",
                         qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
        else
            std::fprintf(stderr, "resonella: cannot open the display \"%s\"\n",
                         display.constData());
        std::_Exit(EXIT_FAILURE);
    }
    if (DefaultHandler && !QByteArray(context.category).startsWith("qt.qpa"))
        DefaultHandler(type, context, message);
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
    DefaultHandler = qInstallMessageHandler(StartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(DefaultHandler);

    QApplication::setApplicationName(QStringLiteral("Resonella"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.resonella.Resonella"));
    QApplication::setWindowIcon(QIcon(IconPicturePath()));
    ApplyLook(application);

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
