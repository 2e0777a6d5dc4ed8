/*
 * Drives the sidebar of a real repository window with synthetic mouse, key, context-menu and drag
 * events, and checks the menus, dialogs, commands and git state that follow. The fixture builds a
 * repository, opens the window on it and waits for the rows; the tests then address rows by
 * identifier and send events to the outline's viewport. Merge, rebase, cherry-pick, revert and
 * compare end in a process-wide list of recorded commands, which SetUp empties, while checkout,
 * stash and signature tests act on the repository itself. A test that changes the repository
 * through git must reload it and pump the main queue until the model shows the change before it
 * touches a row.
 */
#include "RepositoryFingerprint.h"
#include "SidebarRepository.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitRef.h"
#include "VLGitRemote.h"
#include "VLGitRepositoryController.h"
#include "VLGitRevisionPasteboardItem.h"
#include "VLGitStashPasteboardItem.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingTree.h"
#include "VLMainContentViewController.h"
#include "VLRemotesInitializer.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSidebarDefaults.h"
#include "VLSidebarInitializer.h"
#include "VLSidebarItemPasteboardItem.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLTagsSortSettingsController.h"
#include "WorkingCopyWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>
#include <QUuid>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString; moved into the anonymous namespace below, it would no longer be found for values
// inside the framework's templates. The quotes make an empty string visible in a failure message.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace {

// The commands a drop reached, as the window's command registry received them.
struct RecordedCommand {
    // The name as registered, trailing colon included, such as "mergeRevision:".
    QString name;
    // The data() of the action that sent the command: a single full ref name for a merge, a string
    // list for a cherry-pick or a compare.
    QVariant value;
};
QList<RecordedCommand>& recordedCommands()
{
    // A function-local static rather than a fixture member, because the handlers that append to it
    // are installed once per process and outlive the fixture object of any single test.
    static QList<RecordedCommand> commands;
    return commands;
}

// A repository window over the sidebar's test repository; the commands of the areas above the
// sidebar (merge, cherry-pick) are stood in by recorders in the window's registry, the only way
// the sidebar reaches them.
class SidebarCommands : public WorkingCopyWindowFixture {
protected:
    // The order matters: commands and defaults are in place before the window opens, and the
    // repository exists before the window reads it. A failed ASSERT in here makes GoogleTest skip
    // the test body, so the tests can rely on both awaited rows being there.
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        // SetUp runs before each test, but the initializer of a static local runs once per
        // process, so the commands are not registered a second time. Each handler captures the
        // pointer to its string literal by value, which stays valid after the loop has ended.
        static const bool installed = [] {
            VLRemotesInitializer::install();
            VLSidebarInitializer::install();
            for (const char* name : {"mergeRevision:", "rebaseOnRevision:", "cherryPickRevisions:",
                                     "revertRevisions:", "compareRevisions:"})
                VLRepositoryViewController::addRepositoryCommand(
                    QString::fromLatin1(name),
                    {[name](const std::shared_ptr<VLGitRepository>&, QObject* sender) {
                         // The sender has to be a QAction, as its data() is what carries the refs
                         // to the command.
                         recordedCommands().append(
                             {QString::fromLatin1(name), qobject_cast<QAction*>(sender)->data()});
                     },
                     [](const VLGitRepository&) { return true; }});
            return true;
        }();
        (void)installed;
        // The list outlives a test, so what an earlier test recorded is dropped here; the checks
        // on its size count on starting from zero.
        recordedCommands().clear();
        // The tests' identifiers begin with "Grouped/", and they expect the tags in ascending
        // order of name at the start, which is what sort mode 1 gives.
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsGroupsRefsInSidebar), true},
             {QString::fromLatin1(VLUserDefaultsTagsSortMode), 1}});
        makeSidebarRepository(folders);
        openWindow("repo");
        // The rows come in once the window has read the refs, as the user sees them come.
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return indexOf("tags").isValid() && indexOf("Grouped/Branch/RefGroup/feature").isValid(); },
            20000));
        // Both groups are opened up front, so their rows are laid out before a test asks where
        // they are.
        outline().expand(indexOf("tags"));
        outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    }

    // Looked up through the window on each call, so it needs an open window. The cast is to a
    // reference and throws std::bad_cast if the controller is of another type, where a pointer
    // cast would give null.
    VLRepositorySidebarViewController& sidebar() const
    {
        return dynamic_cast<VLRepositorySidebarViewController&>(
            *window->mainContentViewController().repositoryViewController()->sidebarViewController());
    }
    QTreeView& outline() const { return static_cast<QTreeView&>(*sidebar().outlineView()); }
    // Answers an invalid index while the row does not exist, which is what the waiting loops poll
    // for. The index is fetched anew each time, since a plain QModelIndex must not be kept across
    // changes to the model.
    QModelIndex indexOf(const QString& identifier) const { return sidebar().indexForIdentifier(identifier); }
    QPoint centerOf(const QString& identifier) const
    {
        // Scrolling comes first, because visualRect() answers in viewport coordinates and these
        // shift with the scroll position. The point is therefore good for events sent to the
        // viewport, and until something scrolls or changes the rows.
        outline().scrollTo(indexOf(identifier));
        return outline().visualRect(indexOf(identifier)).center();
    }

    void click(const QString& identifier, Qt::KeyboardModifiers modifiers = {})
    {
        // Without a modifier the click makes this row the whole selection; with Control it adds
        // the row to the selection. The drain lets work queued by the selection change finish
        // before the test goes on.
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, modifiers, centerOf(identifier));
        drainMainQueue();
    }

    // The entries of the menu a right-click on the row opens; empty when none opens.
    QStringList menuOfRow(const QString& identifier)
    {
        const QPoint position = centerOf(identifier);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                outline().viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline().viewport(), &event);
        QStringList entries;
        // The menu is read while it is still open, so this relies on the event handler returning
        // without waiting for a choice. If no popup came up, the cast gives null and the list
        // stays empty, as the history row expects.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Separators are left out, and the state is folded into the text so that one list
            // comparison covers order, title and state: a checked entry reads "Sort by name
            // ascending ✓", a switched-off one "Publish “2.0”… (disabled)".
            for (const QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    entries.append(entry->text() + (entry->isEnabled() ? "" : " (disabled)") +
                                   (entry->isChecked() ? " ✓" : ""));
            // An open popup would still be the active one when the next menu is looked for.
            menu->close();
        }
        return entries;
    }

    // A dragged row of this (or another) repository's sidebar.
    std::unique_ptr<QMimeData> draggedRow(const QString& identifier, qint64 numberOfItems = 1,
                                          std::optional<QString> repositoryUUID = std::nullopt) const
    {
        // The identifier must belong to a row that exists and stands for a ref, as both the item
        // and its ref are used unchecked; "tags" or "workingCopy" will not do.
        const VLRepositorySidebarItem* item =
            sidebar().sidebarItemsController()->itemForIdentifier(identifier);
        auto data = std::make_unique<QMimeData>();
        // The count and the repository's UUID go into the data as given, so a test can claim two
        // dragged items or a foreign repository while the names still come from one row of this
        // sidebar.
        VLSidebarItemPasteboardItem(repositoryUUID.value_or(record->uuid()), qint64(item->itemType()),
                                    identifier, item->ref()->refName(), item->ref()->fullRefName(),
                                    numberOfItems)
            .writeToPasteboard(*data);
        return data;
    }

    // Moves the drag over the row, then drops it there if it was accepted; answers the acceptance.
    bool drop(const QMimeData& data, const QString& identifier, Qt::KeyboardModifiers modifiers = {})
    {
        // All three events use this one position, taken once, so the drop lands on the row the
        // move was judged on.
        const QPoint position = centerOf(identifier);
        QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline().viewport(), &enter);
        QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline().viewport(), &move);
        // As in a real drag, a drop is delivered after an accepted move and not otherwise. A
        // refused move ends with a leave event instead, so the view is not left in the middle of a
        // drag when the next one enters.
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(outline().viewport(), &leave);
            return false;
        }
        QDropEvent dropEvent(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline().viewport(), &dropEvent);
        drainMainQueue();
        // True thus means accepted twice: while hovering and at the drop itself.
        return dropEvent.isAccepted();
    }

    QString head() const
    {
        // Asks git rather than the window's model, so it tells what is on disk. For
        // refs/heads/main the answer is "main"; trimmed() takes off the newline. It needs HEAD to
        // be on a branch, since symbolic-ref fails on a detached one.
        return QString::fromLatin1(folders.git({"symbolic-ref", "--short", "HEAD"}, "repo").trimmed());
    }
};

} // namespace

// Each list is compared whole where possible, so an entry that is added, moved or switched on or
// off fails the test as well as one that is renamed.
TEST_F(SidebarCommands, eachRowOffersTheMenuOfItsKindAndSeveralRowsABulkDeleteAndACompare)
{
    EXPECT_EQ(menuOfRow("history"), QStringList());
    EXPECT_EQ(menuOfRow("tags"),
              (QStringList{"Create New Tag…", "Sort by name ascending ✓", "Sort by name descending"}));
    EXPECT_EQ(menuOfRow("branches"), QStringList{"Create New Branch…"});
    EXPECT_EQ(menuOfRow("Grouped/Tag/2.0"),
              (QStringList{"Check Out “2.0”…", "Publish “2.0”… (disabled)", "Push “2.0” To… (disabled)",
                           "Create New Branch from “2.0”…", "Delete “2.0”…",
                           "Export Files from “2.0”… (disabled)", "Compare “2.0” With Revision…",
                           "Show GPG Signature (disabled)", "Copy Tag Name to Clipboard"}))
        << "publishing, pushing and exporting belong to areas this test does not load";
    const QStringList remote =
        menuOfRow(VLRepositorySidebarItemLoader::makeIdentifierForRemote(*record->remoteForName("origin")));
    // The remotes area's own menu; fetching belongs to the transfer area, which this test does not load.
    EXPECT_EQ(remote, (QStringList{"Fetch “origin”… (disabled)", "Quick Fetch “origin” (disabled)",
                                   "Prune Obsolete Remote Branches", "Push All Tags to “origin”",
                                   "Edit Connection Settings…", "Delete “origin”…", "Rename “origin”…",
                                   "View “origin” in Browser (disabled)"}))
        << "a remote on a local path has no web page";
    // The branch menu is checked in parts: two titles by presence, the pull request entry by its
    // place, and the last two entries exactly.
    const QStringList branch = menuOfRow("Grouped/Branch/feature/login");
    EXPECT_TRUE(branch.contains("Check Out “feature/login”")) << branch.join(", ").toStdString();
    EXPECT_TRUE(branch.contains("Delete “feature/login”…"));
    const qsizetype createTag = branch.indexOf("Create New Tag from “feature/login”…");
    ASSERT_GE(createTag, 0) << branch.join(", ").toStdString();
    // The pull request entry has to follow directly after the tag entry. value() gives an empty
    // string past the end of the list, so a menu that stops there fails the comparison instead of
    // reading out of range.
    EXPECT_EQ(branch.value(createTag + 1), "Create New Pull Request from “feature/login”… (disabled)")
        << "no remote here takes pull requests";
    // Neither title carries "(disabled)", because the recorders for merge and rebase are
    // registered with a check that answers true.
    EXPECT_EQ(branch.mid(branch.size() - 2),
              (QStringList{"Merge “feature/login” into “main”…", "Rebase “main” onto “feature/login”…"}));

    // The plain click replaces whatever was selected and the Control click adds to it. The
    // right-click then lands on a selected row, so the menu is for the whole selection and not for
    // main alone.
    click("Grouped/Branch/main");
    click("Grouped/Branch/feature/login", Qt::ControlModifier);
    const QStringList several = menuOfRow("Grouped/Branch/main");
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[0], "Delete 2 Branches…");
    EXPECT_TRUE(several[1].startsWith("Compare “main” with “feature/login”")) << several[1].toStdString();
    // Adds a tag to the two selected branches; with mixed kinds the delete entry is gone.
    click("Grouped/Tag/2.0", Qt::ControlModifier);
    EXPECT_EQ(menuOfRow("Grouped/Tag/2.0"), QStringList{"Compare 3 Refs…"})
        << "three refs of two kinds share only the compare";
    // The menu is opened by hand here, since menuOfRow() closes it without triggering anything.
    const QPoint position = centerOf("Grouped/Tag/2.0");
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // The list just checked has a single entry, so the first action is the compare.
    menu->actions().first()->trigger();
    menu->close();
    // Nothing else in this test triggers a command, so exactly one must have arrived. Its refs are
    // full names, which keep a branch and a tag of the same name apart, and they come in the order
    // the rows were clicked.
    ASSERT_EQ(recordedCommands().size(), 1);
    EXPECT_EQ(recordedCommands().first().name, "compareRevisions:");
    EXPECT_EQ(recordedCommands().first().value.toStringList(),
              (QStringList{"refs/heads/main", "refs/heads/feature/login", "refs/tags/2.0"}));
}

// Covers titles for one ref, the merge title that names two branches, and the compare of a
// selected branch and tag.
TEST_F(SidebarCommands, aRefsMenuNamesATagOrBranchWithAnAmpersandAsItIsCalled)
{
    // Both refs are made by git outside the window, hence the reload and the wait for their rows.
    folders.git({"tag", "R&D"}, "repo");
    folders.git({"branch", "fix&go"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return indexOf("Grouped/Tag/R&D").isValid() && indexOf("Grouped/Branch/fix&go").isValid(); }));
    // What the menu shows: a single '&' would be taken for a shortcut mark and vanish.
    const auto shownMenuOfRow = [&](const QString& identifier) {
        const QPoint position = centerOf(identifier);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline().viewport(), &event);
        QStringList entries;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // iconText() is the text without its shortcut marks: "R&&D" becomes "R&D", while an
            // unescaped "R&D" would come out as "RD" and fail the comparison. menuOfRow() uses
            // text(), which would show the doubled ampersand.
            for (const QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    entries.append(entry->iconText());
            menu->close();
        }
        return entries;
    };
    const QStringList tag = shownMenuOfRow("Grouped/Tag/R&D");
    for (const char* title : {"Check Out “R&D”…", "Publish “R&D”…", "Delete “R&D”…", "Compare “R&D” With Revision…"})
        EXPECT_TRUE(tag.contains(QString::fromUtf8(title))) << title << ": " << tag.join(", ").toStdString();
    const QStringList branch = shownMenuOfRow("Grouped/Branch/fix&go");
    EXPECT_TRUE(branch.contains("Merge “fix&go” into “main”…")) << branch.join(", ").toStdString();
    click("Grouped/Branch/fix&go");
    click("Grouped/Tag/R&D", Qt::ControlModifier);
    EXPECT_EQ(shownMenuOfRow("Grouped/Tag/R&D"), QStringList{"Compare “fix&go” with “R&D”"});
}

TEST_F(SidebarCommands, doubleClickingAnotherBranchChecksItOutAndTheHEADBranchStays)
{
    // That nothing happens cannot be waited for, so the queue is drained and HEAD is read once.
    // The checkouts further down are expected, so they are awaited by asking git again and again.
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centerOf("Grouped/Branch/main"));
    drainMainQueue();
    EXPECT_EQ(head(), "main");
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centerOf("Grouped/Branch/feature/login"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "feature/login"; }));
    // git makes no branch named like an option, but update-ref (or a fetch) does: it is checked
    // out as that branch, not as its commit.
    folders.git({"update-ref", "refs/heads/-x", "main"}, "repo");
    // update-ref wrote the ref directly, so the window has to read the refs again before the row
    // can appear.
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return indexOf("Grouped/Branch/-x").isValid(); }));
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centerOf("Grouped/Branch/-x"));
    // rev-parse prints the full ref name when HEAD is on a branch and plain "HEAD" when it is
    // detached, so checking out the commit instead of the branch would fail here.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "--symbolic-full-name", "HEAD"}, "repo").trimmed() ==
               "refs/heads/-x";
    }));
}

// Return on a row does what a double click does: a keyboard user could not check a branch out
// from the sidebar.
TEST_F(SidebarCommands, returnOnABranchChecksItOutAsADoubleClickDoes)
{
    outline().setFocus(Qt::TabFocusReason);
    // The first round presses Return on the branch that is already checked out and must leave it
    // so; the second has to switch.
    for (const auto& [row, expectedHead] : {std::pair{"Grouped/Branch/main", "main"},
                                            std::pair{"Grouped/Branch/feature/login", "feature/login"}}) {
        SCOPED_TRACE(row);
        // Makes the row current without a mouse event, so the key press alone is what starts the
        // checkout.
        outline().setCurrentIndex(indexOf(row));
        QTest::keyClick(&outline(), Qt::Key_Return);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == expectedHead; }));
    }
}

// A double click during a merge only beeped: the checkout is refused, and the alert says why.
TEST_F(SidebarCommands, doubleClickingABranchDuringAMergeSaysWhyItIsNotCheckedOut)
{
    // The new branch starts one commit behind main, so main and side each get a commit the other
    // lacks and the merge is a true one.
    folders.git({"switch", "-q", "-c", "side", "main~1"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "side");
    folders.git({"switch", "-q", "main"}, "repo");
    // With --no-commit git stops after a merge without conflicts and leaves MERGE_HEAD in place,
    // so what blocks the checkout here is the merge itself and not unresolved files.
    folders.git({"merge", "-q", "--no-ff", "--no-commit", "side"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    // Waits for the window's own view of the working tree, not just for git's: a double click
    // before that would meet the state from before the merge.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centerOf("Grouped/Branch/feature/login"));
    QDialog* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = window->window()->findChild<QDialog*>();
        return alert && alert->isVisible();
    }));
    QStringList texts;
    // The texts of all labels are joined, so the check does not depend on which label holds the
    // message.
    for (const QLabel* label : alert->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.join(' ').contains("Nothing can be checked out during a merge"))
        << texts.join(" | ").toStdString();
    // Dismissing the alert must leave everything as it was: HEAD still on main and the merge still
    // in progress.
    alert->reject();
    drainMainQueue();
    EXPECT_EQ(head(), "main");
    EXPECT_TRUE(QFile::exists(folders.path("repo/.git/MERGE_HEAD")));
}

// The Delete key works on the whole selection, so the mixed case must bring up no dialog and the
// case with two branches must bring up one.
TEST_F(SidebarCommands, deleteAsksAboutTheSelectedBranchesOnlyWhenAllAreBranches)
{
    click("Grouped/Branch/feature/login");
    click("Grouped/Tag/2.0", Qt::ControlModifier);
    QTest::keyClick(&outline(), Qt::Key_Delete);
    drainMainQueue();
    EXPECT_EQ(window->window()->findChild<QDialog*>(), nullptr)
        << "a branch and a tag together are not deleted";

    // This click has no modifier and so drops the earlier mix of branch and tag; what follows is a
    // selection of branches alone.
    click("Grouped/Branch/feature/login");
    click("Grouped/Branch/feature/search", Qt::ControlModifier);
    QTest::keyClick(&outline(), Qt::Key_Delete);
    QDialog* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        sheet = window->window()->findChild<QDialog*>();
        return sheet && sheet->isVisible();
    }));
    // The question is answered with no, so the test deletes nothing.
    sheet->reject();
}

// Accepted drops are checked through the recorded commands; refused ones must be turned down while
// hovering or at the drop, and must record nothing.
TEST_F(SidebarCommands, dropsDoWhatTheTableSaysWithFullRefNamesAndRefuseTheRest)
{
    // One payload serves three drops: onto the working copy it merges, with Shift it rebases, and
    // onto the HEAD branch, here main, it merges again.
    const auto login = draggedRow("Grouped/Branch/feature/login");
    EXPECT_TRUE(drop(*login, "workingCopy"));
    EXPECT_TRUE(drop(*login, "workingCopy", Qt::ShiftModifier));
    EXPECT_TRUE(drop(*login, "Grouped/Branch/main"));
    ASSERT_EQ(recordedCommands().size(), 3);
    EXPECT_EQ(recordedCommands()[0].name, "mergeRevision:");
    // The full name arrives although the row was found by its short one, so a tag that is also
    // called feature/login could not be meant by mistake.
    EXPECT_EQ(recordedCommands()[0].value.toString(), "refs/heads/feature/login");
    EXPECT_EQ(recordedCommands()[1].name, "rebaseOnRevision:");
    EXPECT_EQ(recordedCommands()[2].name, "mergeRevision:");

    recordedCommands().clear();
    const QString hash = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    QMimeData commit;
    VLGitRevisionPasteboardItem(hash).writeToPasteboard(commit);
    EXPECT_TRUE(drop(commit, "workingCopy"));
    ASSERT_EQ(recordedCommands().size(), 1);
    EXPECT_EQ(recordedCommands()[0].name, "cherryPickRevisions:");
    // A cherry-pick takes a list even for a single commit, unlike the merge above.
    EXPECT_EQ(recordedCommands()[0].value.toStringList(), QStringList{hash});

    recordedCommands().clear();
    QMimeData garbage;
    // The format name is right but the content is not: the byte 0xff cannot occur in UTF-8. The
    // length of 12 is two such bytes, the nine characters of " not ours" and the literal's closing
    // zero.
    garbage.setData(QString::fromLatin1(VLSidebarPasteboardType), QByteArray("\xff\xfe not ours", 12));
    // Each row changes one thing about a drop: the target, the modifier, the number of items, the
    // repository, the content or the kind of ref. The kind text names the failing row in the
    // output.
    const struct {
        const char* kind;
        const QMimeData* data;
        const char* onto;
        Qt::KeyboardModifiers modifiers;
    } refused[] = {
        {"Shift onto Branches", login.get(), "branches", Qt::ShiftModifier},
        {"onto a branch other than HEAD", login.get(), "Grouped/Branch/feature/search", {}},
        {"onto itself", login.get(), "Grouped/Branch/feature/login", {}},
        {"two branches", draggedRow("Grouped/Branch/feature/login", 2).release(), "workingCopy", {}},
        {"another repository's branch",
         draggedRow("Grouped/Branch/feature/login", 1, "other-uuid").release(),
         "workingCopy",
         {}},
        {"bytes of another program", &garbage, "workingCopy", {}},
        {"a tag onto the working copy", draggedRow("Grouped/Tag/2.0").release(), "workingCopy", {}},
    };
    for (const auto& test : refused)
        EXPECT_FALSE(drop(*test.data, test.onto, test.modifiers)) << test.kind;
    // Checked once after the loop; a command from any of the refused drops would still be in the
    // list.
    EXPECT_TRUE(recordedCommands().isEmpty());
}

TEST_F(SidebarCommands, choosingTheTagOrderFromTheTagsHeaderSortsTheTagsAgain)
{
    // The row for "tags" is looked up again at each use, so the same lambda can be called before
    // and after the sorting.
    const auto tagRows = [&] {
        QStringList titles;
        for (int row = 0; row < outline().model()->rowCount(indexOf("tags")); ++row)
            titles.append(outline().model()->index(row, 0, indexOf("tags")).data().toString());
        return titles;
    };
    // Numbers are compared as numbers: 2.0 comes before 10.0, where a comparison character by
    // character would put "10.0" first. The name without digits follows them.
    EXPECT_EQ(tagRows(), (QStringList{"2.0", "10.0", "release"}));
    const QPoint position = centerOf("tags");
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The last entry is the descending order, as the list of the tags header's menu shows.
    menu->actions().last()->trigger();
    menu->close();
    drainMainQueue();
    EXPECT_EQ(tagRows(), (QStringList{"release", "10.0", "2.0"}));
    // mid(1) skips "Create New Tag…"; the check mark must have moved from the first sort entry to
    // the second.
    EXPECT_EQ(menuOfRow("tags").mid(1), (QStringList{"Sort by name ascending", "Sort by name descending ✓"}));
    // The order is held by a shared controller that outlives the window, so it is put back for the
    // tests that expect ascending tags.
    VLTagsSortSettingsController::sharedController().setTagsSortMode(1);
}

// Uses three kinds of tag rows' behaviour at once: a signed tag must open the popover with git's
// result, and an annotated but unsigned one must have its entry switched off.
TEST_F(SidebarCommands, verifySignatureOnASignedTagRowShowsWhatGitSaysOfItBesideTheRow)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Tägger <tagger@example.com>"));
    // The key is passed with -c, so it holds for this one git command and is not written to the
    // repository's configuration.
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "signed", "3.0"}, "repo");
    folders.git({"tag", "-a", "-m", "unsigned", "4.0"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    // 4.0 was created after 3.0 and both before the reload, so its row is taken as the sign that
    // the new tags have been read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return indexOf("Grouped/Tag/4.0").isValid(); }));
    // Searches inside the content now shown, not the whole popover, so a label that belongs to
    // other content is not picked up. "(none)" makes a missing content or label readable in the
    // failure message.
    const auto label = [](VLGPGSignaturePopoverViewController& popover, const char* name) {
        const QWidget* shown = popover.view()->findChild<QWidget*>(popover.shownContentName());
        const auto* found = shown ? shown->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return found ? found->text() : QStringLiteral("(none)");
    };
    // Each case opens the popover afresh and reads one label of it.
    const struct {
        const char* tag;
        const char* content;
        const char* label;
        const char* text;
    } cases[] = {
        {"3.0", "signatureDetails", "signatureStatus", "Signature Good"},
        {"3.0", "signatureDetails", "signatureUsername", "Tägger"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.tag);
        const QString row = QStringLiteral("Grouped/Tag/") + QLatin1String(testCase.tag);
        const QPoint position = centerOf(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                outline().viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline().viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* verify = nullptr;
        // The titles are compared without the "(disabled)" suffix, which menuOfRow() adds itself;
        // an entry that is switched off would be found here too, hence the separate check that it
        // is enabled.
        for (QAction* entry : menu->actions())
            if (entry->text() == "Show GPG Signature")
                verify = entry;
        ASSERT_TRUE(verify);
        ASSERT_TRUE(verify->isEnabled());
        verify->trigger();
        menu->close();
        VLTagSignaturePopoverPresenter* presenter = nullptr;
        // The presenter may still be null, and being shown is not enough: the wait goes on until
        // the expected content is up. The pointer is read anew in each round.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            presenter = sidebar().tagSignaturePresenter();
            return presenter && presenter->isShown() &&
                   presenter->popoverViewController().shownContentName() == testCase.content;
        }));
        EXPECT_EQ(presenter->parent(), outline().viewport()) << "it hangs from the sidebar's rows";
        EXPECT_EQ(label(presenter->popoverViewController(), testCase.label), testCase.text);
        // Closes the popover's window, so the next case opens its own instead of finding this one.
        presenter->popoverViewController().view()->window()->close();
    }
    EXPECT_FALSE(window->window()->findChild<QMessageBox*>()) << "the popover, no alert";
    EXPECT_TRUE(menuOfRow("Grouped/Tag/4.0").contains("Show GPG Signature (disabled)"))
        << "an annotated tag without a signature has none to show";
}

// The same two menus are read before and during an update of the working copy, so a difference can
// be put down to the activity.
TEST_F(SidebarCommands, whileTheWorkingCopyIsBeingUpdatedTheEntriesThatWouldChangeItAreOff)
{
    const QString origin =
        VLRepositorySidebarItemLoader::makeIdentifierForRemote(*record->remoteForName("origin"));
    const QStringList tagEntries{"Check Out “2.0”…",
                                 "Publish “2.0”… (disabled)",
                                 "Push “2.0” To… (disabled)",
                                 "Create New Branch from “2.0”…",
                                 "Delete “2.0”…",
                                 "Export Files from “2.0”… (disabled)",
                                 "Compare “2.0” With Revision…",
                                 "Show GPG Signature (disabled)",
                                 "Copy Tag Name to Clipboard"};
    const QStringList remoteEntries{"Fetch “origin”… (disabled)", "Quick Fetch “origin” (disabled)",
                                    "Prune Obsolete Remote Branches", "Push All Tags to “origin”",
                                    "Edit Connection Settings…", "Delete “origin”…", "Rename “origin”…",
                                    "View “origin” in Browser (disabled)"};
    // This first comparison pins down the state without an activity; without it, an entry that was
    // off from the start would look as if the update had switched it off.
    EXPECT_EQ(menuOfRow("Grouped/Tag/2.0"), tagEntries);
    EXPECT_EQ(menuOfRow(origin), remoteEntries);

    VLGitWorkingCopyActivityInfo update;
    // An action's own, unique: a finished activity keeps its identifier for the rest of the run.
    update.identifier = QUuid::createUuid().toString();
    update.repositoryID = record->objectID();
    update.updateAction = 1;
    VLGitWorkingCopyActivityManager& activities = VLGitWorkingCopyActivityManager::sharedManager();
    ASSERT_TRUE(activities.createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(update, nullptr));
    // The manager is shared by the whole process, so the activity has to end even if a check
    // leaves the test early. The guard comes after the ASSERT, so it finishes an activity that did
    // start, and after the variables it refers to, so it runs before they are destroyed.
    const auto finish =
        qScopeGuard([&] { activities.finishWorkingCopyActivityWithWorkingCopyActivityInfo(update); });
    // Compared with the list above, just "Check Out" has changed: creating a branch from the tag
    // or deleting the tag does not touch the working files.
    EXPECT_EQ(menuOfRow("Grouped/Tag/2.0"),
              (QStringList{"Check Out “2.0”… (disabled)", "Publish “2.0”… (disabled)",
                           "Push “2.0” To… (disabled)", "Create New Branch from “2.0”…", "Delete “2.0”…",
                           "Export Files from “2.0”… (disabled)", "Compare “2.0” With Revision…",
                           "Show GPG Signature (disabled)", "Copy Tag Name to Clipboard"}));
    EXPECT_EQ(menuOfRow(origin), remoteEntries) << "a fetch leaves the working copy alone";
}

// Tries the refused targets first, then opens the sheet from each of the two accepted ones; the
// first sheet is cancelled and the second applied.
TEST_F(SidebarCommands, aStashDroppedOnTheWorkingCopyOrHEADOpensTheApplySheetForThatStash)
{
    folders.writeFile("repo/third.txt", "changed\n");
    // Stashing puts the file back to its committed content, so finding "changed" in it at the end
    // proves that the stash was applied.
    folders.git({"stash", "push", "-q", "-m", "work in progress"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->allStashesSortedByIndex().size() == 1; }));
    QMimeData stash;
    VLGitStashPasteboardItem(record->allStashesSortedByIndex().first()).writeToPasteboard(stash);
    EXPECT_FALSE(drop(stash, "Grouped/Branch/feature/login")) << "a branch other than HEAD";
    EXPECT_FALSE(drop(stash, "Grouped/Tag/2.0"));
    QMimeData foreign;
    // Well-formed JSON under the stash type, but with nothing in it that says which stash is
    // meant.
    foreign.setData(QString::fromLatin1(VLGitStashPasteboardType), "[{\"version\": 1}]");
    EXPECT_FALSE(drop(foreign, "workingCopy")) << "our type without a stash of ours";

    // Waits for a dialog that is visible, and answers null if none was created before the wait ran
    // out.
    const auto shownSheet = [&]() -> QDialog* {
        QDialog* sheet = nullptr;
        pumpMainQueueUntil([&] {
            sheet = window->window()->findChild<QDialog*>();
            return sheet && sheet->isVisible();
        });
        return sheet;
    };
    EXPECT_TRUE(drop(stash, "Grouped/Branch/main"));
    // A QPointer turns null if the dialog is deleted when it closes, so the wait below can ask
    // about it either way.
    QPointer<QDialog> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->reject();
    // The first sheet has to be gone before the second drop, or the search for a dialog could find
    // the old one again.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    drainMainQueue();

    EXPECT_TRUE(drop(stash, "workingCopy"));
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* apply = nullptr;
    // Found by its caption, so the test does not depend on the order of the buttons.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Apply Stash")
            apply = button;
    ASSERT_TRUE(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    // The stash is applied after the click has returned, so the file is opened and read again in
    // each round until the content is there.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        QFile file(folders.path("repo/third.txt"));
        return file.open(QIODevice::ReadOnly) && file.readAll() == "changed\n";
    }));
}

// The titles name the branch together with its remote, as in “origin/main”, and the list is
// compared whole, order included.
TEST_F(SidebarCommands, aRemoteBranchRowOffersTheRemoteBranchsOwnCommands)
{
    // Commands of areas this test does not load stay off.
    EXPECT_EQ(menuOfRow("Grouped/RemoteBranch/origin/main"),
              (QStringList{"Pull “origin/main”…", "Quick Pull “origin/main”", "Track “origin/main”…",
                           "Create New Branch from “origin/main”…",
                           "Create New Pull Request from “origin/main”… (disabled)", "Rename “origin/main”…",
                           "Delete “origin/main”…", "Export Files from “origin/main”… (disabled)",
                           "Compare “origin/main” with Revision…", "Copy Remote Branch Name to Clipboard"}));
}

// git can neither switch branches over conflicts nor stash them: while any are unresolved, every
// checkout and Save Stash are off, instead of offering a stash that fails with "needs merge". Once
// the stop is over, both are offered again.
TEST_F(SidebarCommands, checkoutIsOffWhileAMergeRebaseOrCherryPickHasUnresolvedConflicts)
{
    // Answers git's exit code, which is needed here because a merge, rebase or cherry-pick that
    // stops on a conflict ends with a non-zero one.
    const auto git = [&](const QStringList& arguments) { return folders.gitStatus(arguments, "repo"); };
    ASSERT_EQ(git({"switch", "-q", "-c", "side", "feature/search"}), 0);
    // A cherry-pick of side takes its last commit alone, so this change to third.txt has to
    // conflict with main by itself.
    folders.writeFile("repo/third.txt", "side\n");
    folders.commitAll("repo", "Side");
    ASSERT_EQ(git({"switch", "-q", "main"}), 0);
    // Gathers the entries in a fixed order: Save Stash and the checkout of feature/login from the
    // Branch menu, then the checkouts from the two sidebar rows. The expected lists below follow
    // that order.
    const auto checkoutEntries = [&] {
        QStringList entries;
        QMenu* branchMenu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("branchMenu"));
        // An ASSERT returns without a value and cannot be used in a lambda that answers a list; so
        // this is an EXPECT followed by an explicit return.
        EXPECT_TRUE(branchMenu);
        if (!branchMenu)
            return entries;
        // The menu is not opened on screen, so the signal is sent by hand to bring its entries up
        // to date as opening it would. The branch's own submenu needs the same further down.
        Q_EMIT branchMenu->aboutToShow();
        for (const QAction* item : branchMenu->actions())
            if (item->text() == "Save Stash…")
                entries.append("Branch menu: " + item->text() + (item->isEnabled() ? "" : " (disabled)"));
        for (QAction* entry : branchMenu->findChild<QMenu*>(QStringLiteral("localBranchesMenu"))->actions())
            if (entry->menu() && entry->text() == "feature/login") {
                Q_EMIT entry->menu()->aboutToShow();
                for (const QAction* item : entry->menu()->actions())
                    if (item->text().startsWith("Check Out"))
                        entries.append("Branch menu: " + item->text() +
                                       (item->isEnabled() ? "" : " (disabled)"));
            }
        for (const QString& row :
             {QStringLiteral("Grouped/Branch/feature/login"), QStringLiteral("Grouped/Tag/2.0")})
            for (const QString& entry : menuOfRow(row))
                if (entry.startsWith("Check Out"))
                    entries.append("sidebar: " + entry);
        return entries;
    };
    const QStringList offered{"Branch menu: Save Stash…", "Branch menu: Check Out “feature/login”",
                              "sidebar: Check Out “feature/login”", "sidebar: Check Out “2.0”…"};
    // The same four titles with the suffix: during a stop the entries have to stay in place and be
    // switched off, not disappear.
    const QStringList off{
        "Branch menu: Save Stash… (disabled)", "Branch menu: Check Out “feature/login” (disabled)",
        "sidebar: Check Out “feature/login” (disabled)", "sidebar: Check Out “2.0”… (disabled)"};
    // The first field names the stop in failure messages; the other two are the git arguments that
    // bring the stop about and that undo it.
    const struct {
        const char* stop;
        QStringList start;
        QStringList abort;
    } cases[] = {
        {"merge", {"merge", "-q", "side"}, {"merge", "--abort"}},
        {"rebase", {"rebase", "-q", "side"}, {"rebase", "--abort"}},
        {"cherry-pick", {"cherry-pick", "side"}, {"cherry-pick", "--abort"}},
    };
    // The stops share one repository, so each round relies on the abort of the round before to put
    // it back on main without conflicts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        // Success would mean that git found no conflict, and the rest of the round would then
        // check nothing.
        ASSERT_NE(git(c.start), 0);
        reload();
        // Makes sure the window's own model has seen the conflicts before the menus are read.
        ASSERT_FALSE(record->workingTree().allUnmergedWorkingTreeEntries().isEmpty());
        EXPECT_EQ(checkoutEntries(), off);

        // Taken after the stop and before the double click, so the later comparison shows whether
        // the refused checkout changed anything.
        const RepositoryFingerprint stopped = RepositoryFingerprint::of(folders.path("repo"));
        QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {},
                           centerOf("Grouped/Branch/feature/login"));
        // Both the main queue and the repository's queue have to come to rest, or a dialog or a
        // change that is still under way would be missed.
        drainMainQueue();
        settleRepositoryQueue();
        // No stash is offered: the alert says why nothing is checked out.
        QStringList shownTexts;
        // Goes through all top-level windows, so a dialog is found whatever its parent is. Each is
        // rejected once its texts are read, so it cannot turn up in the next round.
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(shown); dialog && dialog->isVisible()) {
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    shownTexts.append(label->text());
                dialog->reject();
            }
        drainMainQueue();
        EXPECT_TRUE(shownTexts.join(' ').contains("Working copy has unresolved conflicts"))
            << shownTexts.join(" | ").toStdString();
        EXPECT_FALSE(shownTexts.join(' ').contains("Stash")) << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), stopped);

        ASSERT_EQ(git(c.abort), 0);
        // The abort happened outside the window, so the model has to be read again before the
        // entries can come back on.
        reload();
        EXPECT_EQ(checkoutEntries(), offered) << "the stop is over";
    }
}
