/*
 * Copies the shared image into the widget pixel for pixel, repainting only the part of the update
 * rectangle that the image covers.
 */
#include "picture_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

TPictureBox::TPictureBox(std::shared_ptr<const QImage> image, QWidget* parent)
    : QWidget(parent), Picture(std::move(image)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect() & Picture->rect();
    painter.drawImage(area, *Picture, area);
}
