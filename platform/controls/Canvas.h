#pragma once

#include "platform/controls/Control.h"

class Graphics;
class Picture;

// A drawing area. It shows its Backdrop, the very picture that was set (what
// is drawn into that picture later shows too), and over it what its Paint
// handler draws through the canvas's own surface, Canvas.Graphics.
class Canvas : public RectControl {
public:
    const char* ClassName() const override { return "Canvas"; }

    const Ref<Picture>& Backdrop() const { return m_backdrop; }
    void SetBackdrop(Ref<Picture> picture);

    // The canvas's drawing surface: a transparent picture of the canvas's
    // size, cleared before each Paint.
    Ref<::Graphics> Graphics();
    Ref<Picture> Surface();

    // Paints the canvas: clears the surface, then raises Paint. The backend
    // calls this whenever it shows the canvas anew.
    void Paint();
    // Asks the backend to paint the canvas again soon.
    void Refresh();

    // Whether the canvas takes the keyboard focus, so that Tab stops on it.
    bool AcceptFocus() const { return m_acceptFocus; }

    bool SetProperty(const Property& p) override;

protected:
    std::vector<EventSignature> Events() const override;

private:
    Ref<Picture> m_backdrop;
    Ref<Picture> m_surface;
    bool m_acceptFocus = false;
};
