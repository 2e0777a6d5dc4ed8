/*
 * Drives the stashes view, its sheets and its undo steps over a real git repository. A test
 * prepares stashes with git or through the view, calls settle() or reloadStatus() so that the
 * record and the view catch up, acts through buttons, keys or commands, answers the sheet that
 * opens, and then compares the view with what git itself reports. The fixture holds the one view,
 * laid out in the fixture's window and bound to its record. Git numbers stashes from the newest,
 * so row 0 is the last one saved and rows shift whenever a stash is saved or dropped. Commands
 * finish on the main queue, and an undo does nothing while one is running, which is why settling
 * comes between steps.
 */
#include "MainQueue.h"
#include "RefsWindowFixture.h"
#include "RepositoryFingerprint.h"
#include "VLDialogueWindowController.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkView.h"
#include "VLEmptyViewController.h"
#include "VLGitChangesetEntry.h"
#include "VLGitRepository.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitStash.h"
#include "VLGitStashPasteboardItem.h"
#include "VLGitWorkingTreeManager.h"
#include "VLHistoryCommitChangesetHeaderCellView.h"
#include "VLHistoryCommitChangesetItemCellView.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLRepositoryViewController.h"
#include "VLStashesListCellDelegate.h"
#include "VLStashesViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The stashes view in a repository window over a real repository, driven through its widgets.
class StashesView : public RefsSheetFixture {
protected:
    // Every text an alert shows: its message, its details and git's output.
    static QStringList textsOf(const QWidget& alert)
    {
        // Three passes are needed because QPlainTextEdit does not derive from QTextEdit, so
        // findChildren() for one does not find the other. Labels come first, then the details,
        // then the output; callers join the list and search it for a phrase.
        QStringList texts;
        for (const QLabel* label : alert.findChildren<QLabel*>())
            texts.append(label->text());
        for (const QPlainTextEdit* details : alert.findChildren<QPlainTextEdit*>())
            texts.append(details->toPlainText());
        for (const QTextEdit* output : alert.findChildren<QTextEdit*>())
            texts.append(output->toPlainText());
        return texts;
    }
    // The base has to run first: it makes the repository, the record and the visible window. The
    // commit of a.txt gives the tests a tracked file to change, and the final settle() lets the
    // view load before a test touches it.
    void SetUp() override
    {
        RefsSheetFixture::SetUp();
        folders.writeFile("repo/a.txt", "a\n");
        folders.commitAll("repo", "a");
        // Built with the window as its parent, the layout becomes the window's own, so tests can
        // reach it later through window.layout().
        auto* layout = new QVBoxLayout(&window);
        view = std::make_unique<VLStashesViewController>();
        view->setRepository(record);
        layout->addWidget(view->view());
        view->update();
        settle();
    }

    void TearDown() override
    {
        // The view goes before the base tears down, while the repository and record it was given
        // are still in place.
        view.reset();
        RefsSheetFixture::TearDown();
    }

    // Until the commands and the reloads after them have run.
    void settle() { RefsSheetFixture::settle(3); }

    // Waits for the one sheet on the window, then clicks its button.
    void answerSheet(const QString& buttonTitle, const std::function<void(QWidget*)>& fill = {})
    {
        // Closing may delete the sheet, so it is held by a QPointer, which turns null then; the
        // wait at the end tests for that before asking whether it is visible.
        QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        // The sheet is filled before its button is looked up and checked, because the filling may
        // be what enables the button, as when a stash has to be chosen first. The checks made
        // inside fill run while the sheet is still open.
        if (fill)
            fill(sheet);
        QPushButton* target = buttonTitled(sheet, buttonTitle);
        ASSERT_TRUE(target) << buttonTitle.toStdString();
        ASSERT_TRUE(target->isEnabled()) << buttonTitle.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
        // Waiting for the sheet to go keeps a following shownSheet() from finding the same one
        // again. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }

    // Stashes "first" and "second" of a.txt, and Apply… on the older, whose sheet then opens.
    void applyTheOlderOfTwoStashes()
    {
        // Git cleans the file after each push, so both stashes start from the committed "a".
        // "second" ends up as stash@{0} and "first" as stash@{1}, which is row 1 of the list.
        folders.writeFile("repo/a.txt", "first\n");
        folders.git({"stash", "push", "-q", "-m", "first"}, "repo");
        folders.writeFile("repo/a.txt", "second\n");
        folders.git({"stash", "push", "-q", "-m", "second"}, "repo");
        settle();
        view->stashesList()->topLevelItem(1)->setSelected(true);
        // The sheet is left open and unanswered for the caller, who may inspect it or change the
        // repository behind it.
        QTest::mouseClick(button("applyStashButton"), Qt::LeftButton);
    }

    // Apply… on the newest stash, its sheet answered with "Delete stash after applying it" on.
    void applyTopStashDeletingIt() { applyTopStash(true); }

    // Ends with settle() even when the apply stops on conflicts, so a sheet that reports them may
    // already be open when this returns.
    void applyTopStash(bool deleting)
    {
        view->stashesList()->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(button("applyStashButton"), Qt::LeftButton);
        answerSheet("Apply Stash", [deleting](QWidget* sheet) {
            auto* drop = sheet->findChild<QCheckBox*>("deleteStashCheckBox");
            // The box is clicked only if it differs from what is wanted, so its initial state does
            // not matter. The click is aimed at its left end, where the indicator is: the middle
            // of a wide check box can lie beyond its text, where a click does nothing.
            if (drop->isChecked() != deleting)
                QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(4, drop->height() / 2));
        });
        settle();
    }

    // Finds a button by its object name, which does not depend on the title shown. The answer is
    // null when the view has no button of that name.
    QPushButton* button(const char* name) const
    {
        return view->view()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Reads the messages from git's stash list rather than from the view, newest first and with
    // git's prefix, as in "On main: first". Skipping empty parts makes the list empty when there
    // is no stash, instead of holding one empty string.
    QStringList gitStashList() const
    {
        return QString::fromUtf8(folders.git({"stash", "list", "--format=%gs"}, "repo"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The status as the working tree's watcher reloads it after a change of the files.
    void reloadStatus()
    {
        // Reloads the status alone, unlike settle(), which reloads everything. The flag is set
        // from a further block on the main queue, so work queued before the callback has had its
        // turn when the wait ends.
        bool reloaded = false;
        VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
            0, [&](const ErrorPtr&) { MainQueue::async([&] { reloaded = true; }); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    }

    QString status() const { return QString::fromUtf8(folders.git({"status", "--porcelain"}, "repo")); }

    // Owned by the fixture and bound to one record, so a test that switches to another repository
    // has to make a new view.
    std::unique_ptr<VLStashesViewController> view;
};

} // namespace

// Covers both kinds of change a stash can take, a tracked file and an untracked one, through save,
// undo and redo.
TEST_F(StashesView, savingFromTheViewListsTheStashAndUndoTakesItBack)
{
    folders.writeFile("repo/a.txt", "changed\n");
    folders.writeFile("repo/new.txt", "untracked\n");
    // The files were changed outside the view, so their status has to be reloaded before the Save
    // button is pressed.
    settle();
    QTest::mouseClick(button("saveStashButton"), Qt::LeftButton);
    answerSheet("Save Stash", [](QWidget* sheet) {
        QTest::keyClicks(sheet->findChild<QLineEdit*>("messageField"), "work in progress");
        auto* untracked = sheet->findChild<QCheckBox*>("includeUntrackedCheckBox");
        if (!untracked->isChecked())
            QTest::mouseClick(untracked, Qt::LeftButton, {}, QPoint(4, untracked->height() / 2));
    });
    settle();
    EXPECT_EQ(gitStashList(), QStringList{"On main: work in progress"});
    EXPECT_EQ(status(), "");
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 1);
    // Git's message reads "On main: work in progress"; the row shows the user's part as its text
    // and keeps the branch in a role of its own.
    EXPECT_EQ(view->stashesList()->topLevelItem(0)->text(0), "work in progress");
    EXPECT_EQ(view->stashesList()->topLevelItem(0)->data(0, VLStashesListCellDelegate::OriginBranchRole),
              "main");

    ASSERT_TRUE(controller()->undoController()->canUndo());
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Save Stash");
    undo();
    settle();
    EXPECT_TRUE(gitStashList().isEmpty());
    EXPECT_EQ(status(), " M a.txt\n?? new.txt\n");
    // The count stays at 1 without a stash, because a placeholder row takes its place. The row's
    // text has to be checked too, as the count alone cannot tell the two apart.
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 1);
    EXPECT_EQ(view->stashesList()->topLevelItem(0)->text(0), "No Stashes");
    redo();
    settle();
    EXPECT_EQ(gitStashList(), QStringList{"On main: work in progress"});
}

// Deletes the lower of two stashes, so that the undo has a position to restore and not just the
// top of the list.
TEST_F(StashesView, deletingAskSAndUndoStoresTheSameStashBack)
{
    for (const char* message : {"older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 2);
    EXPECT_FALSE(button("deleteStashButton")->isEnabled()) << "nothing selected";
    // Taken before the deletion: finding the same hash again after the undo shows that the
    // original stash commit was stored back and not a new one made from its changes.
    const QString olderHash = QString::fromLatin1(folders.git({"rev-parse", "stash@{1}"}, "repo").trimmed());
    view->stashesList()->topLevelItem(1)->setSelected(true);
    QTest::mouseClick(button("deleteStashButton"), Qt::LeftButton);
    // The question has to name stash@{1}, the row selected, so a dialogue that fell back on the
    // newest stash would fail here.
    answerSheet("Delete Stash", [](QWidget* sheet) {
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains("Do you really want to delete the Stash “stash@{1}”?"))
            << "the undo below brings it back: " << texts.join(" | ").toStdString();
    });
    settle();
    EXPECT_EQ(gitStashList(), QStringList{"On main: newer"});
    EXPECT_EQ(view->stashesList()->topLevelItemCount(), 1);

    // Where it was in the list, not on top where git stores a stash.
    undo();
    settle();
    EXPECT_EQ(gitStashList(), (QStringList{"On main: newer", "On main: older"}));
    EXPECT_EQ(QString::fromLatin1(folders.git({"rev-parse", "stash@{1}"}, "repo").trimmed()), olderHash);
    redo();
    settle();
    // The redo finds its stash in second place again and removes that one, leaving "newer"
    // untouched.
    EXPECT_EQ(gitStashList(), QStringList{"On main: newer"});
}

// git 2.39 writes a submodule's checked-out branch into "On <branch>: …". The undo of a delete or
// of an apply that dropped the stash stores it, and the newer ones above it, back with the messages
// git had: the list reads exactly as before, while the rows name the branch each was saved on.
TEST_F(StashesView, undoingADropBesideASubmoduleOnItsOwnBranchGivesTheListBackExactly)
{
    folders.makeRepository(QStringLiteral("library"));
    // Git refuses the file transport for cloning submodules unless it is allowed, and the library
    // is a local path, so the setting is passed for this one command.
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("library"),
                 "vendor/library"},
                "repo");
    // The submodule is committed first, so the stashes below hold changes of a.txt alone.
    folders.git({"commit", "-q", "-m", "Add the library"}, "repo");
    folders.git({"switch", "-q", "-c", "library-topic"}, "repo/vendor/library");
    for (const char* message : {"oldest", "older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    // The case depends on git naming the submodule's branch in its message; if it did not, the
    // rest would prove little. value(0) gives an empty string for an empty list, so the check
    // fails instead of reading out of bounds.
    ASSERT_EQ(gitStashList().value(0), "On library-topic: newer") << "git's own message";
    settle();
    struct Case {
        int row;
        bool applies;
    };
    // Takes the newest stash, then the middle one, then the middle one by applying it. The undo at
    // the end of a round puts three stashes back, so the next round starts from the same list.
    for (const Case& drop : {Case{0, false}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << "row " << drop.row << (drop.applies ? ", applied" : ", deleted"));
        // Taken before the drop and compared after the undo, it lets one comparison stand for the
        // repository's state, and a failure prints the differences.
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        view->stashesList()->clearSelection();
        view->stashesList()->topLevelItem(drop.row)->setSelected(true);
        // The row has to say "main" although git's message says "library-topic".
        EXPECT_EQ(
            view->stashesList()->topLevelItem(drop.row)->data(0, VLStashesListCellDelegate::OriginBranchRole),
            "main");
        if (drop.applies) {
            QTest::mouseClick(button("applyStashButton"), Qt::LeftButton);
            answerSheet("Apply Stash", [](QWidget* sheet) {
                auto* deleting = sheet->findChild<QCheckBox*>("deleteStashCheckBox");
                if (!deleting->isChecked())
                    QTest::mouseClick(deleting, Qt::LeftButton, {}, QPoint(4, deleting->height() / 2));
            });
        } else {
            QTest::mouseClick(button("deleteStashButton"), Qt::LeftButton);
            answerSheet("Delete Stash");
        }
        settle();
        // Two of three stashes remain, so the drop really happened and the undo has something to
        // restore.
        ASSERT_EQ(gitStashList().size(), 2);
        undo();
        settle();
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join("\n").toStdString();
    }
}

// From the keyboard alone: Delete and Backspace on the list ask to delete the selected stash.
TEST_F(StashesView, theDeleteAndBackspaceKeysAskToDeleteTheSelectedStash)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        folders.writeFile("repo/a.txt", "work\n");
        folders.git({"stash", "push", "-q", "-m", "keyed"}, "repo");
        settle();
        ASSERT_EQ(gitStashList(), QStringList{"On main: keyed"});
        view->stashesList()->clearSelection();
        // The first press comes with nothing selected and must open nothing; settling gives a
        // sheet that was wrongly queued the time to appear.
        QTest::keyClick(view->stashesList(), key);
        settle();
        // The windows are looked through directly, because shownSheet() would wait for a sheet
        // that is not expected to come.
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top->windowModality() == Qt::WindowModal)
                << "nothing selected, nothing asked";
        view->stashesList()->topLevelItem(0)->setSelected(true);
        QTest::keyClick(view->stashesList(), key);
        answerSheet("Delete Stash");
        settle();
        EXPECT_TRUE(gitStashList().isEmpty()) << int(key);
    }
}

// Drags the second row, so that a drag that carried the first or the newest stash would be
// noticed.
TEST_F(StashesView, draggingARowCarriesThatStashForTheSidebarToApply)
{
    for (const char* message : {"older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    QTreeWidget* list = view->stashesList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(list->topLevelItem(1)->text(0), "older");
    const QPoint start = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
    // Qt starts a drag once the pointer has moved by the start distance from the press, so the
    // move goes a few pixels beyond it.
    QTest::mouseMove(list->viewport(), start + QPoint(QApplication::startDragDistance() + 4, 0));
    // The platform ends the drag at once offscreen; the drag object still holds what it carried.
    const auto* drag = list->findChild<QDrag*>();
    ASSERT_TRUE(drag && drag->mimeData());
    const auto carried = VLGitStashPasteboardItem::stashWithPasteboard(*drag->mimeData());
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->userMessage(), "older");
    // Messages need not be unique, so the carried stash is also compared with the record's by its
    // object ID.
    EXPECT_EQ(carried->objectID(), record->allStashesSortedByIndex().at(1)->objectID());
    // Ends the press begun above, so the list is not left with a button held down.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start);
}

TEST_F(StashesView, aLongStashMessageIsElidedInTheApplySheetAndWholeInItsTip)
{
    // The phrase has 26 characters, so twelve of them make 312, or 311 once the last space is
    // trimmed, which is more than the pop-up can show.
    const QString message = QString("a very long stash message ").repeated(12).trimmed();
    folders.writeFile("repo/a.txt", "changed\n");
    folders.git({"stash", "push", "-q", "-m", message}, "repo");
    settle();
    view->stashesList()->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(button("applyStashButton"), Qt::LeftButton);
    answerSheet("Apply Stash", [&](QWidget* sheet) {
        auto* popUp = sheet->findChild<QComboBox*>("stashPopUpButton");
        // U+2026 is the ellipsis character. It has to be the last one, which means that the text
        // was cut at its end and not in the middle.
        EXPECT_TRUE(popUp->currentText().endsWith(QChar(0x2026))) << popUp->currentText().toStdString();
        EXPECT_EQ(popUp->toolTip(), "stash@{0}: " + message);
    });
    settle();
}

TEST_F(StashesView, applyingThroughTheDialogueAppliesTheSelectedStash)
{
    applyTheOlderOfTwoStashes();
    // The pop-up lists the stashes in git's order, so row 1 of the list corresponds to index 1.
    // The check is made here because the sheet is gone once it has been answered.
    answerSheet("Apply Stash", [](QWidget* sheet) {
        EXPECT_EQ(sheet->findChild<QComboBox*>("stashPopUpButton")->currentIndex(), 1)
            << "the selected stash";
        auto* drop = sheet->findChild<QCheckBox*>("deleteStashCheckBox");
        if (!drop->isChecked())
            QTest::mouseClick(drop, Qt::LeftButton, {}, QPoint(4, drop->height() / 2));
    });
    settle();
    QFile file(folders.path("repo/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "first" in the file and "second" still in the list show together that the older stash was
    // both the one applied and the one dropped.
    EXPECT_EQ(file.readAll(), "first\n");
    EXPECT_EQ(gitStashList(), QStringList{"On main: second"});
    EXPECT_EQ(status(), " M a.txt\n");
}

// Stashes saved or dropped in a terminal while the sheet is open renumber the others: the sheet
// lists them as git now numbers them and applies the stash the user chose, never another in its place.
TEST_F(StashesView, theApplySheetFollowsStashesSavedAndDroppedWhileItIsOpen)
{
    applyTheOlderOfTwoStashes();
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* popUp = sheet->findChild<QComboBox*>("stashPopUpButton");
    ASSERT_EQ(popUp->currentText(), "stash@{1}: first");

    // The new stash goes on top and pushes the others down by one, so "first" moves from stash@{1}
    // to stash@{2}. The push also cleans a.txt, which leaves the file free for the apply at the
    // end.
    folders.writeFile("repo/a.txt", "terminal\n");
    folders.git({"stash", "push", "-q", "-m", "terminal"}, "repo");
    settle();
    QStringList items;
    for (int i = 0; i < popUp->count(); ++i)
        items.append(popUp->itemText(i));
    EXPECT_EQ(items, (QStringList{"stash@{0}: terminal", "stash@{1}: second", "stash@{2}: first"}));
    // The choice follows the stash and not the index: staying at index 1 would now mean "second".
    EXPECT_EQ(popUp->currentText(), "stash@{2}: first");
    EXPECT_EQ(popUp->toolTip(), "stash@{2}: first");

    folders.git({"stash", "drop", "-q", "stash@{2}"}, "repo");
    settle();
    // With its stash gone the pop-up has no choice at all, so the user has to pick one before the
    // button works again.
    EXPECT_EQ(popUp->currentIndex(), -1) << popUp->currentText().toStdString();
    EXPECT_FALSE(buttonTitled(sheet, "Apply Stash")->isEnabled()) << "no other stash is applied in its place";
    EXPECT_TRUE(textsOf(*sheet).join(' ').contains("applied or deleted meanwhile"))
        << textsOf(*sheet).join(" | ").toStdString();

    // This answers the sheet opened at the start. Choosing "second" in the fill turns the button
    // on, which answerSheet() requires before it clicks.
    answerSheet("Apply Stash", [](QWidget* shown) {
        auto* choice = shown->findChild<QComboBox*>("stashPopUpButton");
        choice->setCurrentIndex(choice->findText("stash@{1}: second"));
    });
    settle();
    QFile file(folders.path("repo/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "second\n");
}

// The stash and the later commit change the same line of a.txt, so applying has to stop on a
// conflict although the user asked for the stash to be deleted.
TEST_F(StashesView, aConflictingApplyKeepsTheStashAndItsUndo)
{
    folders.writeFile("repo/a.txt", "stashed\n");
    folders.git({"stash", "push", "-q", "-m", "work"}, "repo");
    folders.writeFile("repo/a.txt", "committed since\n");
    folders.commitAll("repo", "since");
    settle();

    applyTopStashDeletingIt();
    // The user asked for the stash to go: a sheet says why it is still there.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownSheet() != nullptr; }));
    auto* told = qobject_cast<QDialog*>(shownSheet());
    ASSERT_TRUE(told);
    EXPECT_TRUE(textOf(told).contains("The stash “On main: work” was applied with conflicts, so it was not "
                                      "deleted"))
        << textOf(told).toStdString();
    // done() closes the dialogue without depending on which buttons it has.
    told->done(0);
    settle();
    EXPECT_EQ(status(), "UU a.txt\n") << "the conflict is left for the conflict views";
    EXPECT_EQ(gitStashList(), QStringList{"On main: work"}) << "git keeps a stash it could not apply";
    // The conflicting apply did change the working copy, so it still leaves a step to undo.
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Apply Stash");
}

// Applied or popped, a stash that stops on conflicts says so, names the files and says the stash stays.
TEST_F(StashesView, aConflictingApplyOrPopSaysWhichFilesConflictAndThatTheStashStays)
{
    // The two rows are told apart by what the user asked for: without deleting, keeping the stash
    // is the normal result; with it, the text has to explain why the stash is still there.
    const struct {
        bool deleting;
        const char* told;
    } rows[] = {
        {false,
         "The stash “On main: work” was applied with conflicts. Conflicting: a.txt, b.txt. Resolve them "
         "in the working copy; the stash was kept."},
        {true,
         "The stash “On main: work” was applied with conflicts, so it was not deleted: it still holds its "
         "changes. Conflicting: a.txt, b.txt. Resolve the conflicts, then delete the stash yourself."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.deleting);
        // Clears the conflicts the previous round left in the index and the files, as the commits
        // below need a resolved tree.
        folders.git({"reset", "-q", "--hard"}, "repo");
        folders.writeFile("repo/b.txt", "base\n");
        folders.commitAll("repo", "base");
        folders.writeFile("repo/a.txt", "stashed\n");
        folders.writeFile("repo/b.txt", "stashed\n");
        folders.git({"stash", "push", "-q", "-m", "work"}, "repo");
        // The text differs by round because the commits add up. In the second round a.txt is
        // already committed as "committed since 1"; writing that again would leave it unchanged
        // since the stash was made, and only b.txt would conflict.
        folders.writeFile("repo/a.txt", QByteArray("committed since ") + (row.deleting ? "2\n" : "1\n"));
        folders.writeFile("repo/b.txt", QByteArray("committed since ") + (row.deleting ? "2\n" : "1\n"));
        folders.commitAll("repo", "since");
        settle();

        applyTopStash(row.deleting);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownSheet() != nullptr; }));
        auto* told = qobject_cast<QDialog*>(shownSheet());
        ASSERT_TRUE(told);
        EXPECT_TRUE(textOf(told).contains(QString::fromUtf8(row.told))) << textOf(told).toStdString();
        told->done(0);
        settle();
        EXPECT_EQ(gitStashList(), QStringList{"On main: work"});
        // The stash survives both rounds by design, so it is dropped here for the next round to
        // find a list of one.
        folders.git({"stash", "drop", "-q"}, "repo");
    }
}

// The undo has to put a.txt back into the index without resetting the index as a whole, since
// b.txt was staged after the save.
TEST_F(StashesView, undoingASaveBringsItsStagedChangesBackAndKeepsWhatWasStagedSince)
{
    // A setting of the user's that takes the prefixes out of git's patches.
    folders.git({"config", "diff.noprefix", "true"}, "repo");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "b");
    folders.writeFile("repo/a.txt", "staged a\n");
    folders.git({"add", "a.txt"}, "repo");
    settle();
    commands().saveStashWithMessage("staged work", 0, {});
    settle();
    ASSERT_EQ(gitStashList(), QStringList{"On main: staged work"});
    // b.txt was clean when the stash was saved, so this staged change belongs to the user's later
    // work and not to what the undo restores.
    folders.writeFile("repo/b.txt", "b, staged since\n");
    folders.git({"add", "b.txt"}, "repo");
    settle();
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Save Stash");
    undo();
    settle();
    // "M" in the first column means that both changes are staged. An a.txt brought back to the
    // working tree alone would read " M a.txt".
    EXPECT_EQ(status(), "M  a.txt\nM  b.txt\n");
    EXPECT_TRUE(gitStashList().isEmpty());
    // ":b.txt" names the content in the index, so this reads what is staged and not what the file
    // holds.
    EXPECT_EQ(folders.git({"show", ":b.txt"}, "repo"), "b, staged since\n");
}

// Presses undo twice: during the save, when it has no effect, and after the save has ended, when
// it restores the file.
TEST_F(StashesView, undoWaitsUntilTheSaveHasEndedAndThenBringsTheChangesBack)
{
    folders.writeFile("repo/a.txt", "changed\n");
    settle();
    commands().saveStashWithMessage("quick", 0, {});
    // Pressed at once, while the save still cleans the tree: nothing to undo yet.
    EXPECT_FALSE(controller()->undoController()->canUndo());
    undo();
    settle();
    // The stash is still there after settling, so the early undo was dropped and not kept to run
    // once the save had finished.
    EXPECT_EQ(gitStashList(), QStringList{"On main: quick"});
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Save Stash");
    undo();
    settle();
    EXPECT_TRUE(gitStashList().isEmpty());
    EXPECT_EQ(status(), " M a.txt\n");
}

TEST_F(StashesView, undoingASaveWhoseStashIsGoneSaysSoAndChangesNothing)
{
    folders.writeFile("repo/a.txt", "changed\n");
    settle();
    commands().saveStashWithMessage("gone soon", 0, {});
    settle();
    ASSERT_EQ(gitStashList(), QStringList{"On main: gone soon"});
    // The stash is dropped with git directly, so the undo step still stands on the menu while the
    // stash it needs is gone.
    folders.git({"stash", "drop", "-q"}, "repo");
    // The save had cleaned the file; this new edit is what the refused undo must leave alone.
    folders.writeFile("repo/a.txt", "edited since\n");
    settle();
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Save Stash");
    undo();
    // The alert is awaited directly instead of settling first, since here the undo is expected to
    // end in one.
    auto* alert = qobject_cast<QDialog*>(shownSheet());
    ASSERT_TRUE(alert);
    const QStringList texts = textsOf(*alert);
    EXPECT_TRUE(texts.join(' ').contains("The stash “On main: gone soon” no longer exists"))
        << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.join(' ').contains("(No error message given)")) << "Velto refused, not git";
    alert->done(0);
    settle();
    EXPECT_EQ(status(), " M a.txt\n");
    // The status alone would read " M a.txt" for a different edit too, so the diff confirms that
    // it is still the later one.
    EXPECT_TRUE(folders.git({"diff", "--", "a.txt"}, "repo").contains("+edited since"));
    // No redo: it would stash what the file holds now.
    EXPECT_FALSE(controller()->undoController()->canRedo());
}

// Goes through apply, undo, redo and a refused undo in one repository, with the status after the
// apply as the reference for the redo.
TEST_F(StashesView, undoingAnApplyTakesBackWhatItChangedAndIsRefusedOverAnEditMadeSince)
{
    // A stash with a changed, a staged new and an untracked file; a local change of another file.
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "b");
    folders.writeFile("repo/a.txt", "changed\n");
    folders.writeFile("repo/staged.txt", "staged\n");
    folders.git({"add", "staged.txt"}, "repo");
    folders.writeFile("repo/untracked.txt", "untracked\n");
    // The -u option takes untracked.txt into the stash as well, so the apply has three kinds of
    // file to bring back and the undo three to take away.
    folders.git({"stash", "push", "-q", "-u", "-m", "work"}, "repo");
    folders.writeFile("repo/b.txt", "b, mine\n");
    settle();
    const QString before = status();
    // Answers "<missing>" for a file that cannot be opened, so that a deleted file is not mistaken
    // for an empty one.
    const auto contents = [&](const char* name) {
        QFile file(folders.path(QStringLiteral("repo/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    applyTopStashDeletingIt();
    const QString applied = status();
    // staged.txt comes back as added to the index and a.txt as an unstaged change; the b.txt line
    // is the user's own edit, which was there before.
    EXPECT_EQ(applied, " M a.txt\n M b.txt\nA  staged.txt\n?? untracked.txt\n");
    EXPECT_TRUE(gitStashList().isEmpty());
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Apply Stash");

    undo();
    settle();
    // Equal to the status before the apply: the restored and added files are gone again while the
    // edit of b.txt remains.
    EXPECT_EQ(status(), before);
    EXPECT_EQ(contents("b.txt"), "b, mine\n") << "the change made before the apply stays";
    EXPECT_EQ(contents("untracked.txt"), "<missing>");
    EXPECT_EQ(gitStashList(), QStringList{"On main: work"}) << "the dropped stash is stored again";
    redo();
    settle();
    EXPECT_EQ(status(), applied);

    // An edit after the apply would be lost: the undo is refused, names the file and changes nothing.
    folders.writeFile("repo/a.txt", "edited after\n");
    settle();
    undo();
    auto* alert = qobject_cast<QDialog*>(shownSheet());
    ASSERT_TRUE(alert);
    const QStringList texts = textsOf(*alert);
    EXPECT_TRUE(texts.join(' ').contains("changed after it was applied: a.txt"))
        << texts.join(" | ").toStdString();
    alert->done(0);
    settle();
    // The refusal covers the whole step: untracked.txt, which was not edited, stays as well, so
    // the undo did not stop halfway.
    EXPECT_EQ(contents("a.txt"), "edited after\n");
    EXPECT_EQ(contents("untracked.txt"), "untracked\n");
    EXPECT_TRUE(gitStashList().isEmpty()) << "the refused undo leaves the stash dropped, as the apply did";
    // The step stays on the menu after the refusal.
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Apply Stash");
}

// The stash chosen in the sheet is dropped in a terminal before Apply: the user reads, in Velto's
// words, that it is gone, and nothing changes.
TEST_F(StashesView, applyingAStashDroppedAfterItWasChosenSaysItIsGone)
{
    folders.writeFile("repo/a.txt", "changed\n");
    folders.git({"stash", "push", "-q", "-m", "work"}, "repo");
    settle();
    view->stashesList()->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(button("applyStashButton"), Qt::LeftButton);
    // The sheet has to be open with its stash chosen before the stash is dropped behind it.
    ASSERT_TRUE(shownSheet());
    // No settle() follows on purpose: a reload would tell the sheet, which would then clear the
    // choice and turn its button off. Here the button is still on, and the loss is found when the
    // stash is applied.
    folders.git({"stash", "drop", "-q"}, "repo");
    answerSheet("Apply Stash");
    settle();
    auto* alert = qobject_cast<QDialog*>(shownSheet());
    ASSERT_TRUE(alert);
    // The texts are read before the alert is closed, since its widgets may not outlive that.
    const QStringList texts = textsOf(*alert);
    alert->done(0);
    EXPECT_TRUE(texts.join(' ').contains(
        QStringLiteral("work” no longer exists: it was applied or deleted after it was chosen")))
        << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.join(' ').contains("No error message given")) << texts.join(" | ").toStdString();
    settle();
    EXPECT_EQ(status(), QString());
}

// A file named like a pattern is that file alone: undoing the apply of its stash leaves what was
// staged since in the other text files.
TEST_F(StashesView, undoingAnApplyOfAFileNamedLikeAPatternLeavesTheOtherFilesStaging)
{
    // Git reads "*.txt" as a pattern when it is given as a path, and the pattern matches b.txt
    // too. Resetting by that path would therefore unstage b.txt along with it.
    folders.writeFile("repo/*.txt", "star\n");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "star and b");
    folders.writeFile("repo/*.txt", "star, stashed\n");
    folders.git({"stash", "push", "-q", "-m", "star"}, "repo");
    settle();
    applyTopStashDeletingIt();
    ASSERT_EQ(status(), " M *.txt\n");
    folders.writeFile("repo/b.txt", "b, staged since\n");
    folders.git({"add", "b.txt"}, "repo");
    settle();
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Apply Stash");
    undo();
    settle();
    // The change of "*.txt" is gone and b.txt is still staged, so the undo touched the one file.
    EXPECT_EQ(status(), "M  b.txt\n");
    EXPECT_EQ(folders.git({"show", ":b.txt"}, "repo"), "b, staged since\n");
    EXPECT_EQ(gitStashList(), QStringList{"On main: star"});
}

// Follows the detail pane through no selection, one stash and two stashes, and deletes from the
// pane in the last two states, cancelling the first time.
TEST_F(StashesView, theDetailPaneShowsTheSelectedStashOrCountsTheSelectedAndDeletesThem)
{
    for (const char* message : {"older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 2);
    VLEmptyViewController& empty = view->emptySelectionViewController();
    EXPECT_EQ(view->currentDetailView(), empty.view());
    EXPECT_EQ(empty.titleText(), "No stashes selected");
    EXPECT_TRUE(empty.buttons().isEmpty());

    view->stashesList()->topLevelItem(0)->setSelected(true);
    const QString newer = QString::fromLatin1(folders.git({"rev-parse", "stash@{0}"}, "repo").trimmed());
    VLHistoryCommitChangesetViewController& changes = view->stashViewController().changesetViewController();
    VLHistoryCommitDetailItemController& rows = changes.outlineView()->commitDetailItemController();
    // The changes load asynchronously, so the wait asks for the right pane, a header row, the end
    // of loading and the hash of this stash. A weaker condition could be met by rows that are
    // incomplete or belong to another commit.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return view->currentDetailView() == view->stashViewController().view() &&
               rows.changesetHeaderItem() && !rows.isLoading() && rows.commit().commitHash() == newer;
    }));
    QStringList paths;
    for (const auto& item : rows.allChangesetEntryItems())
        paths.append(item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
    EXPECT_EQ(paths, QStringList{"a.txt"}) << "the stash's changes";
    // The pane's Delete button asks to delete the stash it shows; the diff tool is the header's.
    QStringList commands;
    for (QAction* action : changes.commitActions())
        commands.append(action->objectName());
    ASSERT_EQ(commands, (QStringList{"applyStash:", "deleteStashes:"}));
    // The buttons are validated against the focused view, so the window is made active and the
    // list focused before the pointer enters.
    window.activateWindow();
    view->stashesList()->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return view->stashesList()->hasFocus(); }));
    // The pointer entering the pane validates its buttons against the view that has the focus.
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers the event before it returns, so the actions can be checked on the next
    // line.
    QApplication::sendEvent(changes.view(), &enter);
    ASSERT_TRUE(changes.commitActions()[1]->isEnabled());
    changes.commitActions()[1]->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(buttonTitled(sheet, "Delete Stash")) << "one stash";
    click(sheet, "Cancel");

    // Row 0 is still selected, so this adds to the selection and makes it two; the pane then gives
    // up the single stash for the count.
    view->stashesList()->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(view->currentDetailView(), empty.view());
    EXPECT_EQ(empty.titleText(), "2 stashes selected");
    ASSERT_EQ(empty.buttons().size(), 1);
    QTest::mouseClick(empty.buttons().first(), Qt::LeftButton);
    answerSheet("Delete Stashes");
    settle();
    EXPECT_TRUE(gitStashList().isEmpty());
    EXPECT_EQ(empty.titleText(), "No stashes selected");
}

// Deleting stashes far down a long list selects the stash that took their place and keeps it in
// sight; the list sat at its old scroll position with nothing selected.
TEST_F(StashesView, deletingStashesSelectsTheNextOneAndShowsIt)
{
    // The messages run from s00 to s29 and the newest is on top, so row r holds the stash numbered
    // 29 - r. Rows 20 to 24 are s09 to s05; once they are deleted, row 20 holds s04, which is the
    // one to be selected.
    for (int index = 0; index < 30; ++index) {
        folders.writeFile("repo/a.txt", QByteArray::number(index));
        folders.git({"stash", "push", "-q", "-m", QStringLiteral("s%1").arg(index, 2, 10, QLatin1Char('0'))},
                    "repo");
    }
    settle();
    QTreeWidget* list = view->stashesList();
    ASSERT_EQ(list->topLevelItemCount(), 30);
    for (int row = 20; row < 25; ++row)
        list->topLevelItem(row)->setSelected(true);
    // Brings the rows to be deleted into view, so that the list starts out far from its top.
    list->scrollToItem(list->topLevelItem(24));
    QTest::mouseClick(button("deleteStashButton"), Qt::LeftButton);
    answerSheet("Delete Stashes");
    settle();
    ASSERT_EQ(gitStashList().size(), 25);
    QStringList selected;
    for (QTreeWidgetItem* item : list->selectedItems())
        selected.append(item->text(0));
    EXPECT_EQ(selected, QStringList{"s04"});
    ASSERT_EQ(list->topLevelItem(20)->text(0), "s04");
    // contains() asks for the whole row inside the viewport, so a row cut off at the edge does not
    // pass.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->topLevelItem(20))))
        << "scrolled to row " << list->indexAt(QPoint(2, 2)).row();
    EXPECT_EQ(view->currentDetailView(), view->stashViewController().view()) << "the stash's changes";
}

// The pane beside the list shows its image above its title, with no stash chosen and with several,
// as the working copy's does; it named no image and showed none.
TEST_F(StashesView, theDetailPaneShowsAnImageAboveItsTitleWithNoStashOrSeveralChosen)
{
    for (const char* message : {"older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 2);
    VLEmptyViewController& empty = view->emptySelectionViewController();
    // Finds the first label that shows a picture. isVisibleTo() asks about visibility within the
    // pane itself, and a null image stands for no picture at all.
    const auto shownImage = [&] {
        for (const QLabel* label : empty.view()->findChildren<QLabel*>())
            if (label->isVisibleTo(empty.view()) && !label->pixmap().isNull())
                return label->pixmap().toImage();
        return QImage();
    };
    ASSERT_EQ(view->currentDetailView(), empty.view());
    // Kept as an image of its own, because the same pane is filled anew for several stashes and
    // the two are compared at the end.
    const QImage none = shownImage();
    EXPECT_FALSE(none.isNull()) << empty.titleText().toStdString();

    view->stashesList()->topLevelItem(0)->setSelected(true);
    view->stashesList()->topLevelItem(1)->setSelected(true);
    ASSERT_EQ(empty.titleText(), "2 stashes selected");
    const QImage several = shownImage();
    EXPECT_FALSE(several.isNull()) << empty.titleText().toStdString();
    EXPECT_NE(several, none) << "each has its own image";
}

// refs/stash names the newest stash only: a stash saved after the one shown takes the name from it.
TEST_F(StashesView, theShownStashsRefsRowFollowsRefsStashWhenANewerStashIsSaved)
{
    folders.writeFile("repo/a.txt", "older");
    folders.git({"stash", "push", "-q", "-m", "older"}, "repo");
    settle();
    view->stashesList()->topLevelItem(0)->setSelected(true);
    VLHistoryCommitChangesetViewController& changes = view->stashViewController().changesetViewController();
    // Collects the titles of the header's visible rows, recognised by an object name that begins
    // with "label:"; hidden rows do not count.
    const auto headerRows = [&] {
        QStringList titles;
        for (const QLabel* label : changes.view()->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("label:")) && label->isVisibleTo(changes.view()))
                titles.append(label->text());
        return titles;
    };
    // The header is filled after the selection changes, so the row is waited for. It also has to
    // be there first, or its absence later would show nothing.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headerRows().contains(QStringLiteral("Refs")); }))
        << "the newest stash is refs/stash: " << headerRows().join(u',').toStdString();

    folders.writeFile("repo/a.txt", "newer");
    folders.git({"stash", "push", "-q", "-m", "newer"}, "repo");
    settle();
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 2);
    ASSERT_TRUE(view->stashesList()->topLevelItem(1)->isSelected()) << "the older stash stays selected";
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        // The titles must not be empty, as a header caught while it is being refilled would also
        // have no "Refs" row.
        return !headerRows().isEmpty() && !headerRows().contains(QStringLiteral("Refs"));
    })) << headerRows().join(u',').toStdString();
}

// The user comes from the sidebar, whose click keeps the focus outside the stashes view.
TEST_F(StashesView, theDetailPanesButtonsActOnTheStashItShowsWhereverTheFocusIs)
{
    for (const char* message : {"older", "newer"}) {
        folders.writeFile("repo/a.txt", message);
        folders.git({"stash", "push", "-q", "-m", message}, "repo");
    }
    settle();
    // The window owns this field, which serves as a place for the focus outside the stashes view.
    auto* elsewhere = new QLineEdit(&window);
    window.layout()->addWidget(elsewhere);
    window.activateWindow();
    elsewhere->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return elsewhere->hasFocus(); }));

    // Selecting from code does not move the focus, which the assertion below confirms once the
    // changes have loaded.
    view->stashesList()->topLevelItem(1)->setSelected(true);
    const QString older = QString::fromLatin1(folders.git({"rev-parse", "stash@{1}"}, "repo").trimmed());
    VLHistoryCommitChangesetViewController& changes = view->stashViewController().changesetViewController();
    VLHistoryCommitDetailItemController& rows = changes.outlineView()->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !rows.isLoading() && rows.commit().commitHash() == older; }));
    ASSERT_TRUE(elsewhere->hasFocus());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(changes.view(), &enter);
    ASSERT_EQ(changes.commitActions().size(), 2);
    for (QAction* action : changes.commitActions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    // Index 0 applies and index 1 deletes. The apply is cancelled, having shown which stash it
    // would use, so that the delete still finds both stashes in place.
    changes.commitActions()[0]->trigger();
    answerSheet("Cancel", [](QWidget* sheet) {
        EXPECT_EQ(sheet->findChild<QComboBox*>("stashPopUpButton")->currentIndex(), 1) << "the stash shown";
    });
    changes.commitActions()[1]->trigger();
    answerSheet("Delete Stash");
    settle();
    // "newer" is left, so the delete took the older stash that the pane showed and not the top
    // one.
    EXPECT_EQ(gitStashList(), QStringList{"On main: newer"});
}

// What a stash keeps is its difference from the commit it was saved on: a change staged alone, and
// the untracked files beside a change of the files.
TEST_F(StashesView, aStashShowsItsChangesAgainstTheCommitItWasSavedOnStagedAndUntrackedAlike)
{
    // A stash commit is a merge: its first parent is the commit it was saved on, the next holds
    // the index, and with -u a third holds the untracked files. This stash has its change in the
    // index as well as in the working tree; the one below has an untracked file as well.
    folders.writeFile("repo/a.txt", "staged\n");
    folders.git({"add", "a.txt"}, "repo");
    folders.git({"stash", "push", "-q", "-m", "staged only"}, "repo");
    folders.writeFile("repo/a.txt", "changed\n");
    folders.writeFile("repo/new.txt", "untracked\n");
    folders.git({"stash", "push", "-q", "-u", "-m", "with untracked"}, "repo");
    settle();
    ASSERT_EQ(view->stashesList()->topLevelItemCount(), 2);

    struct Case {
        int row;
        QString summary;
        QStringList files;
        QString lines;
    };
    // Row 1 is the stash of the staged change, row 0 the later one, where new.txt has to be listed
    // beside a.txt although git keeps it in a separate parent.
    for (const Case& shown : {Case{1, "Showing 1 changed file", {"a.txt"}, "a\nstaged"},
                              Case{0, "Showing 2 changed files", {"a.txt", "new.txt"}, "a\nchanged"}}) {
        SCOPED_TRACE(shown.summary.toStdString());
        // The selection is cleared first, because selecting a second row would show the count of
        // stashes instead of the changes.
        view->stashesList()->clearSelection();
        view->stashesList()->topLevelItem(shown.row)->setSelected(true);
        const QString hash = QString::fromLatin1(
            folders.git({"rev-parse", QStringLiteral("stash@{%1}").arg(shown.row)}, "repo").trimmed());
        VLHistoryCommitDetailOutlineView* outline =
            view->stashViewController().changesetViewController().outlineView();
        VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
        // The same pane is reused for both cases, so the hash has to match before its rows are
        // read; otherwise they could still be those of the previous stash.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return rows.changesetHeaderItem() && !rows.isLoading() && rows.commit().commitHash() == hash;
        }));
        auto* summary = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
            outline->itemWidget(outline->treeItemForItem(rows.changesetHeaderItem()), 0));
        ASSERT_TRUE(summary);
        EXPECT_TRUE(summary->findChild<QLabel*>()->text().startsWith(shown.summary))
            << summary->findChild<QLabel*>()->text().toStdString();
        QStringList files;
        for (const auto& item : rows.allChangesetEntryItems())
            files.append(qobject_cast<VLHistoryCommitChangesetItemCellView*>(
                             outline->itemWidget(outline->treeItemForItem(item), 0))
                             ->filePathText());
        EXPECT_EQ(files, shown.files);

        // The changed file opens on a chunk of two sides, not one per parent of the stash commit.
        QTreeWidgetItem* file = outline->treeItemForItem(rows.changesetEntryItemForFilePath("a.txt"));
        ASSERT_TRUE(file);
        outline->scrollToItem(file);
        outline->expandItem(file);
        // Expanding loads the diff, so the children are waited for: the chunk's header is child 1
        // and its content child 2.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return file->childCount() == 3 && !rows.isLoading(); }));
        auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(outline->itemWidget(file->child(1), 0));
        auto* content = qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(file->child(2), 0));
        ASSERT_TRUE(header && content);
        // A one-line file changed in place gives "-1 +1". A combined diff of a merge would open
        // with three at signs, so two of them mean that the stash is compared with a single
        // commit.
        EXPECT_TRUE(header->headerText().startsWith("@@ -1 +1 @@")) << header->headerText().toStdString();
        EXPECT_EQ(content->chunkView()->contentView()->content(), shown.lines);
    }
}

// Each row names the branch its stash was saved on, whatever message it was stored with:
// one given to the save, git's own, or a free one that names no branch (stored by hand, as tools do).
TEST_F(StashesView, eachRowNamesTheBranchEachStashWasSavedOn)
{
    // Describes one stash: the branch it is saved on, the git command that saves it, the message
    // it is stored with if that is a separate step, and what the row must show. Text and tip are
    // compared by their beginning.
    struct Case {
        const char* branch;
        QStringList save;
        const char* storedMessage;
        QString subject;
        // The whole message, as the row's tip and the alerts quote it.
        QString toolTip;
        // git 2.39 writes the submodule's branch into "On <branch>: <message>".
        bool besideASubmoduleOnItsOwnBranch = false;
    };
    // The order matters: stashes are saved from first to last and a branch is created from the one
    // before. "feature" and "named" are stored under messages that name no branch, so for them the
    // row cannot take the branch from the stored text.
    const QList<Case> cases{
        {"main", {"stash", "push", "-q", "-m", "by hand"}, nullptr, "by hand", "On main: by hand"},
        {"topic", {"stash", "push", "-q"}, nullptr, "WIP on topic: ", "WIP on topic: "},
        {"feature", {"stash", "create"}, "anything", "anything", "anything"},
        {"named",
         {"stash", "create", "named"},
         "stored: with a colon",
         "stored: with a colon",
         "stored: with a colon"},
        {"outer",
         {"stash", "push", "-q", "-m", "beside a submodule"},
         nullptr,
         "beside a submodule",
         "On outer: beside a submodule",
         true},
    };
    for (const Case& saved : cases) {
        // "main" exists from the start; the other branches are created as their turn comes.
        if (QString::fromLatin1(saved.branch) != QLatin1String("main"))
            folders.git({"checkout", "-q", "-b", saved.branch}, "repo");
        if (saved.besideASubmoduleOnItsOwnBranch) {
            folders.makeRepository(QStringLiteral("library"));
            folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q",
                         folders.path("library"), "vendor/library"},
                        "repo");
            folders.git({"commit", "-q", "-m", "Add the library"}, "repo");
            folders.git({"switch", "-q", "-c", "library-topic"}, "repo/vendor/library");
        }
        // The branch name serves as the content, so the file differs from the committed one in
        // every round and there is something to stash.
        folders.writeFile("repo/a.txt", saved.branch);
        const QString output = QString::fromLatin1(folders.git(saved.save, "repo").trimmed());
        // "git stash create" prints the hash of a new stash commit but neither lists it nor cleans
        // the tree. It is therefore stored by its hash under the chosen message, and a.txt is
        // checked out again for the next case.
        if (saved.storedMessage) {
            folders.git({"stash", "store", "-m", saved.storedMessage, output}, "repo");
            folders.git({"checkout", "-q", "--", "a.txt"}, "repo");
        }
    }
    settle();
    QStringList branches;
    QStringList subjects;
    QStringList toolTips;
    QTreeWidget* list = view->stashesList();
    // The list has the newest stash on top, so it is read from the bottom up to match the order of
    // the cases.
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
        branches << list->topLevelItem(row)->data(0, VLStashesListCellDelegate::OriginBranchRole).toString();
        subjects << list->topLevelItem(row)->text(0);
        toolTips << list->topLevelItem(row)->toolTip(0);
    }
    EXPECT_EQ(branches.join(QLatin1Char(',')).toStdString(), "main,topic,feature,named,outer");
    // The loop below indexes the rows by case, so the sizes have to agree before it starts.
    ASSERT_EQ(subjects.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Git continues "WIP on topic: " with the commit's short hash and subject, which the test
        // does not predict.
        EXPECT_TRUE(subjects[i].startsWith(cases[i].subject)) << subjects[i].toStdString();
        EXPECT_TRUE(toolTips[i].startsWith(cases[i].toolTip)) << toolTips[i].toStdString();
    }
}

// The sheet follows the working copy while it is open: a file saved in the editor meanwhile is a
// change to stash.
TEST_F(StashesView, saveStashIsEnabledOnceAFileChangesWhileTheSheetIsOpen)
{
    folders.writeFile("repo/new.txt", "untracked\n");
    reloadStatus();
    QTest::mouseClick(button("saveStashButton"), Qt::LeftButton);
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // As the box is off, the untracked file does not count and the sheet has nothing to save yet.
    ASSERT_FALSE(sheet->findChild<QCheckBox*>("includeUntrackedCheckBox")->isChecked());
    EXPECT_FALSE(buttonTitled(sheet, "Save Stash")->isEnabled()) << "only an untracked file changed";

    folders.writeFile("repo/a.txt", "changed\n");
    // The sheet is not reopened: the status reload alone has to reach it and turn the button on.
    reloadStatus();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(buttonTitled(sheet, "Save Stash")->isEnabled());
    answerSheet("Save Stash");
    settle();
    EXPECT_EQ(gitStashList().size(), 1);
    // new.txt stays untracked, so the save kept to the unticked box although such a file was
    // there.
    EXPECT_EQ(status(), "?? new.txt\n");
}

// With untracked files included the sheet lets a clean working copy be saved; git answers that
// there is nothing to save, and the alert shows its answer.
TEST_F(StashesView, savingACleanWorkingCopyShowsGitsAnswer)
{
    // The command is called directly, with no sheet between, so the window-modal window that comes
    // up is the alert.
    commands().saveStashWithMessage("nothing", VLGitSaveStashOptionIncludeUntrackedFiles, {});
    auto* alert = qobject_cast<QDialog*>(shownSheet());
    ASSERT_TRUE(alert);
    const QStringList texts = textsOf(*alert);
    EXPECT_TRUE(texts.join(' ').contains("You don't have any local changes to save."))
        << texts.join(" | ").toStdString();
    // The sentence above is the explanation; this shorter one is git's own output, and the alert
    // has to show both.
    EXPECT_TRUE(texts.join(' ').contains("No local changes to save")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.join(' ').contains("(No error message given)")) << texts.join(" | ").toStdString();
    alert->done(0);
    settle();
    EXPECT_TRUE(gitStashList().isEmpty());
}

// git's stash resets the working copy, which ends a merge or cherry-pick in progress and keeps only
// its changes; a checkout would carry them along or stash them: Save Stash is off then, and both are
// refused with the reason.
TEST_F(StashesView, aMergeOrCherryPickInProgressIsNeitherStashedAwayNorCheckedOutOf)
{
    // Both branches change the same line of a.txt from the same base, so a merge of "side" and a
    // cherry-pick of it stop on a conflict alike.
    folders.git({"switch", "-q", "-c", "side"}, "repo");
    folders.writeFile("repo/a.txt", "side\n");
    folders.commitAll("repo", "side");
    folders.git({"switch", "-q", "main"}, "repo");
    folders.writeFile("repo/a.txt", "main\n");
    folders.commitAll("repo", "main");
    // The remote is just a path. Writing its branch ref directly gives the record an "origin/side"
    // without fetching from anywhere.
    folders.git({"remote", "add", "origin", folders.path("nowhere.git")}, "repo");
    folders.git({"update-ref", "refs/remotes/origin/side", "side"}, "repo");
    // The stops are git's own, run as the user would, who has a name and an email.
    folders.git({"config", "user.name", "Ada Walker"}, "repo");
    folders.git({"config", "user.email", "ada@example.com"}, "repo");
    // The state file is what git keeps in .git while the operation is in progress; the command
    // word appears in the refusals, and the abort brings the repository back for the next case.
    const struct {
        QStringList start;
        const char* stateFile;
        QString command;
        QStringList abort;
    } cases[] = {
        {{"merge", "side"}, "MERGE_HEAD", "merge", {"merge", "--abort"}},
        {{"cherry-pick", "side"}, "CHERRY_PICK_HEAD", "cherry-pick", {"cherry-pick", "--abort"}},
    };
    // Reads the alert, closes it and settles, so that the next command does not meet the old
    // alert. Without one it answers "no alert", which fails the caller's check with a readable
    // text.
    const auto refusal = [&] {
        auto* alert = qobject_cast<QDialog*>(shownSheet());
        if (!alert)
            return QStringLiteral("no alert");
        const QString text = textOf(alert);
        alert->done(0);
        settle();
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stateFile);
        // The command is expected to fail, so it is run as a process whose exit code can be
        // checked.
        QProcess conflicting;
        conflicting.setWorkingDirectory(folders.path("repo"));
        conflicting.start("git", c.start);
        ASSERT_TRUE(conflicting.waitForFinished(30000));
        ASSERT_NE(conflicting.exitCode(), 0) << "stopped on the conflict";
        // Adding a resolved file ends the conflict but not the merge or cherry-pick. What is
        // refused below is therefore the operation in progress and not an unmerged file.
        folders.writeFile("repo/a.txt", "both\n");
        folders.git({"add", "a.txt"}, "repo");
        settle();
        reloadStatus();
        // The view's button and the repository command are asked separately, as both have to be
        // off. The command is then called all the same, to see that it refuses for itself.
        EXPECT_FALSE(button("saveStashButton")->isEnabled());
        EXPECT_FALSE(
            VLRepositoryViewController::isRepositoryCommandEnabled(QStringLiteral("saveStash:"), *record));
        commands().saveStash();
        QString said = refusal();
        EXPECT_TRUE(said.contains("A stash cannot hold a " + c.command + " in progress"))
            << said.toStdString();
        commands().checkoutRevision("side");
        said = refusal();
        EXPECT_TRUE(said.contains("Nothing can be checked out during a " + c.command)) << said.toStdString();
        ASSERT_TRUE(record->remoteBranchForRefName("origin/side"));
        commands().checkoutRemoteBranch(record->remoteBranchForRefName("origin/side"));
        said = refusal();
        EXPECT_TRUE(said.contains("Nothing can be checked out during a " + c.command)) << said.toStdString();
        // The state file, the staged resolution and HEAD are as before, so none of the refused
        // commands ended the operation or moved to another branch.
        EXPECT_TRUE(QFile::exists(folders.path(QStringLiteral("repo/.git/") + c.stateFile)));
        EXPECT_TRUE(gitStashList().isEmpty());
        EXPECT_EQ(status(), "M  a.txt\n");
        EXPECT_EQ(folders.git({"symbolic-ref", "HEAD"}, "repo").trimmed(), "refs/heads/main");
        // Checking out a remote branch could have given the local "side" an upstream; the refusal
        // has to come before that too.
        EXPECT_EQ(folders.git({"for-each-ref", "--format=%(upstream)", "refs/heads/side"}, "repo").trimmed(),
                  "");
        folders.git(c.abort, "repo");
        settle();
    }
}

TEST_F(StashesView, nothingCanBeStashedBeforeTheFirstCommit)
{
    // Without a first commit HEAD names a branch that does not exist yet, and a stash needs a
    // commit to be based on.
    folders.makeRepository("unborn", false);
    folders.writeFile("unborn/new.txt", "new\n");
    // controller() looks up the controller of this member, so from here on settle() works on the
    // new repository.
    record = makeRecord("unborn");
    // The view made in SetUp() belongs to the other repository. Assigning destroys it, and the new
    // view goes into the window's existing layout.
    view = std::make_unique<VLStashesViewController>();
    view->setRepository(record);
    window.layout()->addWidget(view->view());
    view->update();
    settle();
    EXPECT_FALSE(button("saveStashButton")->isEnabled()) << "git has no commit to stash against";
    EXPECT_FALSE(
        VLRepositoryViewController::isRepositoryCommandEnabled(QStringLiteral("saveStash:"), *record));
}

// At the pane's first width a stash reads whole: git's message over its branch, with the date.
TEST_F(StashesView, aStashsMessageBranchAndDateReadWholeAtThePanesFirstWidth)
{
    folders.writeFile("repo/a.txt", "changed\n");
    folders.git({"stash", "push", "-q", "-m", "Velto Auto-Stash: 2027-01-01 07:02:00 +0000"}, "repo");
    settle();
    QTreeWidget* list = view->stashesList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    // The widths are worked out with the list's own font, so the check holds whatever font the
    // platform provides.
    const QFontMetrics metrics = list->fontMetrics();
    const QRect shown = list->visualItemRect(row);
    // Within the cell's padding on either side.
    EXPECT_LE(metrics.horizontalAdvance(row->text(0)) + 12, shown.width());
    EXPECT_GE(shown.height(), VLStashesListCellDelegate::RowHeight);
    const QString date = row->data(0, VLStashesListCellDelegate::CreationDateRole).toString();
    // An empty date would make the width check below pass too easily.
    ASSERT_FALSE(date.isEmpty());
    // Branch and date share a line, so their widths are added, together with 24 pixels of
    // allowance, and the sum has to fit the row.
    EXPECT_LE(metrics.horizontalAdvance(VLStashesListCellDelegate::originText("main")) +
                  metrics.horizontalAdvance(date) + 24,
              shown.width());
}

// git applies no stash over unresolved conflicts: a redo of Apply Stash while a merge stops on them
// is refused with the reason and stays on the Edit menu, then applies once the merge is aborted.
TEST_F(StashesView, aRedoOfAnApplyOverUnresolvedConflictsIsRefusedAndKept)
{
    // The stash changes a.txt while the two branches clash in c.txt, so the refused redo cannot be
    // put down to a conflict in the stash's own file.
    folders.writeFile("repo/a.txt", "stashed\n");
    folders.git({"stash", "push", "-q", "-m", "work"}, "repo");
    folders.git({"switch", "-q", "-c", "side"}, "repo");
    folders.writeFile("repo/c.txt", "side\n");
    folders.commitAll("repo", "side");
    folders.git({"switch", "-q", "main"}, "repo");
    folders.writeFile("repo/c.txt", "main\n");
    folders.commitAll("repo", "main");
    settle();
    applyTopStashDeletingIt();
    ASSERT_EQ(status(), " M a.txt\n");
    // Undoing the apply stores the stash again and leaves a redo step, which is what the rest of
    // the test is about.
    undo();
    settle();
    ASSERT_EQ(status(), "");
    ASSERT_EQ(undoController().redoMenuItemTitle(), "Redo Apply Stash");

    // gitStatus() gives the exit code, and one other than zero means that the merge stopped on its
    // conflict.
    ASSERT_NE(folders.gitStatus({"merge", "-q", "side"}, "repo"), 0);
    // The merge was run outside the application, so the record has to reload the status to know of
    // the conflict.
    reloadStatus();
    const QString stopped = status();
    redo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(textOf(alert).contains(
        "Working copy has unresolved conflicts. Resolve them or abort the merge first."))
        << textOf(alert).toStdString();
    qobject_cast<QDialog*>(alert)->done(0);
    settle();
    // The refused redo leaves the conflict, the stash and the redo step as they were.
    EXPECT_EQ(status(), stopped);
    EXPECT_EQ(gitStashList(), QStringList{"On main: work"});
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Apply Stash");

    folders.git({"merge", "--abort"}, "repo");
    // The abort also happened outside, and until the reload the record would still hold the
    // conflicts.
    reloadStatus();
    redo();
    settle();
    // The step kept after the refusal now applies the stash, with no need to start the apply
    // again.
    EXPECT_EQ(status(), " M a.txt\n");
}
