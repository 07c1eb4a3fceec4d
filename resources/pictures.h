#pragma once

#include <QImage>
#include <QString>

// The pictures compiled into the program.
QImage ViewBackgroundPicture();
QImage PlotBackgroundPicture();
QString InfoPagePicturePath();
QString IconPicturePath();
