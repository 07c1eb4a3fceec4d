#pragma once

#include <QWidget>
#include <memory>

class QImage;

// Shows an image 1:1 from its top-left corner; on screens with more than one device pixel per
// logical pixel it is enlarged without smoothing. The image is read at paint time, so a caller
// draws into it and then marks the changed area with update(rect). The box shares the ownership
// of the image, which therefore lives at least as long as the box.
class TPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit TPictureBox(std::shared_ptr<const QImage> image, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const QImage> Picture;
};
