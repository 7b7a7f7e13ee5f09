#include "platform/qt/QtDialogs.h"

#include "platform/files/FolderItem.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

void QtDialogs::MsgBox(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<std::string> QtDialogs::GetSaveFolderItem(const FileFilter& filter, const std::string& proposedName)
{
    // QFileDialog asks before it replaces an existing file unless told not to.
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(NameFilter(filter));
    // It opens on the Desktop, where a fresh capture waits, rather than in
    // whatever folder the program was started from.
    if (auto desktop = DesktopFolder())
        dialog.setDirectory(QString::fromStdString(desktop->Path().string()));
    dialog.selectFile(QString::fromStdString(proposedName));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> QtDialogs::SelectFolder()
{
    // It opens in the home folder, rather than in whatever folder the program
    // was started from.
    const QString folder =
        QFileDialog::getExistingDirectory(nullptr, QString(), QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

void QtDialogs::ShowURL(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

QString NameFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const std::string& extension : filter.extensions)
        patterns << "*." + QString::fromStdString(extension);
    if (patterns.isEmpty())
        patterns << "*";
    return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}
