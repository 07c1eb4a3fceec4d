#pragma once

#include <QImage>
#include <QSvgRenderer>
#include <QWidget>

// Shows an SVG picture filling the widget, rendered at the screen's pixel density.
class TSvgPicture : public QWidget {
    Q_OBJECT

public:
    explicit TSvgPicture(const QString& path, QWidget* parent = nullptr);

    bool IsValid() const { return Renderer.isValid(); }

    // The picture at the given number of device pixels per logical pixel.
    QImage Render(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QSvgRenderer Renderer;
    QImage Cache;
};
