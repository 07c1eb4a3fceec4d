#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "look.h"
#include "main_window.h"
#include "pictures.h"

namespace {

bool DisplayConfigured() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayConfigured()) {
        std::fputs("resonella: no display found (DISPLAY is not set); "
                   "start it from a graphical desktop session.\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Resonella"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.resonella.Resonella"));
    QApplication::setWindowIcon(QIcon(IconPicturePath()));
    ApplyLook(application);

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
