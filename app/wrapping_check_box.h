#pragma once

#include <QCheckBox>

// A check box whose caption wraps at word boundaries within the box's width.
class TWrappingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QRect CaptionRect(const QStyleOptionButton& option) const;
};
