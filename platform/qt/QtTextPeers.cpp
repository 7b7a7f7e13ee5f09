#include "platform/qt/QtControlPeers.h"

#include "platform/controls/ButtonControl.h"
#include "platform/controls/EditField.h"
#include "platform/controls/StaticText.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtGuard.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

// Designed colours hold while the control is enabled. The disabled group
// keeps the colours that the desktop's style gives every disabled control,
// so a disabled label or field greys out like the buttons beside it.
void SetEnabledColor(QPalette& palette, QPalette::ColorRole role, Color color)
{
    const QColor shown(color.Red(), color.Green(), color.Blue());
    palette.setColor(QPalette::Active, role, shown);
    palette.setColor(QPalette::Inactive, role, shown);
}

// Characters (code points) before a position counted in UTF-16 units, as
// Qt counts them; the framework counts characters.
std::int32_t CharactersBefore(const QString& text, int position)
{
    return static_cast<std::int32_t>(QStringView(text).left(position).toUcs4().size());
}

// The position in UTF-16 units, as Qt counts, of a character that the
// framework counts; the end for one beyond it.
int PositionOfCharacter(const QString& text, std::int32_t character)
{
    int position = 0;
    for (std::int32_t counted = 0; counted < character && position < text.size(); ++counted)
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

// A label whose wrapped lines stand 1.2 times its text size apart, the
// spacing that the windows were designed with. Nimbus Sans reports a line
// spacing a third larger than its size, taken from its outlines' bounding
// box, which would push the last lines of designed texts out of their
// boxes. One-line text is drawn as QLabel draws it.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        if (!wordWrap())
            return QLabel::heightForWidth(width);
        const QMargins margins = contentsMargins();
        return qCeil(LayOut(width - margins.left() - margins.right(), nullptr, {})) + margins.top()
               + margins.bottom();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!wordWrap()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        const QRect area = contentsRect();
        LayOut(area.width(), &painter, area.topLeft());
    }

private:
    static constexpr qreal LineHeight = 1.2;

    // Lays out the lines at that width, and draws them when given a
    // painter; the height from the top of the first line to the lowest ink
    // of its letters.
    qreal LayOut(int width, QPainter* painter, QPointF origin) const
    {
        const QFontMetricsF metrics(font());
        const qreal step = LineHeight * QFontInfo(font()).pixelSize();
        QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        qreal top = 0;
        qreal bottom = 0;
        for (const QString& paragraph : text().split('\n')) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, top));
                const QString letters = paragraph.mid(line.textStart(), line.textLength());
                if (!letters.trimmed().isEmpty())
                    bottom = std::max(bottom, top + line.ascent() + metrics.tightBoundingRect(letters).bottom());
                top += step;
            }
            layout.endLayout();
            if (painter)
                layout.draw(painter, origin);
        }
        return bottom;
    }
};

// A label. Carriage returns break the lines of a Multiline label, which
// also wraps its lines at its width; a one-line label shows them as blanks.
// Text stands at the top of the box, but a one-line label beside a check
// box or radio button shares that control's caption line (CaptionBeside),
// which Qt centres in the control's box.
class StaticTextPeer : public QtControlPeer {
public:
    StaticTextPeer(StaticText& control, QWidget& content)
        : QtControlPeer(control, *NewChild<WrappingLabel>(&content)), m_text(control),
          m_label(static_cast<QLabel&>(*m_widget))
    {
        m_label.setTextFormat(Qt::PlainText);
        // A label takes no clicks, so that a control lying under it, such as
        // a field in a gap of the label's text, gets them.
        m_label.setAttribute(Qt::WA_TransparentForMouseEvents);
        MirrorAll();
    }

private:
    void Mirror(ControlChange change) override
    {
        if (change == ControlChange::Caption)
            MirrorText();
        else if (change == ControlChange::Style)
            MirrorStyle();
        else if (change == ControlChange::Bounds)
            PlaceLine();
    }

    void MirrorText()
    {
        QString text = QString::fromStdString(m_text.Text());
        text.replace('\r', m_text.Multiline() ? '\n' : ' ');
        m_label.setText(text);
    }

    void MirrorStyle()
    {
        static constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        const std::int32_t align = m_text.TextAlign();
        m_horizontal = align >= 0 && align <= 2 ? Horizontal[align] : Qt::AlignLeft;
        m_label.setWordWrap(m_text.Multiline());
        PlaceLine();
        QPalette palette = m_label.palette();
        SetEnabledColor(palette, QPalette::WindowText, m_text.TextColor());
        m_label.setPalette(palette);
        MirrorText();
    }

    void PlaceLine()
    {
        const ButtonControl* beside = m_text.CaptionBeside();
        if (!beside) {
            m_label.setContentsMargins(0, 0, 0, 0);
            m_label.setAlignment(m_horizontal | Qt::AlignTop);
            return;
        }
        // Uneven margins move the middle of the label's text area onto the
        // middle of the control's box; the shift is twice their distance.
        const int shift = (2 * beside->Top() + beside->Height()) - (2 * m_text.Top() + m_text.Height());
        m_label.setContentsMargins(0, std::max(0, shift), 0, std::max(0, -shift));
        m_label.setAlignment(m_horizontal | Qt::AlignVCenter);
    }

    StaticText& m_text;
    QLabel& m_label;
    Qt::Alignment m_horizontal = Qt::AlignLeft;
};

// A line edit that shows the mark of the keyboard focus only when asked.
class FieldWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    bool focusRing = true;

protected:
    void initStyleOption(QStyleOptionFrame* option) const override
    {
        QLineEdit::initStyleOption(option);
        if (!focusRing)
            option->state &= ~QStyle::State_HasFocus;
    }
};

// A one-line text field. The user's typing, pasting and cutting come as
// `textEdited` (never emitted for text set from code) and become UserEdit;
// moving the insertion point or the selection becomes UserSelect, which
// raises nothing when the field's selection is already the control's.
class EditFieldPeer : public QtControlPeer {
public:
    EditFieldPeer(EditField& control, QWidget& content)
        : QtControlPeer(control, *NewChild<FieldWidget>(&content)), m_field(control),
          m_edit(static_cast<FieldWidget&>(*m_widget))
    {
        m_edit.installEventFilter(this);
        QObject::connect(&m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            const auto [start, length] = Selection();
            UserAction([&] { m_field.UserEdit(text.toStdString(), start, length); });
        });
        QObject::connect(&m_edit, &QLineEdit::selectionChanged, this, [this] { SelectionMoved(); });
        QObject::connect(&m_edit, &QLineEdit::cursorPositionChanged, this, [this] { SelectionMoved(); });
        MirrorAll();
    }

private:
    void Mirror(ControlChange change) override
    {
        // The widget takes the control's text with its selection: the end,
        // for text set from code, or where the user's edit left it when the
        // control made the edit one line.
        if (change == ControlChange::Caption)
            MirrorText();
        else if (change == ControlChange::Style)
            MirrorStyle();
    }

    void MirrorText()
    {
        const QString text = QString::fromStdString(m_field.Text());
        m_edit.setText(text);
        const int start = PositionOfCharacter(text, m_field.SelStart());
        const int end = PositionOfCharacter(text, m_field.SelStart() + m_field.SelLength());
        if (end > start)
            m_edit.setSelection(start, end - start);
        else
            m_edit.setCursorPosition(start);
    }

    void MirrorStyle()
    {
        static constexpr Qt::Alignment Horizontal[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        const std::int32_t align = m_field.Alignment();
        m_edit.setAlignment((align >= 0 && align <= 3 ? Horizontal[align] : Qt::AlignLeft) | Qt::AlignVCenter);
        m_edit.setFrame(m_field.Border());
        m_edit.setReadOnly(m_field.ReadOnly());
        m_edit.setEchoMode(m_field.Password() ? QLineEdit::Password : QLineEdit::Normal);
        m_edit.setMaxLength(m_field.LimitText() > 0 ? m_field.LimitText() : DefaultMaxLength);
        m_edit.focusRing = m_field.UseFocusRing();
        m_edit.update();
        QPalette palette = m_edit.palette();
        SetEnabledColor(palette, QPalette::Text, m_field.TextColor());
        SetEnabledColor(palette, QPalette::Base, m_field.BackColor());
        m_edit.setPalette(palette);
    }

    // A field that accepts tabs takes the Tab key as typing; Qt would move
    // the focus on to the next control.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_edit || event->type() != QEvent::KeyPress || !m_field.AcceptTabs() || m_field.ReadOnly())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        const QString before = m_edit.text();
        m_edit.insert(QStringLiteral("\t"));
        if (m_edit.text() != before) {
            const auto [start, length] = Selection();
            UserAction([&] { m_field.UserEdit(m_edit.text().toStdString(), start, length); });
        }
        return true;
    }

    // The selection as the framework counts it: its start and length in
    // characters, or the insertion point and 0.
    std::pair<std::int32_t, std::int32_t> Selection() const
    {
        const QString text = m_edit.text();
        if (!m_edit.hasSelectedText())
            return {CharactersBefore(text, m_edit.cursorPosition()), 0};
        const int start = m_edit.selectionStart();
        const std::int32_t first = CharactersBefore(text, start);
        return {first, CharactersBefore(text, start + m_edit.selectionLength()) - first};
    }

    void SelectionMoved()
    {
        // Qt may move the insertion point of an edit before it reports the
        // edit; the edit's UserEdit brings the selection along.
        if (m_edit.text().toStdString() != m_field.Text())
            return;
        const auto [start, length] = Selection();
        UserAction([&] { m_field.UserSelect(start, length); });
    }

    // QLineEdit's own default: no limit that anyone types into.
    static constexpr int DefaultMaxLength = 32767;

    EditField& m_field;
    FieldWidget& m_edit;
};

}

std::unique_ptr<ControlPeer> NewStaticTextPeer(StaticText& control, QWidget& content)
{
    return std::make_unique<StaticTextPeer>(control, content);
}

std::unique_ptr<ControlPeer> NewEditFieldPeer(EditField& control, QWidget& content)
{
    return std::make_unique<EditFieldPeer>(control, content);
}
