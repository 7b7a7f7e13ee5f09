/*
 * Tests the Qt backend's file dialogs by queueing a callback that inspects and then answers
 * whichever QFileDialog is modal when the event loop next turns, while the dialog call under test
 * blocks inside that dialog's own loop. Each callback copies what the dialog showed into locals
 * captured by reference, and the test checks them once the call has returned. dialogShown tells a
 * callback that found a file dialog apart from one that found none and did nothing. A last test
 * checks the filter text that NameFilter builds from a file type.
 */
#include "tests/qt/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/QtDialogs.h"

#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

class QtDialogsTest : public QtBackendTest {
protected:
    // Acts on the file dialog that will be open the next time the loop
    // turns.
    void WithFileDialog(std::function<void(QFileDialog&)> action)
    {
        // A zero delay still waits for a loop to process events, and here that is the modal
        // dialog's own loop, so the dialog is by then the active modal widget; action is captured
        // by value because the timer outlives this call.
        QTimer::singleShot(0, [this, action] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogShown = true;
            action(*dialog);
        });
    }

    const QString home = QString::fromLocal8Bit(std::getenv("HOME"));
    bool dialogShown = false;
};

TEST_F(QtDialogsTest, TheSaveDialogProposesTheNameFiltersAndAsksBeforeReplacing)
{
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QStringList filters;
    QString proposed;
    bool confirmsOverwrite = false;
    WithFileDialog([&](QFileDialog& dialog) {
        mode = dialog.acceptMode();
        filters = dialog.nameFilters();
        // value(0) yields an empty string rather than failing when nothing is selected.
        proposed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        // The option is negative: overwriting is confirmed unless DontConfirmOverwrite is set.
        confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        dialog.reject();
    });
    EXPECT_EQ(Backend().Dialogs().GetSaveFolderItem({"image/png", {"png"}}, "screen1.png"), std::nullopt);
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(filters, QStringList{"image/png (*.png)"});
    EXPECT_EQ(proposed, "screen1.png");
    EXPECT_TRUE(confirmsOverwrite);

    WithFileDialog([&](QFileDialog& dialog) {
        dialog.setDirectory(home);
        dialog.selectFile("screen1.png");
        // accept is called through QDialog, where it is public; being virtual, it still runs the
        // file dialog's own version, which takes the selected file.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(Backend().Dialogs().GetSaveFolderItem({"image/png", {"png"}}, "screen1.png"),
              (std::filesystem::path(home.toStdString()) / "screen1.png").string());
}

TEST_F(QtDialogsTest, TheSaveDialogOpensOnTheDesktopWhereTheCaptureWaits)
{
    const std::filesystem::path desktop = std::filesystem::path(home.toStdString()) / "Desktop";
    std::filesystem::create_directories(desktop);
    // A capture already on the Desktop is what should make the dialog open there.
    WriteFile(desktop / "screen1.JPG", "the capture");

    QString folder;
    QString proposed;
    WithFileDialog([&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        proposed = dialog.selectedFiles().value(0);
        dialog.reject();
    });
    EXPECT_EQ(Backend().Dialogs().GetSaveFolderItem({"image/jpeg", {"jpg"}}, "screen1.JPG"), std::nullopt);
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(folder.toStdString(), desktop.string()) << "not the working folder";
    EXPECT_EQ(proposed.toStdString(), (desktop / "screen1.JPG").string());
}

TEST_F(QtDialogsTest, TheFolderChooserOpensAtHomeAndGivesTheChosenFolderOrNothing)
{
    QString opensIn;
    WithFileDialog([&](QFileDialog& dialog) {
        opensIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_EQ(Backend().Dialogs().SelectFolder(), std::nullopt);
    EXPECT_EQ(opensIn, home) << "not the working folder";

    WithFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        dialog.setDirectory(home);
        // Selecting home itself makes the folder, not a file in it, the answer.
        dialog.selectFile(home);
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(Backend().Dialogs().SelectFolder(), home.toStdString());
    EXPECT_TRUE(dialogShown);
}

TEST(QtNameFilter, NamesTheFiltersExtensionsOrEveryFile)
{
    struct Case {
        FileFilter filter;
        const char* expected;
    };
    // The last case shows that an empty extension list gives "(*)", every file.
    for (const Case& c : {Case{{"image/jpeg", {"jfif", "jpe", "jpeg", "jpg"}}, "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)"},
                          Case{{"image/png", {"png"}}, "image/png (*.png)"},
                          Case{{"image/pict", {}}, "image/pict (*)"}})
        EXPECT_EQ(NameFilter(c.filter).toStdString(), c.expected);
}
