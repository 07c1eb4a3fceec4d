#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

// What the screen shows of a widget once the repaints already asked for are done: the part of
// the widget that lies inside its window, from the widget's top-left corner. On the offscreen
// platform a window grab copies the window's backing store and paints nothing, so a handler
// that forgets to ask for a repaint leaves the old picture here. (QWidget::grab would paint the
// widget anew and show what it would draw, not what is shown.)
inline QImage ShownImage(const QWidget* widget) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QWidget* window = widget->window();
    const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & window->rect();
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Runs the given number of rounds of the event loop without waiting for new events. A running
// zero-interval timer fires in every round, so a run that should be held would make steps.
inline void ProcessEventRounds(int rounds) {
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}
