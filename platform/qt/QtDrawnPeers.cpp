#include "platform/qt/QtControlPeers.h"

#include "platform/controls/Canvas.h"
#include "platform/controls/Separator.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtGuard.h"

#include <QFrame>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOption>

#include <functional>

namespace {

class CanvasWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (auto handler = paint)
            handler(painter);
    }
};

// A canvas shows its Backdrop unscaled at its top left corner, then raises
// Paint and shows what the handler drew on the canvas's surface over it. A
// disabled canvas shows both as the desktop's style shows a disabled
// picture. One that takes the focus takes it from a click and from Tab; one
// that does not has no use for a click and lets it through to the control
// under it, since Qt hands a click that a widget ignores to its parent,
// never to a sibling.
class CanvasPeer : public QtControlPeer {
public:
    CanvasPeer(Canvas& control, QWidget& content)
        : QtControlPeer(control, *NewChild<CanvasWidget>(&content)), m_canvas(control),
          m_surface(static_cast<CanvasWidget&>(*m_widget))
    {
        m_surface.paint = [this](QPainter& painter) { Paint(painter); };
        MirrorAll();
    }

    ~CanvasPeer() override
    {
        if (m_widget)
            m_surface.paint = nullptr;
    }

private:
    void Mirror(ControlChange change) override
    {
        if (change == ControlChange::Backdrop || change == ControlChange::Repaint)
            m_widget->update();
        else if (change == ControlChange::Style)
            MirrorFocus();
    }

    void MirrorFocus()
    {
        m_widget->setFocusPolicy(m_canvas.AcceptFocus() ? Qt::StrongFocus : Qt::NoFocus);
        m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, !m_canvas.AcceptFocus());
    }

    void Paint(QPainter& painter)
    {
        if (m_widget->isEnabled()) {
            PaintPictures(painter);
            return;
        }
        QImage shown(m_widget->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        QPainter picturePainter(&shown);
        const bool painted = PaintPictures(picturePainter);
        picturePainter.end();
        if (!painted)
            return;
        QStyleOption option;
        option.initFrom(m_widget);
        painter.drawPixmap(
            0, 0, m_widget->style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(shown), &option));
    }

    // Draws the backdrop and what Paint draws; false when the handler closed
    // the window.
    bool PaintPictures(QPainter& painter)
    {
        if (const Ref<Picture>& backdrop = m_canvas.Backdrop())
            painter.drawImage(0, 0, backdrop->Image().image);
        if (!UserAction([this] { m_canvas.Paint(); }))
            return false;
        if (auto drawn = m_canvas.Surface())
            painter.drawImage(0, 0, drawn->Image().image);
        return true;
    }

    Canvas& m_canvas;
    CanvasWidget& m_surface;
};

// A line across the separator's bounds, horizontal unless it is taller than
// wide. It takes no clicks, so that a control under its bounds gets them.
class SeparatorPeer : public QtControlPeer {
public:
    SeparatorPeer(Separator& control, QWidget& content) : QtControlPeer(control, *NewChild<QFrame>(&content))
    {
        static_cast<QFrame&>(*m_widget).setFrameShadow(QFrame::Sunken);
        m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        MirrorAll();
    }

private:
    void Mirror(ControlChange change) override
    {
        if (change == ControlChange::Bounds)
            static_cast<QFrame&>(*m_widget)
                .setFrameShape(m_control.Height() > m_control.Width() ? QFrame::VLine : QFrame::HLine);
    }
};

}

std::unique_ptr<ControlPeer> NewCanvasPeer(Canvas& control, QWidget& content)
{
    return std::make_unique<CanvasPeer>(control, content);
}

std::unique_ptr<ControlPeer> NewSeparatorPeer(Separator& control, QWidget& content)
{
    return std::make_unique<SeparatorPeer>(control, content);
}
