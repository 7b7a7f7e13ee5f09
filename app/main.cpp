#include "app/Startup.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"

// The program on the screen: the framework on its Qt backend, then the
// start-up steps in their fixed order.
int main(int argc, char** argv)
{
    RuntimeInit(CreateQtBackend(argc, argv));
    initialize();
    Main();
    finalize();
    return RuntimeExit();
}
