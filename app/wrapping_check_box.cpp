/*
 * Paints a check box in two parts: the style draws only the indicator, and the caption is drawn
 * separately to its right with word wrapping. The whole widget area toggles the box.
 */
#include "wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

QRect TWrappingCheckBox::CaptionRect(const QStyleOptionButton& option) const {
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // The caption area starts one pixel past the indicator's right edge, plus the style's label
    // spacing.
    return rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0);
}

void TWrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so the style does not also draw the caption on a single line.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    painter.drawItemText(CaptionRect(option), flags, palette(), isEnabled(), text(),
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = CaptionRect(option);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Any point inside the widget counts as a hit, including the wrapped caption lines.
bool TWrappingCheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}
