/*
 * Drives the application's main window over a real git repository through its menus, sheets, stash
 * list and reflog list, and checks the outcome both in the widgets and by running git itself. The
 * fixture opens one window before a test and takes it down afterwards; the tests share it together
 * with the inherited `folders` (paths and git runs) and `record` (the repository's model).
 * Typically a test changes the repository with git, calls settle(), opens a menu or view and then
 * polls with pumpMainQueueUntil, because lists, popups and sheets may appear some time after the
 * call that asked for them. The menu helpers find an item by the command in its object name, so a
 * reworded title does not break them but a renamed command does. A few tests skip the window and
 * work on an item controller or a generated menu directly.
 */
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "KDTableView.h"
#include "PaintedTextRecorder.h"
#include "RefsWindowFixture.h"
#include "RepositoryFingerprint.h"
#include "ScopedEnvironmentVariable.h"
#include "ShownChild.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLActiveRepositoryController.h"
#include "VLBranchMenuGenerator.h"
#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewStyles.h"
#include "VLGPGKey.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGeneralViewStyles.h"
#include "VLGitChangesetEntry.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLHistoryCommitHeaderCellView.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLPathControl.h"
#include "VLRefLogItemController.h"
#include "VLRefLogItemDelegate.h"
#include "VLRefLogTouchBarController.h"
#include "VLRefLogViewController.h"
#include "VLRefLogViewHelpers.h"
#include "VLRefSelectorItemController.h"
#include "VLRepositoryStashesTouchBarController.h"
#include "VLRepositoryViewController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLTouchBarStripView.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

namespace {

// The Tag menu, its sheets and the reflog view in a main window over a real repository.
class TagsAndReflog : public RefsWindowFixture {
protected:
    // Many refs at once, in one git run: update-ref's commands ("create <ref> <revision>" lines).
    void updateRefs(const QByteArray& commands)
    {
        // One git process takes the whole batch. The menu tests need 450 tags or 450 remote
        // branches, and a git run for each of them would make the set-up far slower than the test
        // itself.
        QProcess updateRef;
        updateRef.setWorkingDirectory(folders.path("repo"));
        updateRef.start("git", {"update-ref", "--stdin"});
        updateRef.write(commands);
        // git carries out the commands of update-ref --stdin once its input ends. With the channel
        // left open it would go on reading, and waitForFinished would sit out its 30 seconds.
        updateRef.closeWriteChannel();
        // Asserts that the process ended in time; that the refs arrived is established by the
        // callers, which wait until the record counts them. A failed ASSERT leaves just this
        // helper, so the callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as
        // well.
        ASSERT_TRUE(updateRef.waitForFinished(30000));
    }
    // Order matters here: the shared search controller manager is created before the base fixture
    // and thus before the test's window, and the repository has its user before the window loads
    // it. The window is then given the repository, shown, waited for until it is exposed, and
    // settled, so a test starts with a visible window and a loaded model.
    void SetUp() override
    {
        VLSearchControllerManager::sharedManager();
        RefsWindowFixture::SetUp();
        // Commits, annotated tags and stashes record who made them. Setting the name and address
        // in the repository makes these tests independent of the git configuration of the machine
        // they run on.
        folders.git({"config", "user.name", "Tagger"}, "repo");
        folders.git({"config", "user.email", "tagger@example.com"}, "repo");
        window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
            record, nullptr);
        window->showRepository(record);
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        settle();
    }

    // Undoes SetUp from the outside in. The fixture gives up its own pointer to the window
    // controller, the manager closes its windows and lets its controllers go, and the repository
    // stops being an active one. The queue is drained before the base class tears down, so work
    // still queued runs while the repository's folder and record are there.
    void TearDown() override
    {
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        drainMainQueue();
        RefsWindowFixture::TearDown();
    }

    // Null before SetUp has made the window and again after TearDown has reset it, so whoever asks
    // for the window in between gets no pointer to a window that is going away.
    QWidget* repositoryWindow() override { return window ? window->window() : nullptr; }

    // Shows the repository's reflog in the window and answers its view.
    VLRefLogViewController* showReflog()
    {
        window->showReflogForRepositoryWithUUID(record->uuid());
        drainMainQueue();
        // The cast gives null when the window shows some other view in the detail place, which is
        // why the callers assert on the result first. One drain suffices for the view to exist but
        // says nothing of its entries: tests that read rows still have to wait for them.
        return dynamic_cast<VLRefLogViewController*>(
            window->mainContentViewController().repositoryViewController()->detailViewController());
    }

    // Shows the repository's reflog in the window; its entries' list once it shows, or null.
    QListWidget* shownReflogList()
    {
        window->showReflogForRepositoryWithUUID(record->uuid());
        QListWidget* list = nullptr;
        // The list is looked up afresh in each pass, since it need not exist when the wait begins.
        // Visibility is part of the condition because a view can create its list before it is
        // shown.
        pumpMainQueueUntil([&] {
            list = window->window()->findChild<QListWidget*>("refLogList");
            return list && list->isVisible();
        });
        // A list that exists but is still hidden when the wait gives up counts as absent, so
        // callers have a single null check to make.
        return list && list->isVisible() ? list : nullptr;
    }

    // The ref selector's list once it shows, or null.
    static KDTableView* shownRefSelector()
    {
        // The search runs over the application's top-level widgets and not over the main window's
        // children, so it finds the selector in whatever window holds it. A selector that was
        // closed but not deleted yet fails the visibility check and is passed over.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* table = top->findChild<KDTableView*>("refSelectorList"); table && table->isVisible())
                return table;
        return nullptr;
    }

    // Looked up by object name at each call and not kept. A null answer is turned into a test
    // failure by openMenu, which asserts on the menu it is given.
    QMenu* tagMenu() const { return window->mainWindow()->findChild<QMenu*>(QStringLiteral("tagMenu")); }

    QMenu* branchMenu() const
    {
        return window->mainWindow()->findChild<QMenu*>(QStringLiteral("branchMenu"));
    }

    // Opens the menu as a person would and answers it once it is shown.
    void openMenu(QMenu* menu)
    {
        ASSERT_TRUE(menu);
        // popup() returns at once, where exec() would run its own event loop and hold the test
        // until the menu closed. QMenu emits aboutToShow on the way, so entries that are made on
        // demand exist by the time the menu is exposed, and the menu has been laid out for
        // actionGeometry.
        menu->popup(window->window()->geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }

    // Opens the menu (and its submenu of that name) and clicks the item of the command, after
    // `whileOpen` when given.
    void clickMenuItem(QMenu* menu, const char* command, const QString& submenu = {},
                       const std::function<void()>& whileOpen = {})
    {
        openMenu(menu);
        if (!submenu.isEmpty()) {
            // Restricted to direct children so that a menu of the same name deeper down cannot be
            // picked by mistake.
            QMenu* sub = menu->findChild<QMenu*>(submenu, Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(sub);
            // A click on the submenu's own item opens it, as it would for a user. Afterwards
            // `menu` is pointed at the submenu, so the search for the command and the final click
            // both work on the submenu's actions and geometry; its geometry is meaningful once it
            // is visible, hence the wait.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return sub->isVisible(); }));
            menu = sub;
        }
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(command))
                item = action;
        ASSERT_TRUE(item) << command;
        // Clicking a disabled menu item does nothing in Qt. Without this check the test would go
        // on and fail later, at a sheet that never came, with no hint that the item was disabled.
        ASSERT_TRUE(item->isEnabled()) << command;
        // Runs after the item was found enabled and before it is clicked. That lets a test change
        // the repository between opening the menu and choosing from it: the signature test
        // replaces a signed tag with an unsigned one at this point.
        if (whileOpen)
            whileOpen();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        drainMainQueue();
    }

    // Without a tag the command is looked for in the Tag menu itself, as with createNewTag:. With
    // one it is looked for in that tag's submenu, whose object name is the ref name behind the
    // prefix "tag:", so "kept" leads to the submenu "tag:kept".
    void clickTagMenuItem(const char* command, const QString& tag = {},
                          const std::function<void()>& whileOpen = {})
    {
        clickMenuItem(tagMenu(), command, tag.isEmpty() ? QString() : QStringLiteral("tag:") + tag,
                      whileOpen);
    }

    // Joins the text of the sheet's visible labels, titles and explanations included, one per
    // line. Tests therefore look for a phrase with contains() and do not compare the whole. Hidden
    // labels are left out, since a label can keep a message that no longer applies after it was
    // hidden.
    static QString errorText(QWidget* sheet)
    {
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible())
                texts.append(label->text());
        return texts.join(QLatin1Char('\n'));
    }

    // Gives the hash the tag's ref holds, unpeeled: for an annotated tag that is the tag object,
    // for a lightweight one the commit. for-each-ref prints nothing for a ref that does not exist
    // and still succeeds, so an empty string means there is no such tag. The pattern also matches
    // refs below the name: "release" would list refs/tags/release/1.
    QString refValue(const QString& name) const
    {
        return QString::fromLatin1(
            folders.git({"for-each-ref", "--format=%(objectname)", "refs/tags/" + name}, "repo").trimmed());
    }

    std::shared_ptr<VLMainWindowController> window;
};

} // namespace

// A message makes the tag an annotated one, with an object of its own that records the tagger and
// the time. Redo has to point the ref at that same object again; running git tag a second time
// would make another object with another hash, and for a signed tag would need the signature
// again.
TEST_F(TagsAndReflog, createsAnAnnotatedTagFromTheMenuAndRedoBringsBackTheSameObject)
{
    clickTagMenuItem("createNewTag:");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "main") << "HEAD's branch";
    QPushButton* create = buttonTitled(sheet, "Create Tag");
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled()) << "no name yet";
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v1.0");
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "First release");
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    settle();
    // Kept before the undo. Deleting a tag's ref leaves its object in the repository, so this hash
    // stays valid for the comparison after the redo.
    const QString object = refValue("v1.0");
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(folders.git({"cat-file", "-t", object}, "repo").trimmed(), "tag");
    // The record must know the tag too, not just the repository on disk. The settle() above gives
    // it the chance to take up git's change; the same pair of checks is made after the undo.
    ASSERT_TRUE(record->tagForRefName("v1.0"));
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Create Tag");

    undo();
    settle();
    EXPECT_TRUE(refValue("v1.0").isEmpty());
    EXPECT_FALSE(record->tagForRefName("v1.0"));
    redo();
    settle();
    EXPECT_EQ(refValue("v1.0"), object) << "the same tag object, not a new unsigned one";
}

// The revision's suggestions stand over the sheet while the user types: one click on Create Tag,
// as the mouse delivers it through the window, closes them and creates the tag.
TEST_F(TagsAndReflog, oneClickOnCreateTagCreatesTheTagWhileSuggestionsAreShown)
{
    clickTagMenuItem("createNewTag:");
    // The sheet may be deleted once it has done its work. QPointer becomes null then, so the wait
    // at the end can accept either a hidden sheet or a deleted one without touching freed memory.
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v2.0");
    auto* revision = sheet->findChild<QLineEdit*>("startingRevisionField");
    revision->clear();
    revision->setFocus();
    QTest::keyClicks(revision, "mai");
    // The suggestions arrive in a popup some time after the typing, so the test waits for one
    // before going on. Without it the click below would land on a plain sheet and the case under
    // test would not occur.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
    // Completes the revision to "main" with the popup already up. The field then names a commit by
    // what was typed alone, with no suggestion picked, so the click is free to submit the sheet.
    QTest::keyClicks(revision, "n");
    QPushButton* create = buttonTitled(sheet, "Create Tag");
    ASSERT_TRUE(create->isEnabled());
    // The click goes to the native window handle, so Qt decides who receives it while a popup is
    // open. Given the button widget instead, QTest would hand the event straight to it and bypass
    // the popup, which is the very thing to be tested. For the same reason the button's centre is
    // converted to the window's coordinates.
    QWindow* window = sheet->window()->windowHandle();
    ASSERT_TRUE(window);
    const QPoint inWindow = create->mapTo(sheet->window(), create->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !refValue("v2.0").isEmpty(); }));
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}

// X11 hands a press beside the suggestions to them, not to the field the user clicked, and Qt does
// not replay it there: the keys must follow the click as anywhere else on the sheet.
TEST_F(TagsAndReflog, aClickOnTheMessageBesideTheSuggestionsTakesTheKeysThere)
{
    clickTagMenuItem("createNewTag:");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* revision = sheet->findChild<QLineEdit*>("startingRevisionField");
    auto* message = sheet->findChild<QPlainTextEdit*>("messageField");
    revision->clear();
    revision->setFocus();
    QTest::keyClicks(revision, "mai");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* popup = QApplication::activePopupWidget();
    const QPoint global = message->mapToGlobal(message->rect().center());
    // The press is built by hand and sent to the popup, as happens when a popup holds the mouse.
    // Its local position is the message field's centre in the popup's coordinates, and its global
    // position is the real place on the screen. For the press the left button stands in both
    // button arguments; for the release the set of buttons still held is empty.
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(popup, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, popup->mapFromGlobal(global), global, Qt::LeftButton, {},
                        {});
    QApplication::sendEvent(popup, &release);
    pumpMainQueueUntil([&] { return QApplication::activePopupWidget() == nullptr; });
    // The keys go to whatever widget has the focus now, as a keyboard's would. Typed at `message`
    // directly they would arrive there even if the click had not moved the focus, and the test
    // would prove nothing.
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), "Release");
    EXPECT_EQ(message->toPlainText(), "Release");
    // The revision still reads what was typed: neither the click nor the closing of the popup put
    // a suggestion in its place or sent the new keys there.
    EXPECT_EQ(revision->text(), "mai");
}

// One sheet stays open while its name, signature and revision run through their refusals. That way
// the test also covers the way back: the message has to follow the field as it changes, and the
// button has to be enabled again once the reason is gone. At the end the sheet is cancelled, and
// neither a tag nor an undo step may remain.
TEST_F(TagsAndReflog, theSheetSaysWhyATagCannotBeCreated)
{
    folders.git({"tag", "v0"}, "repo");
    settle();
    commands().createNewTagFromRevision();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* create = buttonTitled(sheet, "Create Tag");
    auto* name = sheet->findChild<QLineEdit*>("refNameField");
    QTest::keyClicks(name, "v0");
    EXPECT_FALSE(create->isEnabled());
    EXPECT_TRUE(errorText(sheet).contains("A tag with this name already exists."))
        << errorText(sheet).toStdString();
    // git keeps a tag as a file, so a tag can hold no other tags.
    folders.git({"tag", "release/1"}, "repo");
    // The sheet was opened before release/1 existed. Settling lets the model learn of the new tag,
    // so that the name "release" can be judged against it below.
    settle();
    // The first two names collide with refs in opposite directions. v0/fix needs a directory where
    // the tag v0 is, and "release" needs a name that release/1 already uses as a group. The other
    // two break git's rules for ref names, whatever tags there are.
    for (const auto& [typed, why] :
         {std::pair{"v0/fix", "“v0” is a tag, so it cannot hold other tags."},
          std::pair{"release", "A ref group with this name already exists."},
          std::pair{"v1.lock",
                    "v1.lock is not a valid ref format. No part of a name between “/” can end with “.lock”."},
          std::pair{"v1..2", "A name cannot hold “..”."}}) {
        // keyClicks adds to what the field holds. Without clearing it, "v0/fix" typed after "v0"
        // would read "v0v0/fix" and be judged as a different name.
        name->clear();
        QTest::keyClicks(name, typed);
        EXPECT_FALSE(create->isEnabled()) << typed;
        EXPECT_TRUE(errorText(sheet).contains(why)) << errorText(sheet).toStdString();
    }
    name->clear();
    // A name with a leading dash would read as an option on a git command line, so it is refused
    // for its form even though no other tag stands in its way.
    QTest::keyClicks(name, "-v");
    EXPECT_TRUE(errorText(sheet).contains("-v is not a valid ref format"));
    name->clear();
    QTest::keyClicks(name, "v2");
    auto* sign = sheet->findChild<QCheckBox*>("signCheckBox");
    // Clicked only if the box is off, so the test does not depend on how the sheet presets it. The
    // click goes 4 pixels in from the left edge at half height, onto the box itself: the centre of
    // a check box that is stretched wide can lie beyond its label, where a click does nothing.
    if (!sign->isChecked())
        QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(4, sign->height() / 2));
    // The keys as the identity area lists them: none here, so the row that chooses none.
    auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
    ASSERT_TRUE(keys);
    keys->setCurrentIndex(keys->count() - 1);
    EXPECT_TRUE(keys->currentText() == "No GPG Key" || keys->currentText() == "GPG Key Not Found")
        << keys->currentText().toStdString();
    // The reasons come one after another. With no message the sheet asks for one; once "Signed" is
    // typed the message is fine, and what remains is that no key was chosen.
    EXPECT_TRUE(errorText(sheet).contains("Message cannot be empty when signing tags."));
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Signed");
    EXPECT_TRUE(errorText(sheet).contains("Choose the GPG key to sign the tag with."))
        << "no key: never git's default key instead";
    EXPECT_FALSE(create->isEnabled());
    // Both refusals were about signing. With the box off again, the name v2 and its message are
    // enough, and the button comes back without the key row being touched.
    QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(4, sign->height() / 2));
    EXPECT_TRUE(create->isEnabled());
    // A revision that names nothing is answered in the sheet before git runs.
    auto* revision = sheet->findChild<QLineEdit*>("startingRevisionField");
    revision->clear();
    QTest::keyClicks(revision, "no-such-revision");
    // An unknown revision does not disable the button while it is typed. It is looked up on
    // submission, so the test has to click before it can expect the message, and the sheet must
    // stay open to show it.
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    drainMainQueue();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(errorText(sheet).contains("“no-such-revision” names no commit of this repository."))
        << errorText(sheet).toStdString();
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(refValue("v2").isEmpty());
    EXPECT_FALSE(controller()->undoController()->canUndo());
}

// gpg refusing to sign (a cancelled passphrase, a broken program) gives the sheet back as it was
// typed once the error is closed, and makes nothing.
TEST_F(TagsAndReflog, aSignatureGPGRefusesGivesTheSheetBackAsTyped)
{
    TemporaryGPGHome gnupg;
    const QString fingerprint = gnupg.makeKey("Tagger <tagger@example.com>");
    // The key exists in gpg's keyring already; here it is put into the application's model and
    // saved as well, so the sheet has an entry for it. The sheet is later expected to have this
    // fingerprint selected although the test never picks it.
    VLGPGKey::gpgKeyWithFingerprint(fingerprint, "Tagger", "tagger@example.com", mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));
    folders.writeFile("gpg-refuses", "#!/bin/sh\necho 'no passphrase given' >&2\nexit 1\n");
    // git runs the configured program directly, so the script has to be executable. If it were
    // not, git would fail to start it, which is another failure than a gpg that runs, writes its
    // reason to standard error and exits with 1.
    QFile::setPermissions(folders.path("gpg-refuses"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folders.git({"config", "gpg.program", folders.path("gpg-refuses")}, "repo");
    folders.git({"config", "user.signingkey", fingerprint}, "repo");
    settle();
    // Taken after the configuration and the script are in place and before the sheet opens, so the
    // comparison at the end covers just what the refused attempt did to the repository.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    commands().createNewTagFromRevision();
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v3.0");
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Third release");
    auto* sign = sheet->findChild<QCheckBox*>("signCheckBox");
    QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(4, sign->height() / 2));
    ASSERT_TRUE(sign->isChecked());
    QPushButton* create = buttonTitled(sheet, "Create Tag");
    ASSERT_TRUE(create->isEnabled()) << errorText(sheet).toStdString();
    QTest::mouseClick(create, Qt::LeftButton);

    // Three things follow one another from here: the filled-in sheet closes, an alert shows the
    // error, and closing the alert brings the sheet back. The test waits for each step before
    // looking at the next one.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert && alert->findChild<QPushButton*>() && buttonTitled(alert, "Close"));
    EXPECT_FALSE(alert->findChild<QLineEdit*>("refNameField")) << "the error first";
    click(alert, "Close");
    QWidget* again = nullptr;
    // shownSheet() may still answer the alert while that is closing. The wait therefore asks for a
    // sheet with a name field, which the alert was just shown not to have.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        again = shownSheet();
        return again && again->findChild<QLineEdit*>("refNameField");
    }));
    EXPECT_EQ(again->findChild<QLineEdit*>("refNameField")->text(), "v3.0");
    EXPECT_EQ(again->findChild<QPlainTextEdit*>("messageField")->toPlainText(), "Third release");
    EXPECT_EQ(again->findChild<QLineEdit*>("startingRevisionField")->text(), "main");
    EXPECT_TRUE(again->findChild<QCheckBox*>("signCheckBox")->isChecked());
    // Compared by the row's data, which holds the fingerprint, and not by its text, which is made
    // for reading.
    EXPECT_EQ(again->findChild<QComboBox*>("gpgKeyField")->currentData().toString(), fingerprint);
    EXPECT_TRUE(buttonTitled(again, "Create Tag")->isEnabled());

    EXPECT_TRUE(refValue("v3.0").isEmpty());
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
    // The failed command must not leave an undo step: there is no tag that an undo could take
    // away.
    EXPECT_FALSE(undoController().canUndo());
    click(again, "Cancel");
    settle();
    // Cancelling the sheet that was given back ends the matter. If the error handling offered the
    // sheet once more, it would be attached to the window here.
    EXPECT_FALSE(KDAttachedSheet(repositoryWindow())) << "cancelled, it stays closed";
    EXPECT_TRUE(refValue("v3.0").isEmpty());
}

// git refusing the new branch after the sheet closed (another git's lock on it) gives the sheet
// back as it was submitted once the error is closed, and makes nothing.
TEST_F(TagsAndReflog, aBranchGitRefusesGivesTheSheetBackAsTyped)
{
    // git creates <ref>.lock exclusively before it writes a ref, so a lock file that already
    // exists makes the creation fail. The name itself is free and well formed, which means the
    // sheet has nothing to object to and the refusal comes from git after the sheet has closed.
    folders.writeFile("repo/.git/refs/heads/topic.lock", "");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    clickMenuItem(branchMenu(), "createNewBranch:");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "topic");
    // The tracking box is ticked so that the sheet coming back has a state to lose: a sheet that
    // merely opened anew would have the name empty and might have the box off.
    auto* track = sheet->findChild<QCheckBox*>("trackCheckBox");
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(4, track->height() / 2));
    ASSERT_TRUE(track->isChecked());
    click(sheet, "Create Branch");

    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert && buttonTitled(alert, "Close"));
    EXPECT_FALSE(alert->findChild<QLineEdit*>("refNameField")) << "the error first";
    click(alert, "Close");
    QWidget* again = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        again = shownSheet();
        return again && again->findChild<QLineEdit*>("refNameField");
    }));
    EXPECT_EQ(again->findChild<QLineEdit*>("refNameField")->text(), "topic");
    EXPECT_EQ(again->findChild<QLineEdit*>("startingRevisionField")->text(), "main");
    EXPECT_TRUE(again->findChild<QCheckBox*>("trackCheckBox")->isChecked());
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
    EXPECT_FALSE(undoController().canUndo());

    // Once the other git is done, the sheet given back creates what was typed.
    QFile::remove(folders.path("repo/.git/refs/heads/topic.lock"));
    click(again, "Create Branch");
    // git writes the branch's tracking after the branch itself: wait for the command's end.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/topic").isEmpty(); }));
    settle();
    // The branch has to stand where main stands, and the configuration has to name refs/heads/main
    // as what it merges from. The second check shows that the ticked box of the returned sheet is
    // acted on and not just displayed.
    EXPECT_EQ(hashOf("refs/heads/topic"), hashOf("refs/heads/main"));
    EXPECT_EQ(folders.git({"config", "branch.topic.merge"}, "repo").trimmed(), "refs/heads/main");
    EXPECT_FALSE(KDAttachedSheet(repositoryWindow()));
}

// Two kinds of tag are involved: "kept" has a tag object of its own, "light" is a bare ref to the
// commit. The first round deletes one and checks that the other stays and that undo restores it;
// the second deletes both with one command, which has to give a single undo step that counts them.
TEST_F(TagsAndReflog, deletesATagFromItsMenuAndUndoRestoresIt)
{
    folders.git({"tag", "-a", "-m", "Kept", "kept"}, "repo");
    folders.git({"tag", "light"}, "repo");
    settle();
    const QString object = refValue("kept");
    clickTagMenuItem("deleteTag:", "kept");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel*>("messageTitle")->text(), "Delete Tag");
    QTest::mouseClick(buttonTitled(sheet, "Delete Tag"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(refValue("kept").isEmpty());
    EXPECT_FALSE(refValue("light").isEmpty());
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Delete Tag");
    undo();
    settle();
    // The very hash from before the deletion. Creating the tag anew with the same message would
    // give an object with a new date, so equality shows that the ref was put back to the old
    // object.
    EXPECT_EQ(refValue("kept"), object);

    commands().deleteTags({record->tagForRefName("kept"), record->tagForRefName("light")});
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Tags"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(refValue("kept").isEmpty());
    EXPECT_TRUE(refValue("light").isEmpty());
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Delete 2 Tags");
}

// A tag deleted here that a remote keeps comes back with the next fetch: the sheet says which remote
// keeps it, and a remote that cannot be reached still lets the tag be deleted here.
TEST_F(TagsAndReflog, theDeleteTagSheetSaysWhetherEachRemoteKeepsTheTag)
{
    // The remotes are set up to answer differently. "origin" is a bare repository that receives
    // one of the two tags, while "down" points to a path where no repository was made, so asking
    // it has to fail without holding up the deletion.
    folders.makeBareRepository("origin.git");
    folders.git({"remote", "add", "origin", folders.path("origin.git")}, "repo");
    folders.git({"remote", "add", "down", folders.path("nowhere.git")}, "repo");
    folders.git({"tag", "pushed"}, "repo");
    folders.git({"tag", "-a", "-m", "Here only", "local"}, "repo");
    folders.git({"push", "-q", "origin", "refs/tags/pushed"}, "repo");
    settle();
    const struct {
        const char* tag;
        QString origin;
    } cases[] = {
        {"pushed", "\u201corigin\u201d keeps the tag: a fetch can bring it back."},
        {"local", "\u201corigin\u201d does not have the tag."},
    };
    // A sheet per tag, both deleted in the end. The tag that origin keeps and the one it does not
    // have differ in the line for origin, while the line for "down" is the same kind of failure in
    // both rounds.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.tag);
        clickTagMenuItem("deleteTag:", expected.tag);
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        auto* remotes = sheet->findChild<QLabel*>("remotesLabel");
        ASSERT_TRUE(remotes);
        EXPECT_TRUE(remotes->isVisible());
        // While the remotes are being asked the label begins with "Asking". Afterwards it has a
        // line for each remote, and the checks look for the lines without relying on their order.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !remotes->text().startsWith("Asking"); }));
        const QStringList lines = remotes->text().split('\n');
        EXPECT_TRUE(lines.contains(expected.origin)) << remotes->text().toStdString();
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
            // The fixed text up to the blank after the colon is 52 characters long. A line of more
            // than 60 therefore carries at least nine characters of an actual reason, whatever
            // wording git gives it.
            return line.startsWith("\u201cdown\u201d could not be asked whether it keeps the tag: ") &&
                   line.size() > 60;
        })) << remotes->text().toStdString();
        // The sheet, sized while it asked, grows for the answer: no line of its texts is cut.
        QCoreApplication::processEvents();
        // heightForWidth is the height a wrapped label needs at the width it has now. A label
        // lower than that would cut off its last line, which could happen if the sheet kept the
        // size it had for the short text shown while asking.
        for (const auto* label : {remotes, sheet->findChild<QLabel*>("messageText")})
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        QPushButton* submit = buttonTitled(sheet, "Delete Tag");
        ASSERT_TRUE(submit->isEnabled());
        QTest::mouseClick(submit, Qt::LeftButton);
        settle();
        EXPECT_TRUE(refValue(expected.tag).isEmpty());
    }
    // ls-remote reads the remote itself, so this shows that the tag survived there. The count is 1
    // because the pushed tag is lightweight; an annotated one would be listed a second time with
    // its peeled commit.
    EXPECT_EQ(folders.git({"ls-remote", "--tags", "origin"}, "repo").count("refs/tags/pushed"), 1)
        << "deleted here only";
}

// Without a remote there is nothing to ask, and the sheet says nothing of remotes.
TEST_F(TagsAndReflog, theDeleteTagSheetOfARepositoryWithoutRemotesSaysNothingOfThem)
{
    folders.git({"tag", "alone"}, "repo");
    settle();
    clickTagMenuItem("deleteTag:", "alone");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* remotes = sheet->findChild<QLabel*>("remotesLabel");
    // Both ways of saying nothing are accepted, a sheet without the label and one that keeps it
    // hidden.
    EXPECT_FALSE(remotes && remotes->isVisible());
}

// Three tags cover the cases: "signed" has a signature, "annotated" has an object but no
// signature, and "light" has no object at all. The command is disabled for the last two. For the
// first it is run twice, the second time after the signature has gone while the menu was open, so
// the answer has to come from git and not from what the menu knew.
TEST_F(TagsAndReflog, verifyingFromTheMenuShowsTheSignatureInAPopoverAndIsOffForAnUnsignedTag)
{
    TemporaryGPGHome gnupg;
    const QString key = gnupg.makeKey(QStringLiteral("Tagger <tagger@example.com>"));
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "Signed", "signed"}, "repo");
    folders.git({"tag", "-a", "-m", "Unsigned", "annotated"}, "repo");
    folders.git({"tag", "light"}, "repo");
    settle();
    // Emitting the signal has the menu bring its entries up to date as opening it would, without a
    // popup on the screen. That is enough here, since the items are just inspected.
    Q_EMIT tagMenu()->aboutToShow();
    for (const char* name : {"light", "annotated"}) {
        QMenu* tag = tagMenu()->findChild<QMenu*>(QStringLiteral("tag:") + QLatin1String(name),
                                                  Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(tag) << name;
        EXPECT_FALSE(tag->findChild<QAction*>("verifyTag:")->isEnabled()) << name << " has no signature";
    }
    // Waits until the window has a presenter that is showing and answers its popover, or null when
    // the wait runs out. It looks among the window's direct children in each pass, because the
    // presenter may not exist before the first use. It must be called again for the second
    // popover.
    const auto shownPopover = [&]() -> VLGPGSignaturePopoverViewController* {
        VLTagSignaturePopoverPresenter* presenter = nullptr;
        if (!pumpMainQueueUntil([&] {
                presenter = window->window()->findChild<VLTagSignaturePopoverPresenter*>(
                    QString(), Qt::FindDirectChildrenOnly);
                return presenter && presenter->isShown();
            }))
            return nullptr;
        return &presenter->popoverViewController();
    };
    clickTagMenuItem("verifyTag:", "signed");
    VLGPGSignaturePopoverViewController* popover = shownPopover();
    ASSERT_TRUE(popover);
    ASSERT_EQ(popover->shownContentName(), "signatureDetails");
    const auto* status = popover->view()->findChild<QLabel*>("signatureStatus");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), "Signature Good");
    // Closed before the next round, so that the wait in shownPopover cannot be satisfied by this
    // popover still being up.
    popover->view()->window()->close();

    // Made anew without a signature while the menu was open: git finds none, and the popover says so.
    clickTagMenuItem("verifyTag:", "signed", [&] {
        // -f replaces the tag with a new, unsigned object of the same name. It runs while the menu
        // is open and its item was enabled for the signed tag, so the command starts on knowledge
        // that is out of date.
        folders.git({"tag", "-f", "-a", "-m", "Unsigned now", "signed"}, "repo");
    });
    popover = shownPopover();
    ASSERT_TRUE(popover);
    // The popover can be up before git's answer is in, so the page for a missing signature is
    // waited for and not expected at once.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popover->shownContentName() == "signatureNotFound"; }));
    const auto* notFound = popover->view()->findChild<QLabel*>("signatureNotFoundText");
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->text(), "No Signature Found");
    EXPECT_LE(popover->view()->window()->height(), notFound->parentWidget()->sizeHint().height())
        << "the popover is as tall as its one line, not as its largest page";
    EXPECT_FALSE(window->window()->findChild<QMessageBox*>()) << "the popover, no alert";
    popover->view()->window()->close();
}

// Tab in the window's search field goes to the list it searches, where the arrow keys go on.
TEST_F(TagsAndReflog, tabFromTheSearchFieldGoesToTheStashesOrReflogListItSearches)
{
    folders.writeFile("repo/s.txt", "wip");
    folders.git({"stash", "push", "-q", "-m", "one"}, "repo");
    settle();
    // Each view is paired with a function that shows it and answers its list, so the loop below
    // puts both through the same steps. The functions run inside the loop, one view at a time,
    // because showing the second replaces the first.
    const std::pair<const char*, std::function<QWidget*()>> views[] = {
        {"stashes",
         [&]() -> QWidget* {
             window->showStashesForRepositoryWithUUID(record->uuid());
             QTreeWidget* list = nullptr;
             pumpMainQueueUntil([&] {
                 list = window->window()->findChild<QTreeWidget*>("stashesList");
                 return list && list->isVisible() && list->topLevelItemCount() == 1;
             });
             return list;
         }},
        {"reflog", [&]() -> QWidget* { return shownReflogList(); }},
    };
    for (const auto& [name, show] : views) {
        SCOPED_TRACE(name);
        QWidget* list = show();
        ASSERT_TRUE(list && list->isVisible());
        // A widget reports hasFocus() only while its window is the active one. Without this the
        // Tab key could move the focus correctly and the check would still fail.
        QApplication::setActiveWindow(window->window());
        VLSearchController* search =
            VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
        ASSERT_TRUE(search && search->searchField());
        search->searchField()->setFocus();
        QTest::keyClick(search->searchField(), Qt::Key_Tab);
        EXPECT_TRUE(list->hasFocus())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
    }
}

// The report is read straight from its controller, with no window involved. One tag and no stash
// show how both a filled and an empty section look.
TEST_F(TagsAndReflog, theReportHasTheTagsAndStashesSections)
{
    folders.git({"tag", "v1"}, "repo");
    settle();
    const QVariantMap report = VLGitRepositoryReportController::reportForRepository(record);
    const QVariantList tags = report.value("tags").toList();
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags.first().toMap().value("fullRefName").toString(), "refs/tags/v1");
    // Checked before the value, since value() on a key that is not in the map would also give an
    // empty list: the section has to be present even though there is nothing in it.
    EXPECT_TRUE(report.contains("stashes"));
    EXPECT_TRUE(report.value("stashes").toList().isEmpty());
}

// Follows one visit to the reflog from start to end: loading in pages, choosing an entry,
// searching it, a search git cannot run, another ref through the selector, and the way back to
// HEAD when that ref goes. The steps build on each other, as each leaves the list in the state the
// next one starts from.
TEST_F(TagsAndReflog, theReflogViewPagesHEADsReflogAndTheRefSelectorSwitchesRefs)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsNumberOfEntriesInReflog),
                                                  5);
    // Twelve commits and the initial one make 13 entries in HEAD's reflog. With pages of five they
    // arrive as 5, 5 and 3, and the third page, being short, ends the loading. Creating the branch
    // "side" moves HEAD nowhere and adds no entry there.
    for (int i = 0; i < 12; ++i)
        folders.git({"commit", "-q", "--allow-empty", "-m", QStringLiteral("step %1").arg(i)}, "repo");
    folders.git({"branch", "side"}, "repo");
    settle();
    QListWidget* list = shownReflogList();
    ASSERT_TRUE(list);
    // Collects the first line of the rows that hold a commit hash under Qt::UserRole. Rows that
    // are no entries, such as the placeholder for the next page or an error, have none and are
    // left out, which is why some waits compare this with list->count() as well.
    const auto entryRows = [&] {
        QStringList subjects;
        for (int row = 0; row < list->count(); ++row)
            if (!list->item(row)->data(Qt::UserRole).toString().isEmpty())
                subjects.append(list->item(row)->text().section(QLatin1Char('\n'), 0, 0));
        return subjects;
    };
    // Pages of five load while the placeholder row is in view, until a short page ends it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entryRows().size() == 13 && list->count() == 13; }))
        << entryRows().join(", ").toStdString();
    EXPECT_EQ(entryRows().first(), "step 11");
    EXPECT_EQ(entryRows().last(), "Initial commit");
    auto* detail = window->window()->findChild<QWidget*>("refLogEmptySelection");
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isVisible()) << "no entry selected";
    // Expand and Collapse All Diffs act on a commit shown, so only then are they enabled.
    const auto diffsCommandEnabled = [&] {
        // An action of no menu is enough, because the responder chain goes by the command in its
        // object name. It is asked from the window downwards, as for an item of the main menu, and
        // answers whether something now shown would take the command.
        QAction item;
        item.setObjectName(QStringLiteral("expandAllDiffsInChangeset:"));
        return KDResponderChain::validateItem(&item, window->window());
    };
    EXPECT_FALSE(diffsCommandEnabled());

    list->setCurrentRow(2);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        QWidget* commit = window->window()->findChild<QWidget*>("refLogCommitDetail");
        return commit && commit->isVisible();
    }));
    EXPECT_TRUE(diffsCommandEnabled());

    // The window's search field searches the entries' messages, from the first page on.
    VLSearchController* windowSearch =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    ASSERT_TRUE(windowSearch && windowSearch->searchField());
    QTest::keyClicks(windowSearch->searchField(), "step 1");
    // The search matches anywhere in a message, so "step 1" finds step 11 and step 10 as well as
    // step 1, newest first. Steps 0 and 2 to 9 and the initial commit drop out.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return entryRows() == QStringList{"step 11", "step 10", "step 1"};
    })) << entryRows().join(", ").toStdString();
    // A search that is no regular expression says why git could not read the reflog.
    QTest::keyClicks(windowSearch->searchField(), " (");
    // The field now reads "step 1 (", a group that is never closed. The list must come down to a
    // single row that is no entry, the one that carries the explanation.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->count() == 1 && entryRows().isEmpty(); }));
    EXPECT_TRUE(list->item(0)->text().contains("Unmatched ( or \\("))
        << list->item(0)->text().toStdString();
    // Cut at the list's edge, it reads whole in its tool tip.
    list->resize(300, list->height());
    drainMainQueue();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->item(0)->toolTip(), list->item(0)->text());
    windowSearch->searchField()->selectAll();
    QTest::keyClick(windowSearch->searchField(), Qt::Key_Backspace);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entryRows().size() == 13; }))
        << "the search ended: " << entryRows().join(", ").toStdString();

    auto* refButton = window->window()->findChild<QPushButton*>("refLogRefButton");
    ASSERT_TRUE(refButton);
    EXPECT_EQ(refButton->text(), "HEAD");
    QTest::mouseClick(refButton, Qt::LeftButton);
    KDTableView* selector = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (selector = shownRefSelector()) != nullptr; }));
    EXPECT_EQ(selector->model()->index(0, 0).data().toString(), "HEAD");
    // Between HEAD and the branches a line, not a blank row of a ref's height.
    ASSERT_GT(selector->model()->rowCount(), 2);
    // Row 1 is the separator: it has no text and is at most 2 pixels high. The row count is
    // asserted before it, so that there is a row to look at on either side of the line.
    EXPECT_TRUE(selector->model()->index(1, 0).data().toString().isEmpty());
    EXPECT_LE(selector->rowHeight(1), 2);
    QLineEdit* search = selector->window()->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    QTest::keyClicks(search, "sde");
    // "sde" is no part of "side", but its letters occur there in that order, which makes it a
    // fuzzy match. Neither "main" nor "HEAD" has an s, so one row is left and Return has just that
    // to choose.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return selector->model()->rowCount() == 1; }))
        << "only the fuzzy match, the HEAD row gone";
    QTest::keyClick(search, Qt::Key_Return);
    // The branch was created from the current commit and never moved, so its reflog holds one
    // entry, which tells where it was created from.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entryRows().size() == 1; }));
    EXPECT_EQ(refButton->text(), "side");
    EXPECT_TRUE(entryRows().first().startsWith("Created from")) << entryRows().first().toStdString();

    // A branch renamed or deleted takes its reflog with it: HEAD's is shown, as for a deleted tag.
    folders.git({"branch", "-m", "side", "side-renamed"}, "repo");
    settle();
    // The ref that was shown no longer exists under its name. The view has to go back to HEAD by
    // itself, with its 13 entries and its name on the button.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entryRows().size() == 13; }))
        << entryRows().join(", ").toStdString();
    EXPECT_EQ(refButton->text(), "HEAD");
}

// Typed without its accents a name is found, as the file and pull request filters find theirs;
// a name git got in decomposed form (as some file systems hand it over) too.
TEST_F(TagsAndReflog, theRefSelectorFindsANameWhateverItsAccents)
{
    // The two accented names are stored in different forms: the first has é as one character, the
    // second has a plain e followed by the combining accent U+0301. Compared character by
    // character, a search in one form would miss a name in the other.
    for (const QString& branch :
         {QStringLiteral("r\u00e9sum\u00e9"), QStringLiteral("cafe\u0301-menu"), QStringLiteral("other")})
        folders.git({"branch", branch}, "repo");
    settle();
    window->showReflogForRepositoryWithUUID(record->uuid());
    QPushButton* refButton = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        refButton = window->window()->findChild<QPushButton*>("refLogRefButton");
        return refButton && refButton->isVisible();
    }));
    QTest::mouseClick(refButton, Qt::LeftButton);
    KDTableView* selector = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (selector = shownRefSelector()) != nullptr; }));
    QLineEdit* search = selector->window()->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    // The selector's rows as shown, from the first to the last. Comparing the whole list also
    // proves that "HEAD" and "other" are gone, not just that the wanted name is there.
    const auto rows = [&] {
        QStringList names;
        for (int row = 0; row < selector->model()->rowCount(); ++row)
            names.append(selector->model()->index(row, 0).data().toString());
        return names;
    };
    // The cases take the differences one at a time. "resume" leaves out the accents, "RÉSUMÉ"
    // changes the case, "café" with a composed é has to find the decomposed name, and "cafem" has
    // to get past both the combining accent and the hyphen before the m of "menu".
    const struct {
        QString typed;
        QStringList reads;
    } cases[] = {
        {QStringLiteral("resume"), {QStringLiteral("r\u00e9sum\u00e9")}},
        {QStringLiteral("R\u00c9SUM\u00c9"), {QStringLiteral("r\u00e9sum\u00e9")}},
        {QStringLiteral("caf\u00e9"), {QStringLiteral("cafe\u0301-menu")}},
        {QStringLiteral("cafem"), {QStringLiteral("cafe\u0301-menu")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        search->clear();
        // As a keyboard layout or input method hands in an accented letter: one key with its text.
        QKeyEvent typing(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
        QApplication::sendEvent(search, &typing);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return rows() == c.reads; })) << rows().join(", ").toStdString();
    }
    QTest::keyClick(search, Qt::Key_Escape);
}

// The item controller is used without any window, so the order can be read from its items. It is
// told what to load and given the pattern before reload(), which is what makes it build the list.
TEST_F(TagsAndReflog, theRefSelectorListsNamesHoldingTheTypedTextBeforeFuzzyMatches)
{
    for (const char* tag : {"v0.1.5", "v1.0.5", "v1.5.0", "v1.5.1"})
        folders.git({"tag", tag}, "repo");
    folders.git({"branch", "v1.5-maint"}, "repo");
    settle();
    // The controller lists what the record knows, so the four tags have to have arrived there
    // before it is asked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allTagsSortedByName().size() == 4; }));
    VLRefSelectorItemController controller;
    controller.setRepository(record);
    controller.setLoadsBranches(true);
    controller.setLoadsTags(true);
    controller.setSearchPattern("V1.5");
    controller.reload();
    QStringList names;
    for (const auto& item : controller.items())
        names.append(item.refName);
    // Case does not count, so "V1.5" is contained in v1.5-maint, v1.5.0 and v1.5.1, with the
    // branch ahead of the tags. v0.1.5 and v1.0.5 just have the characters v, 1, point and 5 in
    // that order with others between them, and come after. "main" does not match at all.
    EXPECT_EQ(names, QStringList({"v1.5-maint", "v1.5.0", "v1.5.1", "v0.1.5", "v1.0.5"}));
}

// log.showSignature makes git print gpg's own lines before a signed commit's fields.
TEST_F(TagsAndReflog, theReflogReadsASignedCommitsEntryWhenTheUserHasGitShowSignatures)
{
    const TemporaryGPGHome gnupg;
    const QString key = gnupg.makeKey("Signer <signer@example.com>");
    // The key is given with -c for this one command and -S asks for the signature, so the commit
    // after it is an ordinary unsigned one. The list then has both kinds next to each other.
    folders.git({"-c", "user.signingkey=" + key, "commit", "-q", "-S", "--allow-empty", "-m", "signed step"},
                "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "plain step"}, "repo");
    folders.git({"config", "log.showSignature", "true"}, "repo");
    settle();
    QListWidget* list = shownReflogList();
    ASSERT_TRUE(list);
    // Joins each row's hash with its first line. Checking them together shows that the fields were
    // read from the right places: lines printed before them would shift the hash and the subject
    // alike.
    const auto entries = [&] {
        QStringList rows;
        for (int row = 0; row < list->count(); ++row)
            rows.append(list->item(row)->data(Qt::UserRole).toString() + QLatin1Char(' ') +
                        list->item(row)->text().section(QLatin1Char('\n'), 0, 0));
        return rows;
    };
    const QString signedHash = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entries().size() == 3; }))
        << entries().join(", ").toStdString();
    // Three entries are expected, newest first: "plain step", "signed step" and the initial
    // commit. The signed one is in row 1, and HEAD~1 is its commit.
    EXPECT_EQ(entries().at(1), signedHash + " signed step") << entries().join(", ").toStdString();
}

// Works on the controller alone, so its paging can be followed in numbers. Six commits and the
// initial one make seven entries, loaded in pages of three.
TEST_F(TagsAndReflog, theItemControllerAsksOncePerPageAndShowsWhyAReflogCannotBeRead)
{
    for (int i = 0; i < 6; ++i)
        folders.git({"commit", "-q", "--allow-empty", "-m", QStringLiteral("step %1").arg(i)}, "repo");
    VLRefLogItemController controller(record);
    controller.setInitialEntryLimit(3);
    controller.setLoadMoreEntriesLimit(3);
    int published = 0;
    controller.setDidFinishLoadingHandler([&] { ++published; });
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // A page as long as the limit means there may be more, so the controller adds a row of the
    // kind Loading after the three entries. That row is not counted in currentOffset().
    ASSERT_EQ(controller.items().size(), 4) << "three entries and the loading row";
    EXPECT_EQ(controller.items().last().kind, VLRefLogItem::Kind::Loading);
    // The second call comes while the first is still loading and must do nothing. The offset goes
    // from 3 to 6; had the page been appended twice, it would read 9.
    controller.loadAdditionalEntries();
    controller.loadAdditionalEntries();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(controller.currentOffset(), 6u) << "the same page is not appended twice";
    controller.loadAdditionalEntries();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // The last page brings the one entry that is left. Being shorter than the limit of three, it
    // shows that the end is reached: nothing more to load, and no loading row.
    EXPECT_EQ(controller.currentOffset(), 7u);
    EXPECT_FALSE(controller.hasAdditionalEntries());
    EXPECT_NE(controller.items().last().kind, VLRefLogItem::Kind::Loading);

    // A refresh asks once for all rows shown.
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // A reload has to keep the seven rows that were shown and not fall back to a first page of
    // three, or a view would lose the place it was scrolled to.
    EXPECT_EQ(controller.currentOffset(), 7u);

    controller.setSearchPattern("step [24]");
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // The pattern is a regular expression: of the seven messages, "step 2" and "step 4" match.
    EXPECT_EQ(controller.currentOffset(), 2u);

    controller.setSearchPattern({});
    controller.setRefName("refs/heads/missing");
    controller.reset();
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // A ref that does not exist gives one row of the kind Error in place of the entries, with a
    // message in it, so a list can show the reason where it would show the reflog.
    ASSERT_EQ(controller.items().size(), 1);
    EXPECT_EQ(controller.items().first().kind, VLRefLogItem::Kind::Error);
    EXPECT_FALSE(controller.items().first().errorMessage.isEmpty());
    // The handler has to have been called, but the number is left open: how often the controller
    // publishes on the way is not a promise.
    EXPECT_GT(published, 0);
}

// A refresh after a new entry still shows every entry of a reflog, or of a search, shorter than a
// page: asking for only as many rows as were shown cut the oldest one off, with nothing to load it.
TEST_F(TagsAndReflog, aRefreshAfterANewEntryKeepsTheOldestEntryOfAShortList)
{
    // Runs once over the whole reflog and once under a search. In the first round the list has the
    // initial commit and "step before", then three entries after the new commit. In the second the
    // search leaves out the initial commit and goes from three matches to four.
    for (const QString& pattern : {QString(), QStringLiteral("step")}) {
        SCOPED_TRACE(pattern.toStdString());
        folders.git({"commit", "-q", "--allow-empty", "-m", "step before"}, "repo");
        VLRefLogItemController controller(record);
        controller.setInitialEntryLimit(30);
        controller.setLoadMoreEntriesLimit(30);
        controller.setSearchPattern(pattern);
        controller.reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
        const unsigned shown = controller.currentOffset();
        // The case needs a list that has something in it and is still shorter than a page of 30.
        // Outside that range the checks below would not test a short list at all.
        ASSERT_GT(shown, 0u);
        ASSERT_LT(shown, 30u);

        folders.git({"commit", "-q", "--allow-empty", "-m", "step after"}, "repo");
        controller.reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
        // The new entry comes on top and the oldest stays, so the count has to grow by exactly
        // one. A reload that asked for `shown` rows would report the same number as before.
        EXPECT_EQ(controller.currentOffset(), shown + 1);
        EXPECT_FALSE(controller.hasAdditionalEntries());
    }
}

// Typed into Check Out Revision, a branch of another worktree is refused as it is typed, with why.
TEST_F(TagsAndReflog, checkOutRevisionSaysABranchOfAnotherWorktreeCannotBeCheckedOutHere)
{
    folders.git({"branch", "elsewhere"}, "repo");
    // git lets a branch be checked out in one worktree at a time. Adding a second worktree on
    // "elsewhere" therefore makes the branch unavailable in the first, though it is an ordinary
    // local branch.
    folders.git({"worktree", "add", "-q", folders.path("other-worktree"), "elsewhere"}, "repo");
    settle();
    clickMenuItem(branchMenu(), "checkout:");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field && field->lineEdit());
    QTest::keyClicks(field->lineEdit(), "elsewhere");
    EXPECT_FALSE(buttonTitled(sheet, "Check Out")->isEnabled());
    EXPECT_TRUE(errorText(sheet).contains("\u201celsewhere\u201d is checked out in the worktree at"))
        << errorText(sheet).toStdString();
    click(sheet, "Cancel");
    settle();
}

// The tag is left one commit behind main, so checking it out has a visible effect. The sheet goes
// through its answers in turn: the preset that is already checked out, a name of no commit, and at
// last a revision that can be checked out, which has to end in a detached HEAD and an undo step.
TEST_F(TagsAndReflog, theBranchMenuChecksOutATypedRevisionAndRefusesOneThatNamesNoCommit)
{
    folders.git({"tag", "v1"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "later"}, "repo");
    settle();
    clickMenuItem(branchMenu(), "checkout:");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field && field->lineEdit());
    EXPECT_EQ(field->currentText(), "main") << "the most relevant ref first";
    QPushButton* checkOut = buttonTitled(sheet, "Check Out");
    ASSERT_TRUE(checkOut);
    EXPECT_FALSE(checkOut->isEnabled()) << "the working copy is already there";

    // Typed straight away, a revision replaces the preset one instead of running on from it.
    QTest::keyClicks(field->lineEdit(), "no-such-revision");
    EXPECT_EQ(field->currentText(), "no-such-revision");
    // As in the tag's sheet, an unknown revision is not held against the button while it is typed.
    // The lookup happens on the click, and the sheet stays open with the answer.
    ASSERT_TRUE(checkOut->isEnabled());
    QTest::mouseClick(checkOut, Qt::LeftButton);
    drainMainQueue();
    EXPECT_TRUE(sheet->isVisible()) << "a revision of no commit is answered in the sheet";
    EXPECT_TRUE(errorText(sheet).contains("names no commit")) << errorText(sheet).toStdString();

    // The refused text is still in the field after the attempt, so it is selected first for the
    // new name to replace it.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "v1");
    click(sheet, "Check Out");
    const auto headCommit = [&] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    };
    // v1 is a lightweight tag, so its ref holds the commit's own hash and can be compared with
    // HEAD directly.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headCommit() == hashOf("refs/tags/v1"); }));
    // With --abbrev-ref git prints the branch's short name, or the word HEAD when no branch is
    // checked out.
    EXPECT_EQ(folders.git({"rev-parse", "--abbrev-ref", "HEAD"}, "repo").trimmed(), "HEAD") << "detached";
    settle();
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Checkout Revision");
}

// Here a short hash and a tag have the same spelling but name different commits, and the sheet has
// to take the typed digits as the hash.
TEST_F(TagsAndReflog, checkOutRevisionTakesTypedDigitsAsTheCommitsHashNotATagOfThatName)
{
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    folders.git({"commit", "-q", "--allow-empty", "-m", "later"}, "repo");
    // The tag is named with the first seven digits of the first commit and put on the second. git
    // itself would prefer the tag for this abbreviation, so handing the typed text straight to git
    // would leave HEAD on the second commit.
    folders.git({"tag", first.left(7), "HEAD"}, "repo");
    settle();
    clickMenuItem(branchMenu(), "checkout:");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field && field->lineEdit());
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), first.left(7));
    click(sheet, "Check Out");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()) == first;
    })) << errorText(sheet).toStdString();
}

// Typing part of a ref name makes the field add the rest. Escape then has two meanings in turn:
// the first press removes what was added and leaves what was typed, the second cancels the sheet.
// If the first press closed the sheet, the user would lose the input along with the suggestion.
TEST_F(TagsAndReflog, escapeInTheCheckOutSheetTakesBackTheSuggestedRefNameBeforeItCancels)
{
    folders.git({"branch", "feature/topic-1"}, "repo");
    settle();
    clickMenuItem(branchMenu(), "checkout:");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field && field->lineEdit());
    QTest::keyClicks(field->lineEdit(), "feature/to");
    ASSERT_EQ(field->currentText(), "feature/topic-1") << "the rest of the ref name is suggested";
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    drainMainQueue();
    ASSERT_TRUE(sheet && sheet->isVisible()) << "Escape takes back the suggestion first";
    EXPECT_EQ(field->currentText(), "feature/to");
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    // HEAD still names main, so neither the suggestion nor the two presses of Escape checked
    // anything out.
    EXPECT_EQ(folders.git({"symbolic-ref", "HEAD"}, "repo").trimmed(), "refs/heads/main");
}

// The sheet opens with the tag preset while the field's own suggestions begin with main. Return
// has to submit what the field shows and must not accept the first suggestion.
TEST_F(TagsAndReflog, returnInTheCheckOutSheetChecksOutThePresetTagAndNotTheFirstRef)
{
    folders.git({"tag", "v1"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "later"}, "repo");
    // With HEAD detached at the newest commit, main is a possible target as well. A Return that
    // took the first ref would really check it out, and HEAD would stay on the later commit
    // instead of moving to the tag's.
    folders.git({"checkout", "-q", "--detach"}, "repo");
    settle();
    clickTagMenuItem("checkoutRevision:", "v1");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field && field->lineEdit());
    EXPECT_EQ(field->currentText(), "v1");
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field->currentText(), "v1") << "the field's first suggestion is main";
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()) ==
               hashOf("refs/tags/v1");
    }));
}

// Reads the menu of the checked-out branch twice, before and after it gets an upstream. The quick
// commands name both branches in their titles, so they make sense only with an upstream; the other
// commands are there from the beginning.
TEST_F(TagsAndReflog, theHeadBranchsMenuOffersItsCommandsAndQuickItemsOnlyWhileItTracks)
{
    folders.git({"branch", "other"}, "repo");
    settle();
    // The titles of a local branch's menu in the Branch menu's list, as it shows them now.
    const auto titlesOfBranch = [&](const QString& name) {
        QStringList titles;
        openMenu(branchMenu());
        QMenu* local = branchMenu()->findChild<QMenu*>("localBranchesMenu");
        for (QAction* branchItem : local ? local->actions() : QList<QAction*>())
            if (branchItem->menu() && branchItem->text() == name) {
                // A branch's commands are made when its menu is about to show. The signal stands
                // in for opening the submenu, so that its actions can be read afterwards.
                Q_EMIT branchItem->menu()->aboutToShow();
                for (QAction* item : branchItem->menu()->actions())
                    if (!item->isSeparator())
                        titles.append(item->text() + (item->isEnabled() ? "" : " (disabled)"));
            }
        branchMenu()->hide();
        return titles;
    };
    QStringList titles = titlesOfBranch("main");
    for (const char* title :
         {"Push…", "Force Push with Lease…", "Pull…", "Merge With Revision…", "Rebase On Revision…",
          "Rebase Onto Revision…", "Discard All Local Changes…", "Reset to Revision…"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title) + " (disabled)"))
            << title << ": shown, and disabled while no area answers it";
    EXPECT_TRUE(titles.contains("Apply Patch…"))
        << "the working copy's command, installed for every test here";
    EXPECT_FALSE(titles.join(",").contains("Quick")) << "the head branch tracks nothing";
    EXPECT_FALSE(titlesOfBranch("other").join(",").contains("Merge With Revision")) << "only the head branch";

    // The upstream is another local branch, so no remote is needed. Its name then has to appear in
    // both quick commands.
    folders.git({"branch", "-q", "--set-upstream-to=other", "main"}, "repo");
    settle();
    titles = titlesOfBranch("main");
    EXPECT_TRUE(titles.contains("Quick Merge \u201cother\u201d Into \u201cmain\u201d (disabled)"))
        << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("Quick Rebase \u201cmain\u201d on \u201cother\u201d (disabled)"));
    // The position counts as well as the presence: the quick merge has to come right after "Merge
    // With Revision…", in the same reading of the menu.
    EXPECT_EQ(titles.indexOf("Quick Merge \u201cother\u201d Into \u201cmain\u201d (disabled)"),
              titles.indexOf("Merge With Revision\u2026 (disabled)") + 1)
        << "a quick item follows its main item";
}

// Other menus send the same commands with the revision in the action's data. checkout: with a
// branch acts at once, checkoutRevision: with a tag opens the sheet with the tag preset, and
// checkout: without a revision opens the sheet to ask for one.
TEST_F(TagsAndReflog, checkoutItemsOfOtherMenusCheckOutTheirRevisionOrAskWithItPreset)
{
    folders.git({"branch", "feature"}, "repo");
    folders.git({"tag", "v1"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "later"}, "repo");
    settle();
    // Does what a menu does with an item: it has the responder chain validate the command first
    // and then sends it. Both must succeed, so a command that nobody takes is reported by name and
    // not as a sheet that fails to appear. The action lives on the stack and is gone when the call
    // returns.
    const auto send = [&](const char* command, const QVariant& revision) {
        QAction item;
        item.setObjectName(QString::fromLatin1(command));
        item.setData(revision);
        EXPECT_TRUE(KDResponderChain::validateItem(&item, window->window())) << command;
        EXPECT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window())) << command;
    };
    // As the working-copy menu's branch item and the history's commit item send it: at once.
    send("checkout:", QStringLiteral("feature"));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed() == "refs/heads/feature";
    }));
    settle();

    // As a tag's "Check Out “v1”…" sends it: the sheet asks, with the tag preset.
    send("checkoutRevision:", QStringLiteral("v1"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentText(), "v1");
    click(sheet, "Check Out");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()) ==
               hashOf("refs/tags/v1");
    }));
    settle();

    // Without a revision the sheet asks for one, and says why HEAD's own commit cannot be it.
    send("checkout:", QVariant());
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    field = sheet->findChild<QComboBox*>("revisionField");
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // HEAD's full hash, and not a branch name, is entered. It names the commit that is checked out
    // already, and the sheet has to recognise that and say so with the very text it was given.
    field->setCurrentText(head);
    QStringList texts;
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        texts.clear();
        for (QLabel* label : sheet->findChildren<QLabel*>())
            texts.append(label->text());
        return texts.contains(QStringLiteral("Working copy is already at revision '%1'.").arg(head));
    })) << texts.join(" | ").toStdString();
    // The reason alone is not enough; the button has to be disabled too, so that the sheet cannot
    // be submitted with it.
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == "Check Out") {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    click(sheet, "Cancel");
    EXPECT_EQ(QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()),
              hashOf("refs/tags/v1"));
}

// The strip shows the bar of the view that is in front. With the stashes shown its buttons follow
// the selection in their list and delete a stash through the usual sheet; when the reflog takes
// over, the stashes' items have to leave the strip and the reflog's have to act in their turn.
TEST_F(TagsAndReflog, theStashesAndReflogViewsBringTheirBarsIntoTheStripAndItsButtonsAct)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  true);
    // The window is already open when the preference is set, so it is told to look at the
    // preference again. Otherwise the strip could stay in the state it had when the window was
    // made.
    window->updateTouchBarStripVisibility();
    folders.writeFile("repo/s.txt", "s\n");
    // The file is committed before it is changed, because git stash saves changes to tracked files
    // by default and would pass over a file it does not know.
    folders.commitAll("repo", "s");
    folders.writeFile("repo/s.txt", "changed\n");
    folders.git({"stash", "push", "-q", "-m", "wip"}, "repo");
    settle();
    window->showStashesForRepositoryWithUUID(record->uuid());
    VLTouchBarStripView* strip = window->touchBarStrip();
    const QString remove = VLRepositoryStashesTouchBarController::identifier("DeleteStashItem");
    const QString apply = VLRepositoryStashesTouchBarController::identifier("ApplyStashItem");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return strip->itemIdentifiers().contains(remove); }))
        << strip->itemIdentifiers().join(", ").toStdString();
    EXPECT_TRUE(strip->itemIdentifiers().contains(apply));
    auto* deleteButton = shownChild<QToolButton>(strip, remove);
    ASSERT_TRUE(deleteButton && deleteButton->isVisible());
    EXPECT_FALSE(deleteButton->isEnabled()) << "no stash selected";

    QTreeWidget* list = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        list = window->window()->findChild<QTreeWidget*>("stashesList");
        return list && list->isVisible() && list->topLevelItemCount() == 1;
    }));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return window->window()->windowTitle().contains("Stashes (1 Stash)");
    })) << window->window()->windowTitle().toStdString();
    list->topLevelItem(0)->setSelected(true);
    // Found again: a selection may rebuild the bar.
    deleteButton = shownChild<QToolButton>(strip, remove);
    ASSERT_TRUE(deleteButton);
    EXPECT_TRUE(deleteButton->isEnabled());
    EXPECT_TRUE(shownChild<QToolButton>(strip, apply)->isEnabled());
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    click(sheet, "Delete Stash");
    // git answers "stash list" with an error while it drops the last stash.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/stash").isEmpty(); }));
    settle();

    // The reflog view's bar takes the stashes view's place.
    window->showReflogForRepositoryWithUUID(record->uuid());
    const QString select = VLRefLogTouchBarController::showRefSelectorItemIdentifier();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return strip->itemIdentifiers().contains(select); }));
    // Both bars could be in the strip if the new one were merely added. The stashes' delete item
    // must be gone, or it would act on a list that is no longer shown.
    EXPECT_FALSE(strip->itemIdentifiers().contains(remove));
    auto* selectButton = shownChild<QToolButton>(strip, select);
    ASSERT_TRUE(selectButton && selectButton->isEnabled());
    QTest::mouseClick(selectButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRefSelector() != nullptr; }))
        << "the ref selector opens";
}

// Four stashes are made, three with messages and the oldest without. The rows are first compared
// as shown, then narrowed by searches, and then the context menu is opened on a row outside the
// selection and on one inside it, since these act on different stashes.
TEST_F(TagsAndReflog, theStashesContextMenuActsOnTheClickedRowsAndTheSearchFieldFiltersByWhatTheRowsShow)
{
    folders.writeFile("repo/s.txt", "s\n");
    folders.commitAll("repo", "s");
    // Saved without a message, the oldest stash shows git's own ("WIP on main: …").
    folders.writeFile("repo/s.txt", "wip");
    folders.git({"stash", "push", "-q"}, "repo");
    const QString gitMessage = folders.git({"stash", "list", "--format=%s"}, "repo").trimmed();
    for (const char* message : {"fix parser", "docs wip", "fix lexer"}) {
        folders.writeFile("repo/s.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    window->showStashesForRepositoryWithUUID(record->uuid());
    QTreeWidget* list = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        list = window->window()->findChild<QTreeWidget*>("stashesList");
        return list && list->isVisible() && list->topLevelItemCount() == 4;
    }));
    const auto rows = [&] {
        QStringList subjects;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            subjects.append(list->topLevelItem(row)->text(0));
        return subjects;
    };
    // Newest first. git stores a given message as "On main: fix lexer", and the row shows it
    // without that beginning; the message git makes up itself is shown as it is.
    EXPECT_EQ(rows(), (QStringList{"fix lexer", "docs wip", "fix parser", gitMessage}));

    VLSearchController* search =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    ASSERT_TRUE(search && search->searchField());
    // Typed in capitals to show that case does not count. Two of the four rows hold "fix" and keep
    // their order.
    QTest::keyClicks(search->searchField(), "FIX");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return rows() == QStringList({"fix lexer", "fix parser"});
    })) << rows().join(", ").toStdString();
    // What a row shows is what the search finds, git's message included.
    search->searchField()->selectAll();
    // Split at blanks, git's message reads "WIP", "on", "main:" and then the abbreviated hash of
    // the commit. Word 3, counted from zero, is that hash, which none of the other rows holds, so
    // the search must leave the oldest stash alone.
    QTest::keyClicks(search->searchField(), gitMessage.section(' ', 3, 3));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows() == QStringList{gitMessage}; }))
        << rows().join(", ").toStdString();
    search->searchField()->selectAll();
    QTest::keyClick(search->searchField(), Qt::Key_Backspace);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 4; }));

    // The menu of a row, and its one item of that title.
    const auto openMenuAt = [&](int row) -> QMenu* {
        // visualItemRect is given in the viewport's coordinates, so the event goes to the viewport
        // with a point of its own, plus the same point on the screen for placing the menu. The
        // menu is then looked for among the visible top-level widgets; null means that none
        // opened.
        const QPoint point = list->visualItemRect(list->topLevelItem(row)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &event);
        QMenu* shown = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
                    shown = menu;
            return shown != nullptr;
        });
        return shown;
    };
    const auto titles = [](QMenu* menu) {
        QStringList texts;
        for (QAction* item : menu->actions())
            texts.append(item->text());
        return texts;
    };
    // Row 0 is selected and the menu is opened on row 2. The titles have to name the stash that
    // was clicked, and the selected one is not touched.
    list->topLevelItem(0)->setSelected(true);
    QMenu* menu = openMenuAt(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(titles(menu), (QStringList{"Apply Stash “fix parser”…", "Delete Stash “fix parser”…"}))
        << "a row outside the selection is acted on alone";
    menu->hide();

    // Rows 0 and 1 are now selected together, and the menu is opened on one of them. It then
    // speaks for both and offers no Apply, which is there for a single stash.
    list->topLevelItem(1)->setSelected(true);
    menu = openMenuAt(1);
    ASSERT_TRUE(menu);
    ASSERT_EQ(titles(menu), QStringList{"Delete 2 Stashes…"});
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    click(sheet, "Delete Stashes");
    // "fix lexer" and "docs wip" were rows 0 and 1. What git still lists are the other two, newest
    // first, with the beginning "On main:" that the rows leave out.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"stash", "list", "--format=%s"}, "repo").trimmed() ==
               "On main: fix parser\n" + gitMessage;
    })) << folders.git({"stash", "list", "--format=%s"}, "repo").toStdString();
}

// A repository without a stash says so in the list, in one row that is no stash: it cannot be
// selected, so nothing can be applied or deleted; the first stash takes its place.
TEST_F(TagsAndReflog, theStashesListSaysWhenTheRepositoryHasNoStash)
{
    window->showStashesForRepositoryWithUUID(record->uuid());
    QTreeWidget* list = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        list = window->window()->findChild<QTreeWidget*>("stashesList");
        return list && list->isVisible() && list->topLevelItemCount() == 1;
    }));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "No Stashes");
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(0), int(Qt::AlignCenter));
    list->setFocus();
    // Both ways to select are tried, a click on the row and Ctrl+A with the focus in the list. The
    // row that says there are no stashes must withstand both, as the delete button goes by the
    // selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    auto* deleteButton = window->window()->findChild<QPushButton*>("deleteStashButton");
    ASSERT_TRUE(deleteButton);
    EXPECT_FALSE(deleteButton->isEnabled());

    folders.writeFile("repo/s.txt", "s\n");
    folders.git({"add", "s.txt"}, "repo");
    folders.git({"stash", "push", "-q", "-m", "first"}, "repo");
    settle();
    // The list has one row before and after, so the count could not tell the two apart. The text
    // of the row is waited for instead, and the count checked afterwards shows that the notice was
    // replaced and not pushed down.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItem(0)->text(0) == "first"; }));
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

// The commands are chosen from the menu of an older commit, so a ref made at HEAD by mistake would
// be noticed. After each command the list has to carry the new ref at that commit, without the
// view being opened again.
TEST_F(TagsAndReflog, historysCommitMenuCreatesABranchAndATagAtTheClickedCommitAndTheListShowsThem)
{
    for (int i = 0; i < 3; ++i)
        folders.git({"commit", "-q", "--allow-empty", "-m", QStringLiteral("step %1").arg(i)}, "repo");
    settle();
    // Registered here for the sake of this test, before the history is shown, and taken out again
    // at the end, so that it does not stay in the shared factory for tests that follow.
    VLHistoryViewController::registerContentViewControllerFactory();
    VLRepositoryViewController* repositoryView =
        window->mainContentViewController().repositoryViewController();
    repositoryView->showHistory();
    auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !list.itemController().isLoading() && list.itemController().items().size() == 4; }));
    QTableView* table = list.commitListView();
    // The third of four rows, remembered by its hash. The row number itself is of no use later,
    // since a reload may place the commits in another order.
    const QString clicked = list.itemController().items().at(2).commit().commitHash();
    // Commits of one second come in git's order, which a reload may change: rows are found by hash.
    const auto clickMenuItemOfCommit = [&](const QString& hash, const char* command) {
        // Finds the commit's present row; a commit that is not in the list becomes -1 and fails
        // the assertion below. As with any ASSERT inside a lambda, a failure leaves the lambda and
        // not the test.
        const int row = int(list.itemController().indexOfCommitHash(hash).value_or(-1));
        ASSERT_GE(row, 0);
        const QPoint point = table->visualRect(table->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table->viewport()->mapToGlobal(point));
        QApplication::sendEvent(table->viewport(), &event);
        QMenu* menu = list.menuGenerator().menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(command))
                item = action;
        ASSERT_TRUE(item) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        drainMainQueue();
    };
    // Answers the commit's item by value, so it stays valid when the controller replaces its
    // items. The waits below call it afresh in each pass, which is how they see the refs after a
    // reload.
    const auto rowOf = [&](const QString& hash) {
        const auto& items = list.itemController().items();
        for (qsizetype row = 0; row < items.size(); ++row)
            if (items.at(row).commit().commitHash() == hash)
                return items.at(row);
        return VLHistoryCommitItem();
    };

    clickMenuItemOfCommit(clicked, "createNewBranchFromRevision:");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), clicked);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "from-history");
    click(sheet, "Create Branch");
    settle();
    EXPECT_EQ(hashOf("refs/heads/from-history"), clicked);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return rowOf(clicked).commit().gitCommit().refNames().contains("refs/heads/from-history");
    })) << "the list shows the new branch at once";

    clickMenuItemOfCommit(clicked, "createNewTagFromRevision:");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), clicked);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v-history");
    click(sheet, "Create Tag");
    settle();
    // Peeled with ^{commit}, so the comparison holds for an annotated tag as well as for a
    // lightweight one.
    EXPECT_EQ(folders.git({"rev-parse", "refs/tags/v-history^{commit}"}, "repo").trimmed(), clicked);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return rowOf(clicked).commit().gitCommit().refNames().contains("refs/tags/v-history"); }));
    VLContentViewControllerFactory::sharedFactory().unregisterFactory(
        QString::fromLatin1(VLHistoryNavigationIdentifier));
}

// The list holds two-line entries and, below them, a placeholder with one line. If the rows had
// one common height taken from the placeholder, the second line of each entry would be cut.
TEST_F(TagsAndReflog, anEntryShowsBothItsLinesWhileTheNextPageWaitsBelow)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsNumberOfEntriesInReflog),
                                                  30);
    // With the initial commit these make 81 entries, well over a page of 30. The first page gives
    // 30 entries and the placeholder, which is where the 31 below comes from.
    for (int i = 0; i < 80; ++i)
        folders.git({"commit", "-q", "--allow-empty", "-m", QStringLiteral("step %1").arg(i)}, "repo");
    settle();
    // The window is kept low enough that 30 entries of two lines do not fit, so the placeholder
    // stays out of view. In view it would ask for the next page, and the list would not rest at 31
    // rows.
    window->window()->resize(1100, 800);
    window->showReflogForRepositoryWithUUID(record->uuid());
    QListWidget* list = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        list = window->window()->findChild<QListWidget*>("refLogList");
        return list && list->isVisible() && list->count() == 31;
    }));
    drainMainQueue();
    EXPECT_EQ(list->item(30)->text(), "Loading\u2026");
    // The one-line placeholder below must not set the height of the entries above it.
    EXPECT_GE(list->visualItemRect(list->item(0)).height(), 2 * list->fontMetrics().lineSpacing());
}

// A checkout of a commit names it in full ("moving from … to <hash>"): the entry is cut short with
// an ellipsis at the list's edge. Its width was its text's, and every row ran past the edge, cut
// without one, over a bar to scroll sideways.
TEST_F(TagsAndReflog, aLongEntryEndsWithAnEllipsisAtTheListsEdge)
{
    const QString branch = QStringLiteral("a-branch-whose-name-is-long-enough-to-outgrow-the-list");
    folders.git({"checkout", "-q", "-b", branch}, "repo");
    // The commit is given by its full hash, because git writes the name it was given into the
    // reflog message. That makes the line long at both ends: the branch's name and then 40 or more
    // digits.
    folders.git({"checkout", "-q", "--detach", folders.git({"rev-parse", "HEAD"}, "repo").trimmed()}, "repo");
    settle();
    window->window()->resize(1100, 800);
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return list->isVisible() && list->count() > 0 &&
               list->item(0)->text().startsWith("moving from " + branch + " to ");
    }));
    drainMainQueue();
    // Narrow enough that the entry cannot fit, whatever width the window gave the list. The drain
    // lets the layout follow before anything is painted.
    list->resize(300, 600);
    drainMainQueue();
    // The item's text is always the whole one, so the ellipsis can be seen only in what is
    // painted. The recorder takes the place of the screen as paint device and collects the drawn
    // texts; the first belongs to the first row.
    PaintedTextRecorder recorder(list->viewport()->size());
    list->viewport()->render(&recorder);
    ASSERT_FALSE(recorder.texts().isEmpty());
    const QString shown = recorder.texts().constFirst();
    EXPECT_TRUE(shown.startsWith("moving from ") && shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// With no entry chosen the pane says so as every other pane with nothing chosen does (the stashes',
// the working copy's); it was a line of plain text in the list's own small black.
TEST_F(TagsAndReflog, thePaneWithNoEntryChosenReadsAsTheOtherEmptyPanes)
{
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QLabel* title = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        auto* pane = window->window()->findChild<QWidget*>("refLogEmptySelection");
        // The pane may not exist in the first passes, in which case an empty list is searched. The
        // label has to be visible too, since one that is found but hidden would not show the user
        // anything.
        for (QLabel* label : pane ? pane->findChildren<QLabel*>() : QList<QLabel*>())
            if (label->text() == "No reflog item selected" && label->isVisible())
                title = label;
        return title != nullptr;
    }));
    const VLEmptyViewStyles& styles = VLViewStyles::emptyView();
    // Font and colour are compared with the shared styles and not with fixed values, so the test
    // states that the pane uses the common look and does not break when that look changes.
    EXPECT_EQ(title->font(), styles.titleFont);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), styles.titleColor);
    // Counts the visible labels that carry a picture; each adds one, as the condition turns into 1
    // or 0. Exactly one is expected beside the title.
    int images = 0;
    for (const QLabel* label : title->parentWidget()->findChildren<QLabel*>())
        images += label->isVisible() && !label->pixmap().isNull();
    EXPECT_EQ(images, 1) << "the pane's image above its title";
}

// The relative format is chosen before the reflog is shown, and an entry with a known age is made,
// so the expected text does not depend on the day the test runs.
TEST_F(TagsAndReflog, anEntrysDateReadsAsTheDateFormatChosenInPreferences)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDateFormat),
                                                  QString::fromLatin1(VLUserDefaultsDateFormatRelative));
    {
        // Git dates the reflog entry with the committer date it is given.
        const ScopedEnvironmentVariable longAgo(
            "GIT_COMMITTER_DATE",
            QDateTime::currentDateTimeUtc().addDays(-400).toString(Qt::ISODate).toLatin1());
        // The variable is set for this one commit and restored at the end of the block, so the git
        // runs after it have the real time. 400 days are more than one year and less than two,
        // which reads as "1 year ago" with some room on either side.
        folders.git({"commit", "-q", "--allow-empty", "-m", "a step long ago"}, "repo");
    }
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list->count() > 0 && list->item(0)->text().startsWith("a step long ago\n"); }));
    // The date stands at the end of the details, which are read under a role of their own and not
    // cut out of the row's text.
    const QString details = list->item(0)->data(VLRefLogItemDelegate::DetailsRole).toString();
    EXPECT_TRUE(details.endsWith(QStringLiteral(" · 1 year ago"))) << details.toStdString();
}

// The path names the branch whose reflog HEAD's is at the moment. A checkout made outside the
// window has to reach it too, without the view being opened again.
TEST_F(TagsAndReflog, thePathAboveTheReflogFollowsACheckout)
{
    window->showReflogForRepositoryWithUUID(record->uuid());
    VLPathControl* path = nullptr;
    // Picks the visible path control anew at each call and decodes the percent signs of its URL,
    // so that the parts can be compared as they read. An empty string means there is no path yet,
    // and the waits simply go on.
    const auto pathText = [&] {
        for (VLPathControl* control : window->window()->findChildren<VLPathControl*>())
            if (control->isVisible())
                path = control;
        return path ? QUrl::fromPercentEncoding(path->URL().toEncoded()) : QString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pathText().contains("Reflog"); }))
        << pathText().toStdString();
    EXPECT_TRUE(pathText().contains("(main)")) << pathText().toStdString();
    folders.git({"checkout", "-q", "-b", "other"}, "repo");
    settle();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return pathText().contains("(other)"); }))
        << pathText().toStdString();
}

// Several reflog entries can belong to one commit, so its hash is not enough to find the chosen
// entry again after a reload. The test chooses the lowest of three such entries and then adds one
// on top.
TEST_F(TagsAndReflog, aReloadKeepsTheChosenEntryAmongEntriesOfTheSameCommit)
{
    folders.git({"commit", "-q", "--allow-empty", "-m", "one"}, "repo");
    folders.git({"checkout", "-q", "-b", "side"}, "repo");
    folders.git({"checkout", "-q", "main"}, "repo");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    const auto firstLine = [&](int row) { return list->item(row)->text().section(QLatin1Char('\n'), 0, 0); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->count() >= 3 && firstLine(2) == "one"; }));
    // Both checkouts and the commit name the same commit; the commit's entry is chosen.
    list->setCurrentRow(2);
    drainMainQueue();
    folders.git({"commit", "-q", "--allow-empty", "-m", "two"}, "repo");
    settle();
    // The rows are now "two", the checkout of main, the checkout of side and "one". The chosen
    // entry has moved from row 2 to row 3; a match by hash alone would stop at row 1, the first of
    // the three with that commit.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->count() >= 4 && firstLine(0) == "two"; }));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->currentRow(), 3) << firstLine(list->currentRow()).toStdString();
    EXPECT_EQ(firstLine(list->currentRow()).toStdString(), "one");
}

// The detail of a signed commit needs gpg to run, so the result arrives after the header is first
// shown. Both the verdict and the owner of the key are waited for together.
TEST_F(TagsAndReflog, aSignedEntrysDetailNamesItsKeyAndWhatGPGFound)
{
    const TemporaryGPGHome gnupg;
    const QString key = gnupg.makeKey("Signer <signer@example.com>");
    folders.git({"-c", "user.signingkey=" + key, "-c", "gpg.program=" + gnupg.gpgPath(), "commit", "-q", "-S",
                 "--allow-empty", "-m", "signed"},
                "repo");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->count() >= 2; }));
    list->setCurrentRow(0);
    // Walks from the reflog view down to the labels of the commit's header. The detail controller,
    // the header item and the widget of that item each come into being at their own time, and as
    // long as one is not there the list is empty and the wait goes on.
    const auto headerTexts = [&] {
        QStringList texts;
        VLHistoryCommitDetailViewController* detail = reflog->commitDetailViewController();
        if (!detail)
            return texts;
        VLHistoryCommitDetailOutlineView* outline = detail->changesetViewController().outlineView();
        VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
        if (!rows.headerItem())
            return texts;
        if (auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
                outline->itemWidget(outline->treeItemForItem(rows.headerItem()), 0)))
            for (const QLabel* label : header->findChildren<QLabel*>())
                texts.append(label->text());
        return texts;
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const QStringList texts = headerTexts();
        return texts.contains("Signature Good") && texts.contains("Signer <signer@example.com>");
    })) << headerTexts().join(", ").toStdString();
}

// 450 tags are too many for one menu. The first 200 by name stand in the menu itself, and the
// others are reached through "More Tags" in groups of up to 200. The sum at the end shows that
// none is left out.
TEST_F(TagsAndReflog, everyTagIsInTheTagMenuTheFirstByNameAndTheRestInGroups)
{
    QByteArray refs;
    // The numbers are padded to three digits, t000 to t449, so that the order by name is also the
    // order by number and the first and last name of each group can be told in advance.
    for (int n = 0; n < 450; ++n)
        refs += QStringLiteral("create refs/tags/t%1 HEAD\n").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
    ASSERT_NO_FATAL_FAILURE(updateRefs(refs));
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allTagsSortedByName().size() == 450; }));

    openMenu(tagMenu());
    // Counts an item as a tag by the object name of its submenu, so separators, commands and the
    // menu of further tags are passed over. The title is read with iconText(), which gives it
    // without shortcut marks.
    const auto tagsIn = [](QMenu* menu) {
        QStringList names;
        for (QAction* item : menu->actions())
            if (item->menu() && item->menu()->objectName().startsWith("tag:"))
                names.append(item->iconText());
        return names;
    };
    const QStringList listed = tagsIn(tagMenu());
    ASSERT_EQ(listed.size(), 200);
    EXPECT_EQ(listed.first(), "t000");
    EXPECT_EQ(listed.last(), "t199");
    QMenu* more = tagMenu()->findChild<QMenu*>("moreTags", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(more);
    EXPECT_EQ(more->menuAction()->iconText(), "More Tags (250)");
    QStringList groups;
    qsizetype inGroups = 0;
    for (QAction* item : more->actions()) {
        groups.append(item->iconText());
        inGroups += tagsIn(item->menu()).size();
    }
    // 200 in the menu leave 250: a full group from t200 to t399 and a last one of 50, t400 to
    // t449.
    EXPECT_EQ(groups, (QStringList{"t200 \u2013 t399", "t400 \u2013 t449"}));
    EXPECT_EQ(inGroups, 250);
    tagMenu()->hide();
}

// In a menu title a single & marks the next letter as a shortcut and is not shown. A ref name has
// to be put in with its & doubled; left as it is, "rel&1" would appear as "rel1". Tag menu, branch
// menu and the list of upstreams are checked, as each builds its titles from ref names.
TEST_F(TagsAndReflog, menusShowRefNamesWithAnAmpersandAsTheyAre)
{
    folders.git({"tag", "rel&1"}, "repo");
    folders.git({"branch", "fix&feature"}, "repo");
    settle();
    // A menu shows a title without its shortcut marks, as iconText() reads it.
    openMenu(tagMenu());
    QMenu* tag = tagMenu()->findChild<QMenu*>("tag:rel&1", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->menuAction()->iconText(), "rel&1");
    QStringList tagItems;
    for (QAction* item : tag->actions())
        tagItems.append(item->iconText());
    EXPECT_TRUE(tagItems.contains("Delete \u201crel&1\u201d\u2026")) << tagItems.join(", ").toStdString();
    tagMenu()->hide();

    QMenu* branch =
        VLBranchMenuGenerator::menuForBranch(record->branchForRefName("fix&feature"), window->window());
    EXPECT_EQ(branch->menuAction()->iconText(), "fix&feature");
    EXPECT_EQ(branch->actions().first()->iconText(), "Check Out \u201cfix&feature\u201d");
    // This menu was made for the test and does not belong to the Branch menu, so the test deletes
    // it when done; the one for main goes the same way below.
    delete branch;
    QMenu* main = VLBranchMenuGenerator::menuForBranch(record->branchForRefName("main"), window->window());
    QStringList upstreams;
    for (QAction* item : main->actions())
        if (item->menu() && item->text() == "Tracking") {
            // The upstreams are listed when the Tracking menu is about to show, so the signal has
            // to come before its actions are read.
            Q_EMIT item->menu()->aboutToShow();
            for (QAction* upstream : item->menu()->actions())
                upstreams.append(upstream->iconText());
        }
    EXPECT_TRUE(upstreams.contains("fix&feature")) << upstreams.join(", ").toStdString();
    delete main;
}

// With thousands of branches, making every branch's commands, each with every other branch as an
// upstream to choose, kept the Branch menu from opening for minutes and took gigabytes.
TEST_F(TagsAndReflog, theBranchMenuMakesABranchsCommandsAndUpstreamsAsTheyOpen)
{
    for (int i = 0; i < 40; ++i)
        folders.git({"branch", QStringLiteral("topic-%1").arg(i)}, "repo");
    settle();
    Q_EMIT branchMenu()->aboutToShow();
    QMenu* local = branchMenu()->findChild<QMenu*>(QStringLiteral("localBranchesMenu"));
    ASSERT_TRUE(local);
    // There are 41 local branches. One action for each stays well below 100, while just two
    // commands more per branch would already make 123. findChildren looks into submenus as well,
    // so commands made too early would be counted wherever they are.
    EXPECT_LT(local->findChildren<QAction*>().size(), 100) << "an entry a branch, its commands not made yet";
    const auto submenu = [](QMenu* menu, const QString& title) -> QMenu* {
        for (QAction* item : menu->actions())
            if (item->menu() && item->text() == title) {
                Q_EMIT item->menu()->aboutToShow();
                return item->menu();
            }
        return nullptr;
    };
    // Opening the two levels by their signals brings the commands of this one branch into being,
    // and after that its upstreams. They offer the other branches but not topic-7 itself, and end
    // with the item that removes the upstream.
    QMenu* branch = submenu(local, "topic-7");
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->actions().first()->text(), "Check Out \u201ctopic-7\u201d");
    QMenu* tracking = submenu(branch, "Tracking");
    ASSERT_TRUE(tracking);
    QStringList upstreams;
    for (QAction* item : tracking->actions())
        upstreams.append(item->text());
    EXPECT_TRUE(upstreams.contains("topic-8") && upstreams.contains("main") && !upstreams.contains("topic-7"))
        << upstreams.join(", ").toStdString();
    EXPECT_EQ(upstreams.last(), "Unset Upstream");
}

// A local branch named like a remote branch read as two alike "origin/main" entries: the upstreams
// and the checkout's list tell them apart, and the one picked is the one taken.
TEST_F(TagsAndReflog, aLocalBranchNamedLikeARemoteBranchReadsApartFromIt)
{
    folders.git({"remote", "add", "origin", folders.path("nowhere.git")}, "repo");
    // The remote-tracking ref is written directly, because the remote's path leads nowhere and
    // nothing can be fetched. The local branch of the same short name is then made at the same
    // commit, and the commit after it moves main ahead of both.
    folders.git({"update-ref", "refs/remotes/origin/main", "HEAD"}, "repo");
    folders.git({"branch", "origin/main"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "later"}, "repo");
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allRemoteBranches().size() == 1; }));
    const auto submenu = [](QMenu* menu, const QString& title) -> QMenu* {
        for (QAction* item : menu->actions())
            if (item->menu() && item->text() == title) {
                Q_EMIT item->menu()->aboutToShow();
                return item->menu();
            }
        return nullptr;
    };
    Q_EMIT branchMenu()->aboutToShow();
    QMenu* local = branchMenu()->findChild<QMenu*>(QStringLiteral("localBranchesMenu"));
    ASSERT_TRUE(local);
    QMenu* branch = submenu(local, "main");
    ASSERT_TRUE(branch);
    QMenu* tracking = submenu(branch, "Tracking");
    ASSERT_TRUE(tracking);
    QStringList upstreams;
    QAction* remoteUpstream = nullptr;
    for (QAction* item : tracking->actions()) {
        upstreams.append(item->text());
        if (item->text() == "refs/remotes/origin/main")
            remoteUpstream = item;
    }
    // In the list of upstreams the two are told apart by their full ref names. The short name,
    // which fits both, must not appear at all.
    EXPECT_TRUE(upstreams.contains("refs/heads/origin/main") && !upstreams.contains("origin/main"))
        << upstreams.join(", ").toStdString();
    ASSERT_TRUE(remoteUpstream) << upstreams.join(", ").toStdString();
    remoteUpstream->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // %(upstream) is the full name of the ref that main tracks, so it shows that the remote
        // branch was set and not its local namesake.
        return folders.git({"for-each-ref", "--format=%(upstream)", "refs/heads/main"}, "repo").trimmed() ==
               "refs/remotes/origin/main";
    }));
    settle();

    QAction item;
    item.setObjectName(QStringLiteral("checkoutRevision:"));
    // An empty revision makes the command ask: the sheet opens with its list of refs, which is
    // what the test wants to read.
    item.setData(QString());
    ASSERT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    QStringList listed;
    for (int i = 0; i < field->count(); ++i)
        listed.append(field->itemText(i));
    EXPECT_TRUE(listed.contains("origin/main (branch)") && !listed.contains("origin/main"))
        << listed.join(", ").toStdString();
    const int remote = field->findText("origin/main (remote branch)");
    ASSERT_GE(remote, 0) << listed.join(", ").toStdString();
    field->setCurrentIndex(remote);
    click(sheet, "Check Out");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo") ==
               folders.git({"rev-parse", "refs/remotes/origin/main"}, "repo");
    }));
    settle();
    // Both refs called origin/main are at the same commit, so the hash compared above cannot say
    // which one was taken. Checking out the local branch would put a branch name here in place of
    // HEAD.
    EXPECT_EQ(folders.git({"rev-parse", "--abbrev-ref", "HEAD"}, "repo").trimmed(), "HEAD")
        << "the remote branch, checked out detached as git does, not the local one";
}

// A list of long branch names taller than the screen ran on in columns, each as wide as a short
// list's longest name, far past the screen's edge: the names are cut in their middle to keep the
// list within the screen, whole in their tool tips.
TEST_F(TagsAndReflog, aLongListOfLongBranchNamesStaysWithinTheScreen)
{
    QByteArray refs;
    for (int n = 0; n < 60; ++n)
        refs +=
            QStringLiteral("create refs/heads/feature/a-rather-long-and-descriptive-branch-name-%1 HEAD\n")
                .arg(n, 3, 10, QLatin1Char('0'))
                .toLatin1();
    ASSERT_NO_FATAL_FAILURE(updateRefs(refs));
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allBranches().size() == 61; }));
    Q_EMIT branchMenu()->aboutToShow();
    QMenu* local = branchMenu()->findChild<QMenu*>(QStringLiteral("localBranchesMenu"));
    ASSERT_TRUE(local);
    const QRect screen = local->screen()->availableGeometry();
    // Makes sure the case is met: the list has to be tall for this screen, or a narrow menu would
    // prove nothing about long lists.
    ASSERT_GT(local->sizeHint().height(), screen.height() / 2) << "a list in columns";
    EXPECT_LE(local->sizeHint().width(), screen.width() * 3 / 4)
        << "room for the menu it opens from, on a screen " << screen.width() << " wide";
    const QString name = QStringLiteral("feature/a-rather-long-and-descriptive-branch-name-042");
    QAction* entry = nullptr;
    // The entry is found by its tool tip, which keeps the whole name; the title has been cut. Both
    // ends of the name must still be readable, the group in front and the number that tells the 60
    // branches apart.
    for (QAction* item : local->actions())
        if (item->toolTip() == name)
            entry = item;
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->text().startsWith("feature/") && entry->text().endsWith("-042") &&
                entry->text().contains(QChar(0x2026)))
        << entry->text().toStdString();
}

// 450 remote branches listed whole made menus of a dozen columns past the screen's edge, most of
// them out of reach: each list shows 200 and the rest in groups of 200.
TEST_F(TagsAndReflog, theBranchListsAndTrackingShowEveryBranchInGroupsThatFitTheScreen)
{
    folders.git({"remote", "add", "origin", folders.path("nowhere.git")}, "repo");
    QByteArray refs;
    for (int n = 0; n < 450; ++n)
        refs += QStringLiteral("create refs/remotes/origin/r%1 HEAD\n")
                    .arg(n, 3, 10, QLatin1Char('0'))
                    .toLatin1();
    ASSERT_NO_FATAL_FAILURE(updateRefs(refs));
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allRemoteBranches().size() == 450; }));
    const auto open = [](QMenu* menu) {
        Q_EMIT menu->aboutToShow();
        return menu;
    };
    // Finds a submenu by its title and sends it the signal that it is about to show, so the menu
    // it answers has its entries. Nested calls thereby open one level after the other, as a user
    // moving through them would.
    const auto submenu = [&](QMenu* menu, const QString& title) -> QMenu* {
        for (QAction* item : menu->actions())
            if (item->menu() && item->iconText() == title)
                return open(item->menu());
        return nullptr;
    };
    // The menu's own entries and, for each group under "More Branches (n)", its title and size.
    const auto listing = [&](QMenu* menu) {
        QStringList lines;
        qsizetype listed = 0;
        // Counts just the remote branches made above, so that commands and other branches in the
        // same menu do not disturb the number.
        for (QAction* item : menu->actions())
            listed += !item->isSeparator() && item->iconText().startsWith("origin/r") ? 1 : 0;
        lines.append(QString::number(listed));
        for (QAction* item : menu->actions())
            if (item->menu() && item->iconText().startsWith("More Branches")) {
                lines.append(item->iconText());
                for (QAction* group : item->menu()->actions())
                    lines.append(
                        QStringLiteral("%1: %2").arg(group->iconText()).arg(group->menu()->actions().size()));
            }
        return lines;
    };
    Q_EMIT branchMenu()->aboutToShow();
    QMenu* remote = branchMenu()->findChild<QMenu*>(QStringLiteral("remoteBranchesMenu"));
    ASSERT_TRUE(remote);
    // 450 branches are 200 in the menu and 250 behind "More Branches": a group of 200 from r200 to
    // r399 and one of 50 from r400 to r449. The Tracking menu has to divide them in the same way.
    EXPECT_EQ(listing(remote),
              (QStringList{"200", "More Branches (250)", "origin/r200 \u2013 origin/r399: 200",
                           "origin/r400 \u2013 origin/r449: 50"}));
    QMenu* tracking =
        submenu(submenu(branchMenu()->findChild<QMenu*>("localBranchesMenu"), "main"), "Tracking");
    ASSERT_TRUE(tracking);
    EXPECT_EQ(listing(tracking),
              (QStringList{"200", "More Branches (250)", "origin/r200 \u2013 origin/r399: 200",
                           "origin/r400 \u2013 origin/r449: 50"}));
    EXPECT_EQ(tracking->actions().last()->iconText(), "Unset Upstream");
    QMenu* group = submenu(submenu(tracking, "More Branches (250)"), "origin/r400 \u2013 origin/r449");
    ASSERT_TRUE(group);
    // The last branch of the last group is as far from the menu as a branch can be. Choosing it
    // must set the upstream just as an entry of the first 200 would.
    group->actions().last()->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"for-each-ref", "--format=%(upstream)", "refs/heads/main"}, "repo").trimmed() ==
               "refs/remotes/origin/r449";
    }));
    settle();
}

// Goes through a tag's own menu: its items and their order, copying the name, and creating a
// branch that is checked out straight away. The tag is one commit behind main, so that a branch
// started at the wrong place is noticed.
TEST_F(TagsAndReflog, aTagsMenuChecksOutBranchesFromAndCopiesTheTagAndCreateCanCheckOutTheNewBranch)
{
    folders.git({"tag", "v1"}, "repo");
    folders.writeFile("repo/later.txt", "later\n");
    folders.commitAll("repo", "later");
    settle();
    openMenu(tagMenu());
    QMenu* tag = tagMenu()->findChild<QMenu*>("tag:v1", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(tag);
    QStringList titles;
    for (QAction* item : tag->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->iconText());
    // Separators are written as "-", so the comparison covers the grouping as well as the titles.
    // A new command in this menu has to be added here at its place.
    EXPECT_EQ(titles,
              (QStringList{"Check Out \u201cv1\u201d\u2026", "-", "Publish \u201cv1\u201d\u2026",
                           "Push \u201cv1\u201d To\u2026", "-", "Create New Branch from \u201cv1\u201d\u2026",
                           "Delete \u201cv1\u201d\u2026", "-", "Export Files from \u201cv1\u201d\u2026",
                           "Compare \u201cv1\u201d With Revision\u2026", "Show GPG Signature", "-",
                           "Copy Tag Name to Clipboard"}));
    tagMenu()->hide();
    clickTagMenuItem("copyTagName:", "v1");
    EXPECT_EQ(QApplication::clipboard()->text(), "v1");

    // The new branch starts at the tag and, asked to, is checked out at once; the choice stays.
    clickTagMenuItem("createNewBranchFromRevision:", "v1");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "v1");
    auto* checkOut = sheet->findChild<QCheckBox*>("checkOutBranchCheckBox");
    ASSERT_TRUE(checkOut);
    EXPECT_EQ(checkOut->text(), "Check out the new branch");
    EXPECT_FALSE(checkOut->isChecked());
    checkOut->click();
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "from-v1");
    QTest::mouseClick(buttonTitled(sheet, "Create Branch"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed() == "refs/heads/from-v1";
    }));
    EXPECT_EQ(hashOf("refs/heads/from-v1"), hashOf("refs/tags/v1"));
    // The file came with the commit after the tag. Its absence shows that the checkout changed the
    // working copy and not just the name HEAD holds.
    EXPECT_FALSE(QFile::exists(folders.path("repo/later.txt")));
    settle();
    // The tick is kept in the user defaults as the preset for later sheets. A test that creates a
    // branch therefore cannot take the state of this box for granted.
    EXPECT_TRUE(
        UserDefaults::standardUserDefaults().boolForKey("VLUserDefaultsDialogueOptionCheckoutCreatedBranch"));
}

// A branch of the tag's name is what git and the sheets take a bare name for; the tag's own sheet
// shows the tag's name all the same, and the checkout's list says which of the two is which.
TEST_F(TagsAndReflog, aTagsMenuStartsAndChecksOutTheTagBesideABranchOfItsName)
{
    folders.git({"tag", "clash"}, "repo");
    folders.writeFile("repo/later.txt", "later\n");
    folders.commitAll("repo", "later");
    folders.git({"branch", "clash"}, "repo");
    settle();
    const QString tagged = hashOf("refs/tags/clash");
    // The two refs called "clash" must be at different commits, or the checks below could not tell
    // which of them was used.
    ASSERT_NE(tagged, hashOf("refs/heads/clash"));

    clickTagMenuItem("createNewBranchFromRevision:", "clash");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "clash")
        << "the tag's name, as the menu item reads, still meaning the tag";
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "from-tag");
    QTest::mouseClick(buttonTitled(sheet, "Create Branch"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/from-tag").isEmpty(); }));
    EXPECT_EQ(hashOf("refs/heads/from-tag"), tagged);
    settle();

    clickTagMenuItem("checkoutRevision:", "clash");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    // Among the refs of the checkout's list the tag shares its name, so both get an addition in
    // brackets. The bare name must not be offered, since it would not say which one is meant.
    EXPECT_EQ(field->currentText(), "clash (tag)");
    QStringList listed;
    for (int i = 0; i < field->count(); ++i)
        listed.append(field->itemText(i));
    EXPECT_TRUE(listed.contains("clash (branch)")) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("main")) << "a name no other ref shares is shown bare";
    EXPECT_FALSE(listed.contains("clash"));
    click(sheet, "Check Out");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()) == tagged;
    }));
    settle();
    EXPECT_EQ(folders.git({"rev-parse", "--abbrev-ref", "HEAD"}, "repo").trimmed(), "HEAD")
        << "no branch is checked out";

    clickTagMenuItem("checkoutRevision:", "clash");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    field = sheet->findChild<QComboBox*>("revisionField");
    field->setCurrentIndex(field->findText("clash (branch)"));
    click(sheet, "Check Out");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The full ref name is asked for, as it leaves no doubt between the branch and the tag.
        // The short form would depend on how git words a name that both share.
        return folders.git({"rev-parse", "--symbolic-full-name", "HEAD"}, "repo").trimmed() ==
               "refs/heads/clash";
    })) << "the branch the user chose";
    settle();
}

// The same two commands as in a tag's menu, here for a branch. The menu is made for the test and
// not shown; its item is triggered directly, and the sheet has to start from the branch it belongs
// to.
TEST_F(TagsAndReflog, aBranchsMenuCreatesBranchesAndTagsFromIt)
{
    folders.git({"branch", "topic"}, "repo");
    settle();
    QMenu* menu = VLBranchMenuGenerator::menuForBranch(record->branchForRefName("topic"), window->window());
    QAction* newTag = nullptr;
    QStringList titles;
    for (QAction* item : menu->actions()) {
        titles.append(item->iconText());
        if (item->iconText() == "Create New Tag from \u201ctopic\u201d\u2026")
            newTag = item;
    }
    EXPECT_TRUE(titles.contains("Create New Branch from \u201ctopic\u201d\u2026"))
        << titles.join(", ").toStdString();
    ASSERT_TRUE(newTag);
    ASSERT_TRUE(newTag->isEnabled());
    newTag->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "topic");
    // The sheet is open and has its starting revision, so the menu it came from can go before the
    // sheet is cancelled.
    delete menu;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Cancel")
            QTest::mouseClick(button, Qt::LeftButton);
    drainMainQueue();
}

// The detail beside the reflog is the same kind as in the history view, so the file filter and the
// tree have to work here too. One file at the top and one in a folder let the filter and the tree
// show a difference.
TEST_F(TagsAndReflog, aReflogEntrysDetailIsHistorysWithItsFileFilterAndTreeTab)
{
    folders.writeFile("repo/a.txt", "a\n");
    folders.writeFile("repo/docs/b.txt", "b\n");
    folders.commitAll("repo", "Two files");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    // A row without a hash under Qt::UserRole is not an entry yet. Choosing it would show no
    // commit, so the wait asks for a hash in the first row and not just for a row.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list->count() > 0 && !list->item(0)->data(Qt::UserRole).toString().isEmpty(); }));
    list->setCurrentRow(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reflog->commitDetailViewController() != nullptr; }));
    VLHistoryCommitDetailViewController& detail = *reflog->commitDetailViewController();
    VLHistoryCommitChangesetViewController& changes = detail.changesetViewController();
    VLHistoryCommitDetailItemController& rows = changes.outlineView()->commitDetailItemController();
    const auto fileNames = [&] {
        QStringList paths;
        // Goes through the changes that the item controller holds after filtering, and takes each
        // file's path from the entry behind its item.
        for (const auto& item : rows.allChangesetEntryItems())
            paths.append(
                item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
        return paths;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    EXPECT_EQ(fileNames(), (QStringList{"a.txt", "docs/b.txt"}));
    // The focus in the changes gives them the window's search field.
    VLSearchController* windowSearch =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    ASSERT_TRUE(windowSearch);
    changes.outlineView()->setFocus();
    // Which list the window's search field works on follows the focus. The scope has to have
    // changed to the commit's changes before anything is typed, or the text would search the
    // reflog's messages.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return windowSearch->activeSearchScopeConfiguration() &&
               windowSearch->activeSearchScopeConfiguration()->searchScope().name() == "Commit Changeset";
    }));
    window->searchField()->setFocus();
    QTest::keyClicks(window->searchField(), "docs");
    drainMainQueue();
    EXPECT_EQ(fileNames(), QStringList{"docs/b.txt"}) << "the file filter narrows the changes";

    // The Tree tab lists the commit's files.
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    ASSERT_TRUE(tree.view()->isVisible());
    VLHistoryCommitTreeOutlineView* outline = tree.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && outline->topLevelItemCount() > 0; }));
    QStringList top;
    for (int row = 0; row < outline->topLevelItemCount(); ++row)
        top.append(outline->topLevelItem(row)->text(0));
    EXPECT_TRUE(top.contains("docs") && top.contains("a.txt")) << top.join(", ").toStdString();
}

// The entry shown before the ref was switched, chosen again in the other ref's reflog, shows its
// commit again, not an empty detail.
TEST_F(TagsAndReflog, anEntryOfTheCommitShownBeforeSwitchingRefsShowsItsChangesAgain)
{
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "One file");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // HEAD's reflog and main's both begin with the entry of the newest commit, so the same hash is
    // waited for before and after the switch. That is the point of the test: the same commit is
    // chosen a second time, and the detail must not take it for already shown.
    const auto selectHeadsEntry = [&] {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return list->count() > 0 && list->item(0)->data(Qt::UserRole).toString() == head; }));
        list->setCurrentRow(0);
    };
    // Empty while there is no detail or while it is loading, so the waits compare a finished list
    // of files and not one that is half filled.
    const auto shownFiles = [&] {
        QStringList paths;
        if (!reflog->commitDetailViewController())
            return paths;
        VLHistoryCommitDetailItemController& rows = reflog->commitDetailViewController()
                                                        ->changesetViewController()
                                                        .outlineView()
                                                        ->commitDetailItemController();
        if (rows.isLoading())
            return paths;
        for (const auto& item : rows.allChangesetEntryItems())
            paths.append(
                item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
        return paths;
    };
    selectHeadsEntry();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownFiles() == QStringList{"a.txt"}; }));

    auto* refButton = window->window()->findChild<QPushButton*>("refLogRefButton");
    ASSERT_TRUE(refButton);
    QTest::mouseClick(refButton, Qt::LeftButton);
    QLineEdit* search = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const KDTableView* selector = shownRefSelector();
        search = selector ? selector->window()->findChild<QLineEdit*>() : nullptr;
        return search != nullptr;
    }));
    QTest::keyClicks(search, "main");
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "main"; }));
    selectHeadsEntry();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownFiles() == QStringList{"a.txt"}; }))
        << shownFiles().join(", ").toStdString();
}

// The reflog of a branch named at great length keeps the list's pane as wide as it was: the ref's
// button cuts the name and gives it whole in its tool tip. The button asked for the whole name's
// width, and the pane took it from the commit's pane and the sidebar, or grew the window past the
// screen's edge.
TEST_F(TagsAndReflog, theReflogOfABranchWithAVeryLongNameKeepsThePanesWidths)
{
    // The name has 211 characters: 8 in front, 40 times 5, and 3 at the end. That is far wider
    // than any button here, yet still below the 255 that common file systems allow for one file
    // name, which matters because git may store the branch as a file.
    const QString longName = QStringLiteral("work-on-") + QString(QStringLiteral("long-")).repeated(40) + "end";
    folders.git({"branch", longName}, "repo");
    settle();
    window->window()->resize(1000, 600);
    ASSERT_TRUE(showReflog());
    auto* refButton = window->window()->findChild<QPushButton*>("refLogRefButton");
    ASSERT_TRUE(refButton);
    drainMainQueue();
    // Measured with HEAD on the button and the layout at rest. These are the widths that have to
    // be the same once the long name is shown.
    const int windowWidth = window->window()->width();
    const int buttonWidth = refButton->width();
    QTest::mouseClick(refButton, Qt::LeftButton);
    QLineEdit* search = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const KDTableView* selector = shownRefSelector();
        search = selector ? selector->window()->findChild<QLineEdit*>() : nullptr;
        return search != nullptr;
    }));
    QTest::keyClicks(search, "work-on-long");
    QTest::keyClick(search, Qt::Key_Return);
    // The tool tip carries the whole name and is what the test waits for. The drain after it lets
    // a layout run that the new title may have caused, so a change of width would have happened by
    // the time it is measured.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->toolTip() == longName; }));
    drainMainQueue();
    EXPECT_EQ(window->window()->width(), windowWidth);
    EXPECT_EQ(refButton->width(), buttonWidth);
    // text() still gives the whole name: the cut is a matter of painting, and whoever reads the
    // button's text is not misled by it.
    EXPECT_EQ(refButton->text(), longName);
}

// The Branch menu's lists and the Tag menu fit on the screen with a ref named at great length:
// its name is cut in the items' titles, whole in their tool tips. They ran off the screen.
TEST_F(TagsAndReflog, theBranchAndTagMenusOfARefWithAVeryLongNameFitOnTheScreen)
{
    const QString longName = QStringLiteral("work-on-") + QString(QStringLiteral("long-")).repeated(40) + "end";
    folders.git({"branch", longName}, "repo");
    folders.git({"tag", longName + "-tag"}, "repo");
    settle();
    Q_EMIT branchMenu()->aboutToShow();
    Q_EMIT tagMenu()->aboutToShow();
    QMenu* local = branchMenu()->findChild<QMenu*>(QStringLiteral("localBranchesMenu"));
    ASSERT_TRUE(local);
    QMenu* branch = nullptr;
    // The title is cut, so the branch is found by the tool tip, which has the whole name.
    for (QAction* item : local->actions())
        if (item->toolTip() == longName)
            branch = item->menu();
    ASSERT_TRUE(branch);
    Q_EMIT branch->aboutToShow();
    QMenu* tag = tagMenu()->findChild<QMenu*>(QStringLiteral("tag:") + longName + "-tag");
    ASSERT_TRUE(tag);
    const int screenWidth = window->window()->screen()->availableGeometry().width();
    // The two lists and the two menus of the long ref itself are all measured, since the name
    // appears in the titles of each. The limit is the width of the screen the window is on.
    for (QMenu* menu : {local, branch, tagMenu(), tag}) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_LE(menu->sizeHint().width(), screenWidth);
    }
    const QList<QAction*> items = branch->actions();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const QAction* item) {
        return item->toolTip() == QStringLiteral("Delete \u201c%1\u201d\u2026").arg(longName);
    }));
}

// Checks the grouping of the commands first and then the colours as painted. Commands that join
// histories, commands that move HEAD and commands that make commits form a class each, and the
// rest is Other. "Commit" with a capital falls under Other, so the names are compared with their
// case.
TEST_F(TagsAndReflog, eachReflogEntryShowsItsCommandAsABadgeInTheColourOfWhatItDid)
{
    using Class = VLRefLogViewHelpers::CommandClass;
    const struct {
        const char* command;
        Class commandClass;
    } classes[] = {{"pull", Class::Merge},         {"merge", Class::Merge},   {"rebase", Class::Merge},
                   {"checkout", Class::Move},      {"reset", Class::Move},    {"commit", Class::Commit},
                   {"cherry-pick", Class::Commit}, {"revert", Class::Commit}, {"Commit", Class::Other},
                   {"branch", Class::Other}};
    for (const auto& [command, commandClass] : classes)
        EXPECT_EQ(VLRefLogViewHelpers::commandClassForCommandName(command), commandClass) << command;

    // Leaves a reflog whose newest entries are of different kinds: a reset on top, then a merge, a
    // checkout and a commit. --no-ff makes git write a merge commit where it could have moved the
    // branch forward, and --no-edit keeps it from opening an editor.
    folders.git({"checkout", "-q", "-b", "side"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "side work"}, "repo");
    folders.git({"checkout", "-q", "-"}, "repo");
    folders.git({"merge", "-q", "--no-ff", "--no-edit", "side"}, "repo");
    folders.git({"reset", "-q", "--hard", "HEAD"}, "repo");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    QListWidget* list = reflog->entriesList();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list->count() >= 5 && !list->item(0)->data(Qt::UserRole).toString().isEmpty(); }));
    list->resize(400, 600);
    const VLGeneralViewStyles& styles = VLViewStyles::styles<VLGeneralViewStyles>();
    const QMap<QString, QColor> expected{{"reset", styles.grayBadgeBackgroundColor},
                                         {"merge", styles.redBadgeBackgroundColor},
                                         {"checkout", styles.grayBadgeBackgroundColor},
                                         {"commit", styles.yellowBadgeBackgroundColor}};
    // The newest five, as the user reads them: the command and the badge's colour beside it.
    const QImage shown = list->viewport()->grab().toImage();
    QStringList commands;
    for (int row = 0; row < 4; ++row) {
        const QString command = list->item(row)->data(VLRefLogItemDelegate::CommandNameRole).toString();
        commands.append(command);
        const QRect badge =
            VLRefLogItemDelegate::badgeRect(list->visualItemRect(list->item(row)), list->font(), command);
        // Three pixels in from the left edge at half height, a point in the badge's margin before
        // its text, so the colour read is the background's and not a letter's.
        const QPoint inside(badge.left() + 3, badge.center().y());
        // The grabbed image is in device pixels, while the rectangle is in the widget's own. On a
        // screen with ratio 2 the point (10, 8) has to be read at (20, 16).
        EXPECT_EQ(shown.pixelColor(inside * shown.devicePixelRatio()).rgb(), expected.value(command).rgb())
            << command.toStdString();
    }
    EXPECT_EQ(commands, (QStringList{"reset", "merge", "checkout", "commit"}));
}

// Takes the menu for a revision directly from the view and triggers its item without showing it.
// The titles use the hash cut to seven digits, while the sheet that opens has to receive the full
// one.
TEST_F(TagsAndReflog, aReflogEntrysMenuBranchesTagsAndSavesThePatchOfItsCommit)
{
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "b");
    settle();
    VLRefLogViewController* reflog = showReflog();
    ASSERT_TRUE(reflog);
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // The view hands the menu over with its ownership, so it goes when the test ends. Its actions,
    // including the one kept in newBranch, are valid only as long as it does.
    const std::unique_ptr<QMenu> menu = reflog->contextMenuForRevision(head);
    QStringList titles;
    QAction* newBranch = nullptr;
    for (QAction* item : menu->actions()) {
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        if (item->objectName() == "createNewBranchFromRevision:")
            newBranch = item;
        // Reset and cherry-pick are the merge area's, which this test does not load.
        if (!item->isSeparator() && item->objectName() != "resetToRevision:" &&
            item->objectName() != "cherryPickRevisions:") {
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        }
    }
    const QString shortHash = head.left(7);
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Create New Branch from “%1”…").arg(shortHash),
                           QStringLiteral("Create New Tag from “%1”…").arg(shortHash), "-",
                           QStringLiteral("Reset HEAD to “%1”…").arg(shortHash),
                           QStringLiteral("Cherry-Pick “%1”…").arg(shortHash), "-",
                           QStringLiteral("Save Patch for “%1”…").arg(shortHash), "-", "Copy Commit Hash"}));
    ASSERT_TRUE(newBranch);
    newBranch->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), head);
    // Whatever an earlier test left as the remembered choice, the new branch is checked out, and the
    // test ends only when that checkout has, not while it still runs on a repository about to go.
    auto* checkOut = sheet->findChild<QCheckBox*>("checkOutBranchCheckBox");
    ASSERT_TRUE(checkOut);
    checkOut->setChecked(true);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "from-reflog");
    QTest::mouseClick(buttonTitled(sheet, "Create Branch"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed() == "refs/heads/from-reflog";
    }));
    // The branch was started from the full hash of the entry, so it has to be at that very commit.
    // The settle() after it lets the window finish with the checkout before the fixture is taken
    // down.
    EXPECT_EQ(hashOf("refs/heads/from-reflog"), head);
    settle();
}
