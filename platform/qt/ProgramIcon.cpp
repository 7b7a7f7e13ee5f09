/*
 * Collects each pixelharvester.png below the bundle's icons/hicolor folders into one QIcon, one
 * file per size.
 */
#include "platform/qt/ProgramIcon.h"

#include "platform/files/Bundle.h"

#include <QDirIterator>

QIcon ProgramIcon()
{
    QIcon icon;
    const auto resources = BundleFolder("Resources");
    // No Resources folder leaves the icon empty.
    if (!resources)
        return icon;
    const QString themeFolder = QString::fromStdString((*resources / "icons" / "hicolor").string());
    QDirIterator sizes(themeFolder, {"pixelharvester.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}
