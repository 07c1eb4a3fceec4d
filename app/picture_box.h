#pragma once

#include <QWidget>

class QImage;

// Shows an image owned elsewhere 1:1 from its top-left corner; on screens with more than one
// device pixel per logical pixel it is enlarged without smoothing. The image is read at paint
// time, so a caller draws into it and then marks the changed area with update(rect).
class TPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit TPictureBox(const QImage* image, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* Picture = nullptr;
};
