// The program itself on the real backend, showing its about window as soon
// as its event loop runs, as the about command does. It runs as the built
// bundle's program, so that it finds the bundle's pictures.

#include "app/Startup.h"
#include "info/aboutWin.h"
#include "platform/files/Bundle.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"

#include <QTimer>

int main(int argc, char** argv)
{
    SetExecutablePath(std::filesystem::path(PH_BUNDLE_DIR) / "bin" / "pixelharvester");
    RuntimeInit(CreateQtBackend(argc, argv));
    initialize();
    QTimer::singleShot(0, [] { RuntimeDispatch([] { aboutWin()->Show(); }); });
    Main();
    finalize();
    return RuntimeExit();
}
