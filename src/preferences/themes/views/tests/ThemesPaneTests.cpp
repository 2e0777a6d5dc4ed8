/*
 * Drives the themes pane as a user would, with clicks, keys, drops and dialogs, and then checks
 * the list, the theme files on disk, the stored theme name and the repository's diff styles. The
 * pane and its action controller work on one temporary folder, with reads and writes on the theme
 * queue and their results delivered on the main queue. A test therefore settles both queues after
 * an action before it looks at the outcome. The last test needs no window and checks only the
 * order in which the item controller sorts names.
 */
#include "InvalidThemesInfoView.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "PaintedTextRecorder.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "UserPreferencesThemesInvalidThemesPopoverViewController.h"
#include "UserPreferencesThemesItemController.h"
#include "UserPreferencesThemesTableModel.h"
#include "UserPreferencesThemesView.h"
#include "VLBlameTextView.h"
#include "VLBlameViewStyles.h"
#include "VLDiffChunkView.h"
#include "VLDiffViewStyles.h"
#include "VLPopover.h"
#include "VLRepositoryViewStyles.h"
#include "VLThemeActionController.h"
#include "VLThemeColorWell.h"
#include "VLThemeController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "VLThemesInitializer.h"
#include "VLUserPreferencesThemesViewController.h"
#include "VLViewStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives each test a fresh folder of themes and a shown, active window holding the pane. The
// helpers read either what the list shows (rows, selectedRow) or what is on disk (theme), and many
// tests compare the two.
class ThemesPaneTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The tests look up the name stored for the light theme and expect a white ground at the
        // start, so the palette is set to light before the pane is built, whatever the desktop
        // uses.
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        QApplication::setPalette(palette);
        // The folder is filled before the controllers are made on it: the tests count on six
        // themes being there from the start.
        ASSERT_TRUE(VLThemesInitializer(folderURL()).prepareThemesFolder(nullptr));
        themeController = VLThemeController::makeController(folderURL());
        actions = VLThemeActionController::makeController(folderURL());
        pane = std::make_unique<VLUserPreferencesThemesViewController>(folderURL(), actions);
        window.resize(609, 377);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane->view());
        window.show();
        window.activateWindow();
        // Keyboard focus and key presses need an active window, so a test stops here if the window
        // system does not grant one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion may leave its question open; it is dismissed
        // while the controllers still exist.
        if (actions->alert())
            actions->alert()->reject();
        // The pane was built with the actions, so it goes first, and the base fixture is taken
        // down only after all three.
        pane.reset();
        themeController.reset();
        actions.reset();
        ModelFixture::TearDown();
    }
    // Loads and writes run on the theme queue and end on the main queue, one leading to the next.
    void settle()
    {
        // One round finishes the queued work and then runs what that work sent to the main queue,
        // which may queue more work. Six rounds follow such a chain through six links; a timer
        // that is still waiting is not waited for.
        for (int round = 0; round < 6; ++round) {
            ThemeQueue::queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    QUrl folderURL() const { return QUrl::fromLocalFile(folder.path()); }
    // Reads the file itself, past the pane and its list, so it shows what was really written. The
    // result is null once the file is gone, which the deletion tests rely on.
    VLThemePtr theme(const QString& name) const
    {
        return ThemeQueue::loadThemeAndWait(
            QUrl::fromLocalFile(QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName(name))),
            nullptr);
    }
    UserPreferencesThemesView* view() const { return pane->contentView(); }
    QListView* table() const { return view()->themeTableView(); }
    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            names.append(table()->model()->index(row, 0).data().toString());
        return names;
    }
    // With no current row the index is invalid and its data is empty, so an empty string means
    // that nothing is chosen.
    QString selectedRow() const { return table()->currentIndex().data().toString(); }
    void clickRow(const QString& name)
    {
        // A name not in the list gives -1, which the assertion catches before an invalid index is
        // clicked. The click is a real mouse event at the middle of the row, so the row has to lie
        // within the visible part of the list.
        const int row = int(rows().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = table()->model()->index(row, 0);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(index).center());
        settle();
    }
    // Counts the posts recorded so far; the tests call record for this notification before they
    // rely on the number.
    int posts() const { return int(notifications.named(VLThemesDidChangeNotification).size()); }
    // Clicks the button of that title in the question shown; false when none shows.
    bool answerAlert(const QString& title, QString* question = nullptr)
    {
        if (!pumpMainQueueUntil([&] { return actions->alert() && actions->alert()->isVisible(); }))
            return false;
        QMessageBox* alert = actions->alert();
        // The text is read before a button is clicked, since the click ends the question. Both
        // parts are joined with " | " so that one comparison covers them.
        if (question)
            *question = alert->text() + " | " + alert->informativeText();
        for (QAbstractButton* button : alert->buttons())
            if (button->text() == title)
                button->click();
        settle();
        return true;
    }

    QTemporaryDir folder;
    std::shared_ptr<VLThemeController> themeController;
    std::shared_ptr<VLThemeActionController> actions;
    std::unique_ptr<VLUserPreferencesThemesViewController> pane;
    QWidget window;
};

} // namespace

TEST_F(ThemesPaneTest, opensOnTheActiveThemeAndAClickActivatesAnotherRecolouringDiffsAndBlame)
{
    EXPECT_EQ(rows(), QStringList({"Default", "Default (Dark)", "Monokai", "Solarized (Dark)",
                                   "Solarized (Light)", "Twilight"}));
    EXPECT_EQ(selectedRow(), "Default");
    EXPECT_FALSE(view()->removeThemeButton()->isEnabled());
    // The field reads as the family, a dash and the size. The family depends on the machine, so
    // only the end is compared, and the next check rules out an error text in its place.
    EXPECT_TRUE(view()->fontTextField()->text().endsWith(" – 11.0"))
        << view()->fontTextField()->text().toStdString();
    EXPECT_FALSE(view()->fontTextField()->text().startsWith("Error"));
    EXPECT_TRUE(pane->previewChunk()) << "the sample diff parses";
    EXPECT_EQ(pane->previewChunk()->lines().size(), 6);

    VLBlameTextView blame;
    blame.setUsesBlameStyles(true);
    blame.resize(200, 60);
    // The view holds no text, so the pixel in the middle of its 200 by 60 area shows the plain
    // ground colour. Rendering anew at each call shows whether the blame view follows a change of
    // theme.
    const auto blamePixel = [&] {
        QImage image(blame.size(), QImage::Format_ARGB32);
        blame.render(&image);
        return image.pixelColor(100, 30).name();
    };
    EXPECT_EQ(blamePixel(), "#ffffff");

    notifications.record(VLThemesDidChangeNotification);
    clickRow("Monokai");
    // Activating a theme under the light palette stores its name under the light theme's key.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "Monokai");
    EXPECT_EQ(VLViewStyles::repository().diff().backgroundColor.name(), "#1d1e1e");
    EXPECT_EQ(blamePixel(), "#1d1e1e");
    EXPECT_EQ(view()->diffPreviewScrollView()->viewport()->palette().color(QPalette::Window).name(),
              "#1d1e1e");
    EXPECT_EQ(view()->addedColorButton()->color().name(), "#899c24");
    EXPECT_TRUE(view()->removeThemeButton()->isEnabled());
    EXPECT_EQ(selectedRow(), "Monokai");
    // The count is taken after the first click and compared after the second, so the test does not
    // depend on how many posts one activation makes.
    const int afterActivation = posts();
    clickRow("Monokai");
    EXPECT_EQ(posts(), afterActivation) << "the selected row again activates nothing";
    // Row 0 is Default and row 2 is Monokai in the order checked at the start; Default can be
    // neither removed nor renamed.
    EXPECT_FALSE(table()->model()->flags(table()->model()->index(0, 0)) & Qt::ItemIsEditable) << "Default";
    EXPECT_TRUE(table()->model()->flags(table()->model()->index(2, 0)) & Qt::ItemIsEditable) << "Monokai";
}

TEST_F(ThemesPaneTest, newThemesAreNumberedAndRenamedInPlaceWhileATakenNameIsRefused)
{
    // The first click finds "New Theme" free and takes it; the second finds it taken and goes on
    // to "New Theme 1". Settling in between matters, as the second name depends on the first theme
    // being in the list.
    view()->addThemeButton()->click();
    settle();
    view()->addThemeButton()->click();
    settle();
    EXPECT_TRUE(rows().contains("New Theme"));
    EXPECT_TRUE(rows().contains("New Theme 1"));
    EXPECT_EQ(selectedRow(), "New Theme 1") << "a new theme becomes the active one";
    // The lowest free number is used and not the highest plus one: with the plain name and 2
    // taken, the gap at 1 is filled.
    EXPECT_EQ(VLUserPreferencesThemesViewController::newThemeName({"New Theme", "New Theme 2"}),
              "New Theme 1");

    // Renames through the editor that the list opens in the row, found as the line edit among the
    // table's children. The old name is selected first so that the typed one replaces it. A failed
    // assertion in here leaves only the lambda, not the test.
    const auto renameRow = [&](const QString& from, const QString& to) {
        const QModelIndex index = table()->model()->index(int(rows().indexOf(from)), 0);
        table()->setCurrentIndex(index);
        table()->edit(index);
        auto* editor = table()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, to);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    };
    renameRow("New Theme 1", "Mine");
    EXPECT_TRUE(rows().contains("Mine"));
    EXPECT_FALSE(rows().contains("New Theme 1"));
    EXPECT_TRUE(theme("Mine"));
    // The renamed theme was the active one, so the stored name has to follow it; otherwise it
    // would name a theme that no longer exists.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "Mine");
    // One name belongs to another theme, one would lead out of the folder as a path, and one
    // starts with a dot. After each refusal both the row and its file must still bear the old
    // name.
    for (const char* refused : {"Monokai", "../x", ".x"}) {
        renameRow("Mine", refused);
        EXPECT_TRUE(rows().contains("Mine")) << refused;
        EXPECT_TRUE(theme("Mine")) << refused;
    }
    // "Mine" is still the chosen row after the refused renames, so the button acts on it.
    view()->removeThemeButton()->click();
    ASSERT_TRUE(answerAlert("Delete Theme"));
    EXPECT_FALSE(rows().contains("Mine"));
    EXPECT_FALSE(theme("Mine"));
}

// A theme is the user's own colours and font: the remove button asks, naming it, and Cancel keeps it.
TEST_F(ThemesPaneTest, removingAThemeAsksFirstAndCancelKeepsItsFile)
{
    // Making the theme through the actions gives it a name of the test's choosing, without going
    // through the numbered names.
    actions->createThemeWithName("Mine");
    settle();
    clickRow("Mine");
    view()->removeThemeButton()->click();
    QString question;
    ASSERT_TRUE(answerAlert("Cancel", &question));
    EXPECT_TRUE(question.startsWith("Delete the Theme “Mine”? | Its file is deleted"))
        << question.toStdString();
    // The list and the disk are checked separately, since a row could stay while its file was
    // lost.
    EXPECT_TRUE(rows().contains("Mine"));
    EXPECT_TRUE(theme("Mine"));
    EXPECT_EQ(selectedRow(), "Mine");
}

// A theme whose file went from the folder behind Velto's back (a shell, a file manager) is still
// renamed and deleted from the list: the rename writes its new file, and the deletion finds nothing
// left to remove. Both had failed with "No such file or directory", leaving a row that never went.
TEST_F(ThemesPaneTest, aThemeWhoseFileWentIsStillRenamedAndDeletedByKeyboard)
{
    actions->createThemeWithName("Mine");
    settle();
    clickRow("Mine");
    // Deletes the file directly, without the actions, and tells the pane nothing.
    const auto removeFile = [&](const QString& name) {
        return QFile::remove(QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName(name)));
    };
    // The text of an alert shown, which it closes; "" when none shows.
    const auto alertText = [] {
        std::string text;
        // Looks through all top-level windows and not just the actions' own alert, so a message
        // box shown from elsewhere counts too.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* alert = qobject_cast<QMessageBox*>(top); alert && alert->isVisible()) {
                text += alert->text().toStdString();
                alert->reject();
            }
        return text;
    };
    // Nothing reloads the list between the deletion and the rename, so the row is still there to
    // be edited.
    ASSERT_TRUE(removeFile("Mine"));
    table()->setFocus();
    // F2 is the item view's edit key, so this also shows that a rename can be started without the
    // mouse.
    QTest::keyClick(table(), Qt::Key_F2);
    auto* editor = table()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Ours");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(alertText(), "");
    // The whole list is compared: "Ours" has to stand in its sorted place, and no row called
    // "Mine" may be left behind.
    EXPECT_EQ(rows().join(", ").toStdString(),
              "Default, Default (Dark), Monokai, Ours, Solarized (Dark), Solarized (Light), Twilight");
    EXPECT_TRUE(theme("Ours"));

    ASSERT_TRUE(removeFile("Ours"));
    view()->removeThemeButton()->setFocus();
    // Space presses the button that has the focus, which keeps the deletion on the keyboard as
    // well.
    QTest::keyClick(view()->removeThemeButton(), Qt::Key_Space);
    ASSERT_TRUE(answerAlert("Delete Theme"));
    EXPECT_EQ(alertText(), "");
    EXPECT_FALSE(rows().contains("Ours"));
}

// Only a list long enough to scroll has its action bar on the list's background, under a line.
TEST_F(ThemesPaneTest, theActionBarTakesTheListsBackgroundWhileTheListScrolls)
{
    QWidget* bar = view()->findChild<QWidget*>(QStringLiteral("themeActionBar"));
    ASSERT_TRUE(bar);
    // The bar's fill and the separator line must change together; the lambda checks that they
    // agree and returns the one state. isVisibleTo is asked so that the answer concerns the
    // separator within the view, whether or not the window itself is on screen.
    const auto barIsShownAsScrolling = [&] {
        const bool fills = bar->autoFillBackground();
        EXPECT_EQ(view()->actionBarSeparator()->isVisibleTo(view()), fills);
        if (fills) {
            EXPECT_EQ(bar->palette().color(QPalette::Window), table()->palette().color(QPalette::Base));
        }
        return fills;
    };
    EXPECT_FALSE(barIsShownAsScrolling());
    QStringList added;
    // 30 files beside the 6 already there make 36 rows, too many for a window 377 pixels high.
    // They are written straight to disk, so the pane knows nothing of them yet.
    for (int index = 0; index < 30; ++index) {
        const VLThemePtr extra = VLTheme::makeDefaultLightTheme(QStringLiteral("Extra %1").arg(index));
        added.append(QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName(extra->name())));
        ASSERT_TRUE(ThemeQueue::writeThemeAndWait(*extra, QUrl::fromLocalFile(added.last()), nullptr));
    }
    // The notification makes the pane read the folder again after files were changed without it.
    ThemeQueue::postThemesDidChange();
    settle();
    ASSERT_EQ(rows().size(), 36);
    EXPECT_TRUE(barIsShownAsScrolling());
    // Going back to 6 rows shows that the bar also returns to its plain look and does not just
    // change once.
    for (const QString& file : added)
        ASSERT_TRUE(QFile::remove(file));
    ThemeQueue::postThemesDidChange();
    settle();
    ASSERT_EQ(rows().size(), 6);
    EXPECT_FALSE(barIsShownAsScrolling());
}

TEST_F(ThemesPaneTest, twoWellsChangedWithinTheDelayAreBothWrittenOnceAndAFontAtOnce)
{
    view()->addThemeButton()->click();
    settle();
    ASSERT_EQ(selectedRow(), "New Theme");
    notifications.record(VLThemesDidChangeNotification);
    // One colour panel serves all the wells. The second well takes it over while the first colour
    // is still waiting to be written, so that colour must not be lost or land in the second field.
    view()->addedColorButton()->click();
    ASSERT_TRUE(pane->colorPanel() && pane->colorPanel()->isVisible());
    pane->colorPanel()->setCurrentColor(QColor(0x11, 0x22, 0x33, 128));
    view()->deletedColorButton()->click();
    pane->colorPanel()->setCurrentColor(QColor(0x44, 0x55, 0x66));
    // Settling finishes queued work but does not wait out the delay, so a write made at once would
    // already show here as a post.
    settle();
    EXPECT_EQ(posts(), 0) << "nothing is written before the pause";
    // The condition settles each time round: once the delay is over, the write still has to pass
    // through the theme queue before its post arrives.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        settle();
        return posts() > 0;
    }));
    const VLThemePtr written = theme("New Theme");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->addedColor().hexValue(), "#112233");
    // The hex value carries no alpha, so the 128 given above, about 0.502 as a fraction, is
    // checked on its own.
    EXPECT_NEAR(written->addedColor().alpha(), 128 / 255.0, 0.001);
    EXPECT_EQ(written->deletedColor().hexValue(), "#445566");
    // A single post for two changed colours shows that both went out in one write.
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(VLViewStyles::repository().diff().contentDeletedLineBackgroundColor.name(), "#445566");

    view()->fontSelectorButton()->click();
    ASSERT_TRUE(pane->fontPanel() && pane->fontPanel()->isVisible());
    EXPECT_TRUE(pane->fontPanel()->testOption(QFontDialog::DontUseNativeDialog))
        << "a desktop's panel would tell no change before it closes";
    // A family the font database flags fixed-pitch, whichever this machine has.
    const QStringList families = QFontDatabase::families();
    const auto listed = std::find_if(families.begin(), families.end(), [](const QString& family) {
        return QFontDatabase::isFixedPitch(family);
    });
    // If no family is flagged as fixed-pitch, the panel's own present family is used, and the test
    // then turns on the size alone.
    QFont font(listed != families.end() ? *listed : pane->fontPanel()->currentFont().family());
    font.setPointSizeF(15);
    pane->fontPanel()->setCurrentFont(font);
    settle();
    // The family is read back from the panel, which may settle on another one than it was asked
    // for. Unlike the colours, the font is expected on disk after a plain settle, with no delay to
    // wait for.
    const QString chosen = pane->fontPanel()->currentFont().family();
    EXPECT_EQ(theme("New Theme")->fontName(), chosen);
    EXPECT_EQ(theme("New Theme")->fontSize(), 15.0f);
    EXPECT_EQ(view()->fontTextField()->text(), chosen + " – 15.0");
    EXPECT_EQ(VLViewStyles::repository().diff().defaultFont.pointSizeF(), 15.0);

    // Hiding the pane closes both panels.
    window.hide();
    EXPECT_FALSE(pane->fontPanel()->isVisible());
    EXPECT_FALSE(pane->colorPanel()->isVisible());
}

TEST_F(ThemesPaneTest, theFontPanelShowsTheThemesFamilySoANewSizeKeepsIt)
{
    // A family the font database does not flag fixed-pitch, as fontconfig leaves some monospaced ones.
    const QStringList families = QFontDatabase::families();
    // Private families and names with a "[" are passed over: Qt adds a foundry in brackets to tell
    // apart families of one name, and the text compared below has to be the plain family name.
    const auto unflagged = std::find_if(families.begin(), families.end(), [](const QString& family) {
        return !QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family) &&
               !family.contains(QLatin1Char('['));
    });
    ASSERT_NE(unflagged, families.end());
    view()->addThemeButton()->click();
    settle();
    ASSERT_EQ(selectedRow(), "New Theme");
    const VLThemePtr created = theme("New Theme");
    // The family is set through the actions and not chosen in the panel, so the panel opens on a
    // family that it did not pick itself.
    created->setFontName(*unflagged);
    created->setFontSize(11);
    actions->updateTheme(created);
    settle();
    ASSERT_EQ(view()->fontTextField()->text(), *unflagged + " – 11.0");

    view()->fontSelectorButton()->click();
    ASSERT_TRUE(pane->fontPanel() && pane->fontPanel()->isVisible());
    // The family, style and size fields, in that order.
    const QList<QLineEdit*> fields = pane->fontPanel()->findChildren<QLineEdit*>();
    // The third field is used below, so a panel with fewer fields stops the test here and not at a
    // bad index.
    ASSERT_GE(fields.size(), 3);
    EXPECT_EQ(fields[0]->text(), *unflagged);
    // The old size is selected so that the typing replaces it. The panel may pass through size 1
    // on the way to 13; only the final state is checked, and the family must have survived both.
    fields[2]->selectAll();
    QTest::keyClicks(fields[2], "13");
    settle();
    EXPECT_EQ(theme("New Theme")->fontName(), *unflagged);
    EXPECT_EQ(theme("New Theme")->fontSize(), 13.0f);
    EXPECT_EQ(view()->fontTextField()->text(), *unflagged + " – 13.0");
}

TEST_F(ThemesPaneTest, aThemeDragsOutAsItsFileAndOnlyOneThemeFileDropsInBetweenRows)
{
    // The model's static type is only the general one. The cast holds as long as the table uses
    // this model directly, with no proxy in between.
    auto* model = static_cast<UserPreferencesThemesTableModel*>(table()->model());
    const QModelIndex monokai = model->index(int(rows().indexOf("Monokai")), 0);
    // mimeData hands its object over to the caller, so the unique_ptr takes it.
    std::unique_ptr<QMimeData> dragged(model->mimeData({monokai}));
    ASSERT_TRUE(dragged && dragged->hasUrls());
    const QString file = dragged->urls().first().toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), "Monokai.veltotheme");
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(file), nullptr)->identifier(),
              theme("Monokai")->identifier());
    // In Qt's permission bits the last two hex digits stand for the group and for others, so the
    // mask 0x0077 must find none set on the folder holding the dragged file.
    EXPECT_EQ(QFileInfo(QFileInfo(file).path()).permissions() & 0x0077, 0) << "a private folder";

    QTemporaryDir outside;
    // Puts a copy of the dragged file under each name and returns a drag of these copies. Names
    // must differ between calls, because QFile::copy does not overwrite a file that exists.
    const auto urls = [&](const QStringList& names) {
        auto* data = new QMimeData;
        QList<QUrl> list;
        for (const QString& name : names) {
            QFile::copy(file, outside.filePath(name));
            list.append(QUrl::fromLocalFile(outside.filePath(name)));
        }
        data->setUrls(list);
        return std::unique_ptr<QMimeData>(data);
    };
    // Row 1 with no parent is the gap between the first two rows, a valid place, so the refusal is
    // due to there being two files.
    EXPECT_FALSE(
        model->canDropMimeData(urls({"a.veltotheme", "b.veltotheme"}).get(), Qt::CopyAction, 1, 0, {}));
    // The ending is compared with its case: capitals are not taken for a theme file.
    EXPECT_FALSE(model->canDropMimeData(urls({"C.VELTOTHEME"}).get(), Qt::CopyAction, 1, 0, {}));
    // Row -1 with a valid parent means a drop on the Monokai row itself and not between rows.
    EXPECT_FALSE(model->canDropMimeData(urls({"d.veltotheme"}).get(), Qt::CopyAction, -1, -1, monokai));
    // Kept in a variable, since the same data is first asked about and then dropped.
    const auto dropped = urls({"e.veltotheme"});
    ASSERT_TRUE(model->canDropMimeData(dropped.get(), Qt::CopyAction, 1, 0, {}));
    model->dropMimeData(dropped.get(), Qt::CopyAction, 1, 0, {});
    // The file is a copy of Monokai under another file name. The theme's name inside it is what
    // clashes, so the question comes up even though "e.veltotheme" is new.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return actions->alert() && actions->alert()->isVisible(); }));
    EXPECT_EQ(actions->alert()->text(), "Theme Exists");
    for (QAbstractButton* button : actions->alert()->buttons())
        if (button->text() == "Cancel")
            button->click();
    settle();
    // Cancelling adds nothing, so the list still has its six rows.
    EXPECT_EQ(rows().size(), 6);
}

// A name wider than the list reads to its width with "…" and whole in its tool tip; the list never
// scrolls sideways, which cut every row at once.
// Tab goes round the list, its buttons, the font and the wells; the preview is for looking at and
// takes no stop, where the keyboard showed nowhere and the next keys did nothing.
TEST_F(ThemesPaneTest, tabGoesRoundTheListTheFontAndTheWellsPastThePreview)
{
    table()->setFocus(Qt::TabFocusReason);
    QStringList stops;
    // The limit of 15 presses ends the walk if the focus gets caught somewhere; the check after
    // the loop then fails with the names passed so far. Each name is noted before the press, so
    // the list itself is the first stop.
    for (int press = 0; press < 15; ++press) {
        stops.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == table())
            break;
    }
    const QString walked = stops.join(u' ');
    EXPECT_EQ(QApplication::focusWidget(), table()) << walked.toStdString();
    for (const char* name : {"addThemeButton", "fontSelectorButton", "fontColorSelectorButton",
                             "addedColorButton", "deletedColorButton", "backgroundColorButton"})
        EXPECT_TRUE(stops.contains(QString::fromLatin1(name))) << name << " in " << walked.toStdString();
    // The names are searched as one string, so a stop whose name merely contains this word, such
    // as an inner part of the preview, is found as well.
    EXPECT_FALSE(walked.contains(QStringLiteral("diffPreview"))) << walked.toStdString();
}

TEST_F(ThemesPaneTest, aLongThemeNameEndsInAnEllipsisWithTheWholeNameInItsToolTip)
{
    // 6 characters, 8 times 15 and 3 more make 129, far more than the list can show in a window
    // 609 pixels wide.
    const QString longName = QStringLiteral("Night ") + QString(QStringLiteral("very long name ")).repeated(8) +
                             QStringLiteral("end");
    actions->createThemeWithName(longName);
    settle();
    const int row = int(rows().indexOf(longName));
    ASSERT_GE(row, 0);
    const QModelIndex index = table()->model()->index(row, 0);
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), longName);
    // Painting into the recorder gives the strings as they were drawn, with the ellipsis, where
    // the model would give the whole name.
    PaintedTextRecorder recorder(table()->viewport()->size());
    table()->viewport()->render(&recorder);
    QString painted;
    // The shortened name can be known only by its beginning, which no other theme here shares.
    for (const QString& text : recorder.texts())
        if (text.startsWith(QStringLiteral("Night ")))
            painted = text;
    EXPECT_TRUE(painted.endsWith(QStringLiteral("…"))) << painted.toStdString();
    EXPECT_TRUE(recorder.texts().contains(QStringLiteral("Default"))) << "the short names still read whole";
    EXPECT_FALSE(table()->horizontalScrollBar()->isVisible());
}

// Rows are 20 pixels high: at the font's height a chosen row's keyboard ring ran over its name.
TEST_F(ThemesPaneTest, rowsAreTwentyPixelsHighLeavingTheRingRoomRoundTheName)
{
    ASSERT_FALSE(rows().isEmpty());
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        EXPECT_EQ(table()->visualRect(table()->model()->index(row, 0)).height(), 20)
            << rows()[row].toStdString();
}

TEST_F(ThemesPaneTest, theWarningListsTheThemeFilesLeftOut)
{
    EXPECT_FALSE(view()->warningButton()->isVisible());
    // Both copies carry Monokai's name and identifier, which that theme already holds, so they are
    // left out although their contents are whole.
    for (const char* copy : {"a.veltotheme", "b.veltotheme"})
        ASSERT_TRUE(QFile::copy(QDir(folder.path()).filePath("Monokai.veltotheme"),
                                QDir(folder.path()).filePath(copy)));
    pane->reloadThemes();
    settle();
    ASSERT_TRUE(view()->warningButton()->isVisible());
    view()->warningButton()->click();
    ASSERT_TRUE(pane->invalidThemesPopover() && pane->invalidThemesPopover()->isShown());
    // The files are listed by their file names, since the theme name inside both is the same.
    EXPECT_EQ(pane->invalidThemesPopoverViewController()->infoView()->textView()->toPlainText(),
              "The following theme files could not be loaded: each is damaged or cut off, or its name or "
              "identifier is incorrect or already another theme's:\n\n"
              "a.veltotheme\nb.veltotheme");
    // The same call that opens the popover closes it when it is showing.
    pane->toggleInvalidThemesPopover();
    EXPECT_FALSE(pane->invalidThemesPopover()->isShown());
}

// The chosen theme's file cut off by hand: the list chooses none, and the editors show no colour
// and take none, so that nothing writes over or deletes the file being mended.
TEST_F(ThemesPaneTest, aChosenThemeWhoseFileIsCutOffLeavesNothingToEditOrDelete)
{
    actions->createThemeWithName("Mine");
    settle();
    clickRow("Mine");
    ASSERT_EQ(selectedRow(), "Mine");
    ASSERT_TRUE(view()->removeThemeButton()->isEnabled());
    QFile file(QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName("Mine")));
    // Opening for writing empties the file, so only the broken text is left in it. It is closed
    // before the reload so that the bytes are on disk when the pane reads them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray cutOff = R"({"version": 4, "name": "Mi)";
    file.write(cutOff);
    file.close();
    pane->reloadThemes();
    settle();
    // The theme is still the stored choice, but it cannot be read, so no row may stand in for it.
    ASSERT_TRUE(selectedRow().isEmpty());
    EXPECT_FALSE(view()->removeThemeButton()->isEnabled());
    EXPECT_TRUE(view()->fontTextField()->text().isEmpty()) << view()->fontTextField()->text().toStdString();
    EXPECT_FALSE(view()->fontSelectorButton()->isEnabled());
    for (VLThemeColorWell* well : {view()->addedColorButton(), view()->deletedColorButton(),
                                   view()->backgroundColorButton(), view()->fontColorSelectorButton()}) {
        EXPECT_FALSE(well->isEnabled()) << well->objectName().toStdString();
        const QImage shot = well->grab().toImage();
        // The middle of the well is sampled: a grey value above 150 of 255 is light, so a dark
        // colour left over from the theme would fail.
        EXPECT_GT(qGray(shot.pixel(shot.width() / 2, shot.height() / 2)), 150)
            << well->objectName().toStdString() << ": a light checkerboard, no colour";
    }
    // The bytes must be exactly those written above, which shows that neither the reload nor the
    // emptied editors saved anything over them.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cutOff);
}

using ThemesItemControllerTest = ModelFixture;

TEST_F(ThemesItemControllerTest, sortsByScalarValuesSoCapitalsComeFirst)
{
    // The themes are handed to updateItems directly, so the folder need not exist.
    UserPreferencesThemesItemController controller(QUrl::fromLocalFile("/nowhere"));
    QList<VLThemePtr> themes;
    // The names are given out of order, so the expected order can come only from the sorting.
    // Compared by UTF-16 units, U+1F3A8 begins with 0xD83C and would come before 0xFF21; compared
    // by scalar value it comes last.
    for (const QString& name :
         {QString("beta"), QString("alpha"), QString("Alpha"), QString::fromUtf8("\xC3\xA9t\xC3\xA9"),
          QString::fromUtf8("\xF0\x9F\x8E\xA8 Art"), QString::fromUtf8("\xEF\xBC\xA1 wide")})
        themes.append(VLTheme::makeDefaultLightTheme(name));
    controller.updateItems(themes, {});
    QStringList names;
    for (const UserPreferencesThemeItem& item : controller.items())
        names.append(item.description());
    // U+FF21 sorts before U+1F3A8, though its UTF-16 unit is above the surrogates'.
    EXPECT_EQ(names, QStringList({"Alpha", "alpha", "beta", QString::fromUtf8("\xC3\xA9t\xC3\xA9"),
                                  QString::fromUtf8("\xEF\xBC\xA1 wide"),
                                  QString::fromUtf8("\xF0\x9F\x8E\xA8 Art")}));
    // None of the stored theme names is among these six, so there is no active item, and the first
    // one is not taken instead.
    EXPECT_FALSE(controller.activeItem()) << "no stored name matches";
}
