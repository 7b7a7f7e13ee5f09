#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

// Where a control's widget draws its one line of text, in the widget's own
// coordinates, as its style lays it out: beside the indicator of a check
// box or radio button, within the frame of a button or a field, within a
// label's margins.
inline QRect TextArea(QWidget& widget)
{
    QStyle& style = *widget.style();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QCheckBox*>(button))
            return style.subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        if (qobject_cast<QRadioButton*>(button))
            return style.subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        if (qobject_cast<QPushButton*>(button))
            return style.subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QLineEdit*>(&widget)) {
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
        return widget.rect().adjusted(frame, frame, -frame, -frame);
    }
    return widget.contentsRect();
}
