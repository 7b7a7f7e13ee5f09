#pragma once

#include <QIcon>

// The program's icon at every size its bundle's Resources/icons holds, laid
// out as an icon theme's folders; an empty icon when the bundle has none.
QIcon ProgramIcon();
