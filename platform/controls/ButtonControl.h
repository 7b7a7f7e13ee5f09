#pragma once

#include "platform/controls/Control.h"

// A control with a caption that raises Action when the user clicks it:
// push buttons, bevel buttons, check boxes and radio buttons.
class ButtonControl : public TextControl {
public:
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);

    bool SetProperty(const Property& p) override;

protected:
    std::vector<EventSignature> Events() const override;
    // What a click does before Action is raised.
    virtual void ClickChangesValue() { }

private:
    void Clicked() final;

    std::string m_caption;
};
