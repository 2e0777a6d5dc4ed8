#include "KDResponderChain.h"
#include "PaintedTextRecorder.h"
#include "QuickActionsFixture.h"
#include "RepositoryFingerprint.h"
#include "VLErrorController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLPathControl.h"
#include "VLQuickActionItemController.h"
#include "VLQuickActionViewController.h"
#include "VLQuickActionWindowController.h"
#include "VLTransferInitializer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include <filesystem>
#include <map>

namespace {

class PaletteTest : public QuickActionsFixture {
protected:
    void SetUp() override
    {
        QuickActionsFixture::SetUp();
        showWindow(QSize(1000, 700));
        presentErrorsOnWindow();
    }
    void TearDown() override
    {
        palette().window()->close();
        QuickActionsFixture::TearDown();
    }

    static VLQuickActionWindowController& palette()
    {
        return VLQuickActionWindowController::sharedController();
    }
    static VLQuickActionViewController& view() { return palette().quickActionViewController(); }
    static QLineEdit* field() { return view().inputField(); }

    // Opens the palette over the window as its toolbar item and Ctrl+Shift+P do.
    void open(QWidget* over)
    {
        ASSERT_TRUE(KDResponderChain::sendAction(QStringLiteral("showQuickActions:"), nullptr, over));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette().window()));
        settleRows();
    }
    // Waits until every load, the delayed one included, has delivered.
    static void settleRows()
    {
        QTest::qWait(400);
        // qWait may end past the search delay without having run its timer: the timer's load starts
        // here, before the wait for the loads to end.
        drainMainQueue();
        ASSERT_TRUE(pumpMainQueueUntil([] { return !view().itemController().isLoading(); }));
        drainMainQueue();
    }
    // The rows' texts as the table paints them: title, subtitle and the hint of the selected row.
    static QStringList paintedRows()
    {
        QListView* table = view().tableView();
        PaintedTextRecorder recorder(table->viewport()->size());
        table->viewport()->render(&recorder);
        return recorder.texts();
    }
    static QStringList titles()
    {
        QStringList result;
        auto* model = view().tableView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            result << model->index(row, 0).data().toString();
        return result;
    }
    static QString selectedTitle()
    {
        const QModelIndexList selected = view().tableView()->selectionModel()->selectedRows();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field(), key, modifiers);
    }
    // The sheet a command opened on the window, once it shows a control of that kind.
    template <typename Control> static QWidget* shownSheetWith()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<Control*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }
};

} // namespace

TEST_F(PaletteTest, typingTabEscapeAndReturnWalkTheLevelsAsTheUserExpects)
{
    open(window->window());
    EXPECT_EQ(titles().mid(0, 6),
              (QStringList{"Working Copy", "History", "Stashes", "Pull Requests", "Settings", "main"}));
    EXPECT_TRUE(titles().contains("origin"));
    EXPECT_TRUE(titles().contains("libs/sublib"));
    EXPECT_EQ(selectedTitle(), "Working Copy");
    const QStringList painted = paintedRows();
    EXPECT_TRUE(painted.contains("Navigation"));
    EXPECT_TRUE(painted.contains("Show in Velto \u21A9\uFE0E")) << painted.join('|').toStdString();
    EXPECT_EQ(painted.count("More Actions \u21E5"), 1) << "only the selected row shows the hint";

    // The cheap rows come at once, the stash and the file after the pause, appended.
    QTest::keyClicks(field(), "feat");
    EXPECT_EQ(titles(),
              (QStringList{"feature/login", "feature/search", "origin/feature/login", "v2.0-feature"}));
    settleRows();
    EXPECT_EQ(titles().mid(4), (QStringList{"feature work in progress", "feature flags.txt"}));
    EXPECT_TRUE(paintedRows().contains("Remote Branch — origin"));

    // Down, Tab: the branch's actions under its header; typing filters them.
    press(Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), "feature/search");
    press(Qt::Key_Tab);
    EXPECT_TRUE(field()->hasFocus()) << "Tab never leaves the field";
    EXPECT_EQ(view().itemTitleLabel()->text(), "feature/search");
    EXPECT_EQ(view().itemView()->height(), 43);
    EXPECT_EQ(titles().size(), 10);
    EXPECT_EQ(titles().first(), "Show in History");
    EXPECT_TRUE(paintedRows().contains("Action"));
    QTest::keyClicks(field(), "del");
    EXPECT_EQ(titles(), QStringList{"Delete Branch"});

    // Escape clears the text, then goes back to the branch, then clears "feat", then closes.
    press(Qt::Key_Escape);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(titles().size(), 10);
    press(Qt::Key_Escape);
    settleRows();
    EXPECT_EQ(field()->text(), "feat");
    EXPECT_EQ(view().itemView()->height(), 0);
    EXPECT_EQ(selectedTitle(), "feature/search");
    press(Qt::Key_Escape);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(titles().first(), "Working Copy");
    EXPECT_TRUE(palette().window()->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(palette().window()->isVisible());

    // Return runs the chosen action: the delete sheet on the repository window.
    open(window->window());
    QTest::keyClicks(field(), "bugfix");
    press(Qt::Key_Tab);
    QTest::keyClicks(field(), "delete");
    press(Qt::Key_Return);
    EXPECT_FALSE(palette().window()->isVisible());
    QWidget* sheet = shownSheetWith<QAbstractButton>();
    ASSERT_TRUE(sheet);
    sheet->close();
    // The next opening starts on the first level with an empty text.
    open(window->window());
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(view().showsActions());
}

// At scale 2 (a run of its own) the test screen has no room for the palette a fifth down: it rises
// and shrinks to the screen, so that the last row the arrows reach shows on it.
TEST_F(PaletteTest, onAScreenWithoutRoomForItThePaletteAndItsLastRowStayOnTheScreen)
{
    const QRect screen = window->window()->screen()->availableGeometry();
    if (screen.height() / 5 + 430 <= screen.height())
        GTEST_SKIP() << "the screen has room for the palette; the scaled run has not";
    open(window->window());
    const QRect shown = palette().window()->frameGeometry();
    EXPECT_TRUE(screen.contains(shown)) << "palette at " << shown.x() << ',' << shown.y() << ' '
                                        << shown.width() << 'x' << shown.height() << " on "
                                        << screen.width() << 'x' << screen.height();
    QListView* table = view().tableView();
    for (int row = 1; row < table->model()->rowCount(); ++row)
        press(Qt::Key_Down);
    ASSERT_EQ(selectedTitle(), titles().last());
    const QRect lastRow = table->visualRect(table->currentIndex());
    const QRect lastRowOnScreen(table->viewport()->mapToGlobal(lastRow.topLeft()), lastRow.size());
    EXPECT_TRUE(screen.contains(lastRowOnScreen)) << "last row at " << lastRowOnScreen.y() << " to "
                                                  << lastRowOnScreen.bottom();
}

// Without a desktop icon theme (as on a plain machine) the kinds of rows still look different: a
// branch, a remote branch, a tag, a remote, a submodule, a stash, a file and the window's places
// (a stash shows the picture of the Stashes place, left out here).
TEST_F(PaletteTest, eachKindOfRowShowsItsOwnPictureWithoutADesktopIconTheme)
{
    const QString desktopTheme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("no-such-desktop-theme"));
    open(window->window());
    QStringList kinds = {"Working Copy", "History", "Pull Requests", "Settings", "main", "origin",
                         "libs/sublib"};
    QStringList typed = {"origin/feature/login", "v2.0-feature",
                         "feature work in progress", "feature flags.txt"};
    std::map<QString, QImage> pictures;
    const auto collect = [&](const QStringList& titles) {
        auto* model = view().tableView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (titles.contains(index.data().toString()))
                pictures[index.data().toString()] =
                    index.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        }
    };
    collect(kinds);
    QTest::keyClicks(field(), "feat");
    settleRows();
    collect(typed);
    QIcon::setThemeName(desktopTheme);
    ASSERT_EQ(pictures.size(), std::size_t(kinds.size() + typed.size()));
    for (auto one = pictures.begin(); one != pictures.end(); ++one)
        for (auto other = std::next(one); other != pictures.end(); ++other)
            EXPECT_TRUE(one->second != other->second)
                << one->first.toStdString() << " looks like " << other->first.toStdString();
}

// The checked-out branch keeps its Delete Branch action; submitting its sheet says why nothing
// happens and leaves the branch, its tracked branch on the remote and the undo history alone.
TEST_F(PaletteTest, deletingTheCheckedOutBranchSaysWhyAndTouchesNothing)
{
    folders.git({"branch", "-q", "--set-upstream-to=origin/main", "main"}, "repo");
    reloadRecord();
    const RepositoryFingerprint repository = RepositoryFingerprint::of(folders.path("repo"));
    const RepositoryFingerprint remote = RepositoryFingerprint::of(folders.path("remote.git"));
    const QString undoBefore = editMenuItem("undo:");

    open(window->window());
    QTest::keyClicks(field(), "main");
    ASSERT_EQ(selectedTitle(), "main");
    press(Qt::Key_Tab);
    QTest::keyClicks(field(), "delete");
    ASSERT_EQ(titles(), QStringList{"Delete Branch"});
    press(Qt::Key_Return);
    QWidget* sheet = shownSheetWith<QCheckBox>();
    ASSERT_TRUE(sheet);
    QCheckBox* deletesTracked = nullptr;
    for (QCheckBox* option : sheet->findChildren<QCheckBox*>())
        if (option->text() == "Delete the tracked branch on its remote")
            deletesTracked = option;
    ASSERT_TRUE(deletesTracked);
    deletesTracked->click();
    QAbstractButton* submit = nullptr;
    for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
        if (button->text() == "Delete Branch")
            submit = button;
    ASSERT_TRUE(submit);
    submit->click();

    VLErrorController& errors = VLErrorController::sharedController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !errors.alerts().isEmpty(); }));
    const QString said = errors.alerts().last()->text() + ' ' + errors.alerts().last()->informativeText();
    EXPECT_TRUE(said.contains("You cannot delete the branch you are currently on.")) << said.toStdString();
    errors.alerts().last()->done(QMessageBox::Ok);
    drainMainQueue();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), repository);
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("remote.git")), remote);
    EXPECT_EQ(editMenuItem("undo:"), undoBefore);
}

TEST_F(PaletteTest, arrowsStopAtTheEndsAndRightEntersActionsOnlyAtTheEndOfTheText)
{
    open(window->window());
    press(Qt::Key_Up);
    EXPECT_EQ(selectedTitle(), "Working Copy") << "no wrap-around";
    QTest::keyClicks(field(), "v2");
    settleRows();
    EXPECT_EQ(titles(), QStringList{"v2.0-feature"});
    press(Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), "v2.0-feature");
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    EXPECT_FALSE(view().showsActions()) << "in the middle of the text Right moves the caret";
    press(Qt::Key_Right);
    EXPECT_TRUE(view().showsActions());
    EXPECT_EQ(titles(),
              (QStringList{"Show in History", "Checkout Tag", "Create new Branch", "Copy Tag Name"}));
    press(Qt::Key_Left);
    EXPECT_FALSE(view().showsActions());
    EXPECT_EQ(field()->text(), "v2");
    // Nothing matches: the empty row, which is never selected.
    QTest::keyClicks(field(), "zzzz");
    settleRows();
    EXPECT_EQ(titles(), QStringList{"No Matches"});
    EXPECT_EQ(selectedTitle(), "");
    press(Qt::Key_Down);
    EXPECT_EQ(selectedTitle(), "");
    press(Qt::Key_Return);
    EXPECT_FALSE(palette().window()->isVisible());
}

TEST_F(PaletteTest, shiftTabLeavesTheActionsAndADoubleClickRunsARowKeepingTheLevelForTheNextOpening)
{
    open(window->window());
    QTest::keyClicks(field(), "bugfix");
    settleRows();
    EXPECT_EQ(selectedTitle(), "bugfix");
    press(Qt::Key_Tab);
    QTest::keyClicks(field(), "copy");
    EXPECT_EQ(titles(), QStringList{"Copy Branch Name"});
    // Shift-Tab drops the actions' text and goes back to the branch, with the text typed before.
    press(Qt::Key_Backtab);
    settleRows();
    EXPECT_FALSE(view().showsActions());
    EXPECT_EQ(field()->text(), "bugfix");
    EXPECT_EQ(selectedTitle(), "bugfix");
    press(Qt::Key_Backtab);
    settleRows();
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(titles().first(), "Working Copy");

    QTest::keyClicks(field(), "bugfix");
    settleRows();
    press(Qt::Key_Tab);
    QTest::keyClicks(field(), "copy");
    ASSERT_EQ(titles(), QStringList{"Copy Branch Name"});
    QListView* table = view().tableView();
    const QPoint row = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
    EXPECT_TRUE(field()->hasFocus()) << "a click gives the field its focus back";
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "bugfix");
    EXPECT_FALSE(palette().window()->isVisible());
    open(window->window());
    EXPECT_TRUE(view().showsActions());
    EXPECT_EQ(view().itemTitleLabel()->text(), "bugfix");
    EXPECT_EQ(field()->text(), "copy");
    EXPECT_EQ(titles(), QStringList{"Copy Branch Name"});
}

TEST_F(PaletteTest, anotherWindowOpeningThePaletteStartsAfreshAndOneWithoutARepositoryListsNoRepositoryRows)
{
    open(window->window());
    QTest::keyClicks(field(), "feat");
    palette().window()->close();
    open(window->window());
    EXPECT_EQ(field()->text(), "feat") << "the same window finds its text again";
    settleRows();
    press(Qt::Key_Tab);
    ASSERT_TRUE(view().showsActions());
    palette().window()->close();

    auto other = VLMainWindowControllerManager::sharedManager().createWindowController();
    other->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other->window()));
    open(other->window());
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(view().showsActions()) << "nor the level the other window left";
    EXPECT_EQ(view().itemTitleLabel()->text(), "");
    QTest::keyClicks(field(), "feat");
    settleRows();
    EXPECT_EQ(titles(), QStringList{"No Matches"});
    other->close();
}

// The rows that take time (the stashes', the files') start after a pause in typing: a palette closed
// within the pause starts none, and finds them again when it opens.
TEST_F(PaletteTest, aPaletteClosedBeforeThePauseInTypingEndsLoadsNoSlowRows)
{
    open(window->window());
    QTest::keyClicks(field(), "feat");
    const QStringList quick = titles();
    ASSERT_FALSE(quick.contains("feature flags.txt"));
    palette().window()->close();
    QTest::qWait(400);
    drainMainQueue();
    EXPECT_FALSE(view().itemController().isLoading());
    EXPECT_EQ(titles().join('|').toStdString(), quick.join('|').toStdString());
    open(window->window());
    EXPECT_TRUE(titles().contains("feature flags.txt")) << titles().join('|').toStdString();
}

// A repository whose folder went away has no branch, file or view left to offer: the palette of its
// window lists what it lists without a repository.
TEST_F(PaletteTest, theWindowOfAMissingRepositoryListsNoRepositoryRows)
{
    open(window->window());
    ASSERT_TRUE(titles().contains("main"));
    palette().window()->close();

    // A file name that is not UTF-8 is beyond QDir: the folder goes by its bytes.
    std::error_code error;
    std::filesystem::remove_all(QFile::encodeName(folders.path("repo")).toStdString(), error);
    ASSERT_FALSE(error) << error.message();
    reloadRecord();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !record->isValid(); }));
    open(window->window());
    for (const char* row : {"Working Copy", "History", "main", "origin", "libs/sublib"})
        EXPECT_FALSE(titles().contains(QLatin1String(row))) << row << ": " << qPrintable(titles().join(", "));
    QTest::keyClicks(field(), "feat");
    settleRows();
    EXPECT_EQ(titles(), QStringList{"No Matches"});
}

// A detached HEAD is listed by its short hash; Return shows it as its sidebar row does; it has no
// branch to push or publish, so both push its commit as the toolbar's Push does; no name to copy.
TEST_F(PaletteTest, aDetachedHEADIsListedByItsHashAndPushedAsItsRevision)
{
    VLTransferInitializer::install();
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo");
    reloadRecord();
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    const QString shown = head.left(7) + " (detached)";
    const auto select = [](const QString& title) {
        while (selectedTitle() != title && selectedTitle() != titles().last())
            press(Qt::Key_Down);
        return selectedTitle() == title;
    };
    for (const char* action : {"Push Branch", "Publish Branch"}) {
        open(window->window());
        EXPECT_EQ(titles().value(5), shown);
        ASSERT_TRUE(select(shown));
        press(Qt::Key_Tab);
        EXPECT_EQ(view().itemTitleLabel()->text(), shown);
        QTest::keyClicks(field(), action);
        // "Push Branch" matches "Publish Branch" too, which comes first.
        ASSERT_TRUE(select(action));
        press(Qt::Key_Return);
        QWidget* sheet = shownSheetWith<QAbstractButton>();
        ASSERT_TRUE(sheet);
        QStringList labels;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("Push Revision")) << action << ": " << labels.join('|').toStdString();
        EXPECT_TRUE(labels.contains(head)) << action;
        sheet->close();
        drainMainQueue();
    }

    // Found by its hash as typed, too short to be a commit's.
    open(window->window());
    QTest::keyClicks(field(), head.left(4));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return titles().contains(shown); }))
        << titles().join(" | ").toStdString();
    press(Qt::Key_Escape);
    drainMainQueue();

    // Return on the row runs Show in History, as a click on HEAD's row in the sidebar.
    open(window->window());
    ASSERT_TRUE(select(shown));
    press(Qt::Key_Return);
    VLPathControl* path = window->mainContentViewController().navigationBarViewController().pathControl();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return path->titleOfItemAtIndex(2) == "History"; }))
        << path->titleOfItemAtIndex(2).toStdString();

    QGuiApplication::clipboard()->setText("before");
    open(window->window());
    ASSERT_TRUE(select(shown));
    press(Qt::Key_Tab);
    QTest::keyClicks(field(), "Copy Branch Name");
    press(Qt::Key_Return);
    drainMainQueue();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// What changes behind the open palette (a fetch, another program) shows without a keystroke: a
// deleted branch stayed listed, and Checkout Branch on it asked to stash the local changes.
TEST_F(PaletteTest, refsStashesAndRemotesChangedBehindTheOpenPaletteAreListedAgainAtOnce)
{
    struct Case {
        QStringList command;
        const char* typed;
        QStringList listed;
        const char* gone;
    };
    const QList<Case> cases = {
        {{"branch", "-m", "bugfix", "bugfix-renamed"}, "bugfix", {"bugfix-renamed"}, "bugfix"},
        {{"tag", "v9-quick"}, "v9", {"v9-quick"}, ""},
        {{"stash", "drop", "-q"}, "feature work", {}, "feature work in progress"},
        {{"remote", "add", "upstream", "https://example.com/upstream.git"}, "upstream", {"upstream"}, ""},
    };
    open(window->window());
    for (const Case& change : cases) {
        SCOPED_TRACE(change.command.join(' ').toStdString());
        field()->selectAll();
        QTest::keyClicks(field(), change.typed);
        settleRows();
        folders.git(change.command, "repo");
        reloadRecord();
        settleRows();
        ASSERT_TRUE(palette().window()->isVisible());
        for (const QString& title : change.listed)
            EXPECT_TRUE(titles().contains(title)) << titles().join(", ").toStdString();
        if (*change.gone) {
            EXPECT_FALSE(titles().contains(change.gone)) << titles().join(", ").toStdString();
        }
    }
}

// The actions of a branch deleted or renamed behind the palette acted on nothing (Checkout Branch
// asked to stash the local changes first): the palette goes back to the branch list, which no
// longer has it. A change that leaves the branch keeps its actions.
TEST_F(PaletteTest, theActionsOfABranchGoneBehindTheOpenPaletteGiveWayToTheListWithoutIt)
{
    struct Case {
        QString branch;
        QStringList command;
        bool keepsActions;
    };
    const QList<Case> cases = {
        {"bugfix", {"tag", "v9-quick"}, true},
        {"bugfix", {"branch", "-f", "bugfix", "HEAD~3"}, true},
        {"bugfix", {"branch", "-m", "bugfix", "bugfix-renamed"}, false},
        {"bugfix-renamed", {"branch", "-D", "bugfix-renamed"}, false},
    };
    open(window->window());
    for (const Case& change : cases) {
        SCOPED_TRACE(change.command.join(' ').toStdString());
        field()->selectAll();
        QTest::keyClicks(field(), change.branch);
        settleRows();
        ASSERT_EQ(selectedTitle(), change.branch);
        press(Qt::Key_Tab);
        ASSERT_TRUE(view().showsActions());
        ASSERT_TRUE(titles().contains("Checkout Branch"));
        folders.git(change.command, "repo");
        reloadRecord();
        settleRows();
        ASSERT_TRUE(palette().window()->isVisible());
        EXPECT_EQ(view().showsActions(), change.keepsActions);
        if (change.keepsActions) {
            EXPECT_EQ(view().itemTitleLabel()->text(), change.branch);
            EXPECT_TRUE(titles().contains("Checkout Branch"));
            press(Qt::Key_Escape);
        } else {
            EXPECT_EQ(field()->text(), change.branch) << "the text the branch was found by";
            EXPECT_EQ(view().itemView()->height(), 0);
            EXPECT_FALSE(titles().contains(change.branch)) << titles().join(", ").toStdString();
            EXPECT_FALSE(titles().contains("Checkout Branch"));
        }
    }
}

// The palette stayed up over a window that closed, and its rows ran on that window's repository.
// Only the window it shows over takes it along.
TEST_F(PaletteTest, thePaletteClosesWithTheWindowItShowsOver)
{
    for (const bool showsOverTheClosingWindow : {true, false}) {
        SCOPED_TRACE(showsOverTheClosingWindow);
        auto other = VLMainWindowControllerManager::sharedManager().createWindowController();
        other->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(other->window()));
        open(other->window());
        if (!showsOverTheClosingWindow) {
            palette().window()->close();
            open(window->window());
        }
        QTest::keyClicks(field(), "bugfix");
        settleRows();
        other->close();
        drainMainQueue();
        EXPECT_EQ(palette().window()->isVisible(), !showsOverTheClosingWindow);
        palette().window()->close();
    }
}
