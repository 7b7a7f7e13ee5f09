/*
 * Takes a screenshot by asking the portal for a picture URI and reading that file whole. It keeps
 * the picture so that Filed can later remove the portal's file, so Take must come first.
 */
#include "platform/commands/screencapture/PortalCapturer.h"

#include "platform/commands/screencapture/PortalScreenshot.h"

Outcome<std::vector<std::uint8_t>> PortalCapturer::Take(Options::Mode mode)
{
    auto uri = AskPortalForScreenshot(mode != Options::Mode::EntireScreen);
    if (!uri.Ok())
        return Failure { uri.Error() };
    auto picture = PortalPicture::Read(uri.Value());
    if (!picture.Ok())
        return Failure { picture.Error() };
    m_picture.emplace(std::move(picture.Value()));
    return m_picture->TakeBytes();
}

void PortalCapturer::Filed()
{
    if (m_picture)
        m_picture->RemoveFrom(ScratchFolders::FromEnvironment());
}
