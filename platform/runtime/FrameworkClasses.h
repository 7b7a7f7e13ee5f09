#pragma once

// Builds the class tables of the framework's own classes, the control classes
// among them, so that a window can make a control by its class name.
void InitializeFrameworkClasses();
