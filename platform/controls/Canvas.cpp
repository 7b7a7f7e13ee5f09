/*
 * Holds a canvas's backdrop and its own drawing surface; Paint clears that surface and dispatches
 * the Paint handler with its graphics.
 */
#include "platform/controls/Canvas.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/Runtime.h"

void Canvas::SetBackdrop(Ref<Picture> picture)
{
    m_backdrop = std::move(picture);
    Changed(ControlChange::Backdrop);
}

Ref<Picture> Canvas::Surface()
{
    // The surface is replaced whenever the control's size differs from it, so anything drawn
    // before a resize is dropped.
    if (!m_surface || m_surface->Width() != Width() || m_surface->Height() != Height())
        m_surface = NewPicture(Width(), Height(), 0);
    return m_surface;
}

Ref<::Graphics> Canvas::Graphics()
{
    auto surface = Surface();
    return surface ? surface->Graphics() : nullptr;
}

void Canvas::Paint()
{
    auto graphics = Graphics();
    if (graphics)
        graphics->ClearToTransparent();
    if (const Delegate* handler = Handler("Paint")) {
        // The handler and the graphics are copied into the dispatched call, which runs later; the
        // graphics may be null when no surface could be made.
        Delegate bound = *handler;
        RuntimeDispatch([bound, graphics] { bound.Invoke(graphics); });
    }
}

void Canvas::Refresh()
{
    Changed(ControlChange::Repaint);
}

bool Canvas::SetProperty(const Property& p)
{
    if (p.name != "AcceptFocus")
        return RectControl::SetProperty(p);
    m_acceptFocus = BoolProperty(p);
    Changed(ControlChange::Style);
    return true;
}

std::vector<EventSignature> Canvas::Events() const
{
    return {{"Paint", Delegate::PainterSignature}};
}
