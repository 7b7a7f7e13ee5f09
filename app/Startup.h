#pragma once

// The program's start and end, run by main in this order: initialize builds
// the class tables, Main starts the application and runs its event loop, and
// finalize releases the module-level objects.
void initialize();
int Main();
void finalize();

// The steps of Main, in their order.
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();
