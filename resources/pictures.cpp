/*
 * Loads the two background images from Qt resource paths and returns the resource paths of the
 * information page and icon SVGs. A QImage from a missing resource is null.
 */
#include "pictures.h"

QImage ViewBackgroundPicture() {
    return QImage(QStringLiteral(":/resonella/view_background.png"));
}

QImage PlotBackgroundPicture() {
    return QImage(QStringLiteral(":/resonella/plot_background.png"));
}

QString InfoPagePicturePath() {
    return QStringLiteral(":/resonella/info_page.svg");
}

QString IconPicturePath() {
    return QStringLiteral(":/resonella/resonella.svg");
}
