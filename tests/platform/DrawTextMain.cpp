// Draws a text in "Helvetica" 12 into a white picture and writes it as PNG:
// a drawing made in a process of its own, under the font settings that its
// environment gives it. Arguments: the file to write, then the text.

#include "platform/files/FolderItem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/plugins/PNGu.h"
#include "platform/runtime/Runtime.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE TEXT\n", argv[0]);
        return 2;
    }
    RuntimeInit(std::make_unique<HeadlessBackend>());
    auto picture = NewPicture(200, 24, 32);
    auto g = picture->Graphics();
    g->SetTextFont("Helvetica");
    g->SetTextSize(12);
    g->DrawString(argv[2], 4, 17);
    const bool written = PNGu::SavePicture(GetFolderItem(argv[1]), picture);
    RuntimeExit();
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
