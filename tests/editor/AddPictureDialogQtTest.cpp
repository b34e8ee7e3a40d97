// The add-picture dialog on the Qt back end (offscreen): the file dialog
// with the panel beside its list, driven as a user drives it.

#include "editor/AddPictureDialog.h"

#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/MessageBox.h"
#include "platform/qt/FramebufferWidget.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StandardControls.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/WindowPlacement.h"
#include "tests/platform/qt/QtNextDialog.h"
#include "tests/platform/qt/QtTestApp.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Longest wait for one condition. The hook waits at most twice, 10 s together, so both waits can
// run out and report before the watchdog's 30 s are over.
constexpr int kWaitMs = 5000;


// Returning FALSE ends the enumeration at once, so found keeps the first child; with no child at
// all it keeps the null the caller put there.
BOOL firstChild(HWND child, LPARAM found)
{
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

std::string dialogItemText(HWND panel, int id)
{
    // The zeroed buffer turns a failed read into an empty string, which the wait for the size text
    // takes as not there yet.
    char text[128] {};
    GetDlgItemTextA(panel, id, text, sizeof text);
    return cp949ToUtf8(text);
}

class AddPictureQtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtBackEnd();
        ASSERT_TRUE(registerStandardControls());
        std::filesystem::create_directories(config.path() + "/Corvantis");
        writeBytes(config.path() + "/Corvantis/Vuzo.conf", std::string("InstallDir=/opt/vuzo/\n"));
        BmpRecipe recipe;
        recipe.width = 40;
        recipe.height = 30;
        // 40 pixels of 3 bytes make rows of 120 bytes, which need no padding, so 30 rows are 3600
        // bytes. With the headers that is about 3.57 KB, shown later as 3 KB: the size is cut, not
        // rounded.
        recipe.pixelData = packBmpRows(std::vector<std::vector<std::uint32_t>>(30, std::vector<std::uint32_t>(40, 0xCC3300)), 24);
        writeBytes(pictures.file("a.bmp"), makeBmp(recipe));
        writeRegString(nullptr, "LastAddPicturePath", pictures.path().c_str());
    }

    // Declared before configHome, whose initializer reads this folder's path; members are built in
    // the order of their declaration.
    TempDir config;
    ScopedEnv configHome { "XDG_CONFIG_HOME", config.path() };
    TempDir pictures;
};

TEST_F(AddPictureQtTest, ThePanelPreviewsTheSelectionAndItsButtonEndsWithAColour)
{
    std::string sizeText;
    bool previewShown = false;
    bool panelBesideList = false;
    // Has to be set up before doModal, which returns only when the dialog has ended. A failed
    // ASSERT inside leaves just this lambda, and the dialog then stays open until the watchdog
    // rejects it.
    onNextModalDialog<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), pictures.path());
        EXPECT_EQ(dialog->nameFilters().value(0).toStdString(), "JPEG Files (*.jpg)");
        // The widget has no meta-object of its own: found by its C++ type.
        FramebufferWidget* shown = nullptr;
        for (QWidget* child : dialog->findChildren<QWidget*>())
            if (auto* widget = dynamic_cast<FramebufferWidget*>(child))
                shown = widget;
        ASSERT_NE(shown, nullptr);
        panelBesideList = shown->isVisible() && shown->width() > 0;
        HWND panel = nullptr;
        EnumChildWindows(shown->window(), firstChild, reinterpret_cast<LPARAM>(&panel));
        ASSERT_NE(panel, nullptr);
        // The user shows every picture file and clicks the bitmap in the list.
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        QModelIndex file;
        // QFileDialog fills its list in the background, so the new filter's rows may come later;
        // the search is repeated until a.bmp has a valid index under the list's root.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QAbstractItemModel* model = list->model();
                for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row)
                    if (model->index(row, 0, list->rootIndex()).data().toString() == QStringLiteral("a.bmp"))
                        file = model->index(row, 0, list->rootIndex());
                return file.isValid();
            },
            kWaitMs));
        list->setCurrentIndex(file);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogItemText(panel, AddPictureDialog::kSizeText).empty(); }, kWaitMs));
        sizeText = dialogItemText(panel, AddPictureDialog::kSizeText);
        previewShown = SendMessageA(GetDlgItem(panel, AddPictureDialog::kPreview), STM_GETIMAGE, 0, 0) != 0;

        // Set up before the click, because the click is what opens the colour dialog.
        onNextModalDialog<QColorDialog>([](QColorDialog* colours) {
            colours->setCurrentColor(QColor(0, 128, 255));
            colours->accept();
        });
        // The user clicks the colour button in the panel's picture.
        RECT button {}, frame {};
        // Both rectangles are in screen coordinates; taking the frame's corner off gives the point
        // inside the widget, which mouseClick expects.
        GetWindowRect(GetDlgItem(panel, AddPictureDialog::kColourButton), &button);
        GetWindowRect(shown->window(), &frame);
        const QPoint middle((button.left + button.right) / 2 - frame.left, (button.top + button.bottom) / 2 - frame.top);
        QTest::mouseClick(shown, Qt::LeftButton, {}, middle);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    watchdog.start(6 * kWaitMs);

    AddPictureDialog dialog("", true);
    EXPECT_EQ(dialog.doModal(nullptr), IDOK);
    EXPECT_TRUE(panelBesideList);
    EXPECT_EQ(sizeText, "그림 크기 : 40 x 30\r\n크기 : 3 KB");
    EXPECT_TRUE(previewShown);
    // No colour spec was given to start from, so the size is the dialog's own 335 x 181, followed
    // by the red, green and blue picked above.
    EXPECT_EQ(dialog.result(), "color://335 181 0 128 255");
}

} // namespace
