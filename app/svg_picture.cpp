/*
 * Renders the SVG once onto white into a cached image and paints that cache until the widget's
 * size or pixel ratio changes.
 */
#include "svg_picture.h"

#include <QPainter>

TSvgPicture::TSvgPicture(const QString& path, QWidget* parent) : QWidget(parent), Renderer(path) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TSvgPicture::Render(qreal devicePixelRatio) const {
    // The image is sized in device pixels, and setting its ratio lets the painter draw in logical
    // coordinates.
    QImage image(size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    Renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    return image;
}

void TSvgPicture::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (Cache.isNull() || Cache.devicePixelRatio() != ratio || Cache.size() != size() * ratio)
        Cache = Render(ratio);
    QPainter(this).drawImage(QPointF(0, 0), Cache);
}
