#include "PaintedTextRecorder.h"
#include "UserDefaults.h"
#include "UserWorkWindowFixture.h"
#include "VLContextMenuKeyFilter.h"
#include "VLGitBranch.h"
#include "VLGitStash.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistorySearchFilterContainerViewController.h"
#include "VLHistorySearchFilterViewController.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLRefControl.h"
#include "VLRefLogItemDelegate.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSidebarDefaults.h"
#include "VLStashesViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLWorkingCopyViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// What the views read, as text for failure messages.
std::string text(const QString& shown)
{
    return shown.toStdString();
}
std::string text(const QStringList& shown)
{
    return shown.join(QStringLiteral(" | ")).toStdString();
}

// The views of one window over the user's work, read as the user reads them, after changes made
// in the window and in a terminal.
class ViewsAgree : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }

    // Refresh, as the window does on activation: one reload of everything, until its work is done.
    void refresh()
    {
        bool reloaded = false;
        controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                       [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        settleRepositoryQueue();
    }

    // The History list on screen: its commits' subjects, newest first, and its count.
    QTableView* historyList() const
    {
        for (auto* list : window->window()->findChildren<QTableView*>(QStringLiteral("historyCommitList")))
            if (list->isVisible())
                return list;
        return nullptr;
    }
    QStringList historySubjects() const
    {
        QStringList subjects;
        QTableView* list = historyList();
        if (!list)
            return subjects;
        const QAbstractItemModel& model = *list->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(VLHistoryCommitListModel::RowKindRole).toInt() ==
                int(VLHistoryCommitListModel::RowKind::Commit))
                subjects.append(index.data().toString());
        }
        return subjects;
    }
    QString historyStatus() const
    {
        for (auto* label : window->window()->findChildren<QLabel*>(QStringLiteral("historyStatus")))
            if (label->isVisible())
                return label->text();
        return {};
    }
    // History, showing the checked-out branch alone.
    void showHistoryOfTheCheckedOutBranch(VLHistoryViewController** history)
    {
        showHistory();
        *history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
        ASSERT_TRUE(*history);
        VLContentViewArguments arguments;
        arguments.refs = {record->headBranch()};
        (*history)->setArguments(arguments);
    }
    // Shows History and waits until it lists every commit git has on a ref, and says so.
    void showHistory()
    {
        repositoryView().showHistory();
        const int count = commitCount();
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return historySubjects().size() == count &&
                   historyStatus() == QStringLiteral("%1 commits").arg(count);
        })) << text(historyStatus())
            << " over " << historySubjects().size() << " rows; git has " << count;
    }

    // "origin", a bare repository holding main and clash, main tracking origin/main.
    void addOrigin()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
        git({"push", "-q", remote, "main", "clash"});
        // The remote's own HEAD elsewhere, so that main may be renamed there.
        folders.git({"symbolic-ref", "HEAD", "refs/heads/clash"}, QStringLiteral("remote.git"));
        git({"remote", "add", "origin", remote});
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
        refresh();
    }
    // The merge of the revision, local changes stashed first, until it stops on its conflict.
    void stopMerging(const QString& revision)
    {
        merging().mergeWithRevision(revision, 0);
        answer(QStringLiteral("Stash Changes"));
        settle();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
        settle();
    }
    QString headerTitle() const
    {
        auto* title = window->window()->findChild<QLabel*>(QStringLiteral("headerTitle"));
        return title && title->isVisible() ? title->text() : QString();
    }
    VLRemotesRepositoryCommands& remotes() const
    {
        return VLRemotesRepositoryCommands::forController(controller());
    }
    QString upstreamOfMain() const
    {
        return QString::fromUtf8(
            git({"for-each-ref", "--format=%(upstream:short)", "refs/heads/main"}).trimmed());
    }
    QString headerTrackingBranch() const
    {
        auto* control = window->window()->findChild<VLRefControl*>(QStringLiteral("headerRefControl"));
        return control && control->isVisible() ? control->trackingRefButton()->text() : QString();
    }

    // The row's context menu as a right click opens it: its items' titles, "(off)" when disabled;
    // the menu stays open for `chosen` to trigger the item whose title starts so.
    QStringList menuOfHistoryRow(const QString& subject, const QString& chosen = {})
    {
        QTableView* list = historyList();
        if (!list)
            return {"no list"};
        int row = -1;
        for (int each = 0; each < list->model()->rowCount() && row < 0; ++each)
            if (list->model()->index(each, 0).data().toString() == subject)
                row = each;
        if (row < 0)
            return {"no row " + subject};
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QPoint point = list->visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &event);
        auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
        if (!history)
            return {"no history"};
        QMenu* menu = history->commitListViewController().menuGenerator().menu();
        QStringList titles;
        QAction* toChoose = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
            if (!chosen.isEmpty() && item->text().startsWith(chosen) && item->isEnabled())
                toChoose = item;
        }
        menu->hide();
        if (toChoose)
            toChoose->trigger();
        return titles;
    }
    static QStringList cherryPickItems(const QStringList& titles)
    {
        return titles.filter(QStringLiteral("Cherry-Pick"));
    }

    VLRepositorySidebarViewController& sidebar() const
    {
        return dynamic_cast<VLRepositorySidebarViewController&>(*repositoryView().sidebarViewController());
    }
    // The sidebar's rows under the group, indented by depth, badges in brackets.
    QStringList sidebarRows(const QString& group) const
    {
        return rowsUnder(sidebar().indexForIdentifier(group), 0);
    }
    QStringList rowsUnder(const QModelIndex& parent, int depth) const
    {
        QStringList rows;
        const QAbstractItemModel& model = *sidebar().outlineView()->model();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            QString shown = QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
            const QStringList badges =
                index.data(VLRepositorySidebarOutlineModel::BadgeTextsRole).toStringList();
            if (!badges.isEmpty())
                shown += " [" + badges.join(", ") + "]";
            rows.append(shown);
            rows += rowsUnder(index, depth + 1);
        }
        return rows;
    }
    QString headerBranch() const
    {
        auto* control = window->window()->findChild<VLRefControl*>(QStringLiteral("headerRefControl"));
        return control && control->isVisible() ? control->refButton()->text() : QString();
    }
    // The user comes back from a terminal: the window is deactivated, then activated again.
    void comeBackToTheWindow()
    {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window->window(), &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window->window(), &activate);
    }
    // The Reflog view's list, shown with HEAD's entries; null when it does not show.
    QListWidget* showReflog()
    {
        repositoryView().showReflog();
        settle();
        QListWidget* list = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            list = window->window()->findChild<QListWidget*>(QStringLiteral("refLogList"));
            return list && list->isVisible() && list->count() > 0;
        }));
        return list;
    }
    // The git command of each entry, newest first.
    static QStringList reflogCommands(const QListWidget& list)
    {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.item(row)->data(VLRefLogItemDelegate::CommandNameRole).toString());
        return shown;
    }
    // The Stashes view's rows as it lists them, once shown.
    QStringList stashRows() const
    {
        auto* stashes = dynamic_cast<VLStashesViewController*>(repositoryView().detailViewController());
        if (!stashes)
            return {"no stashes view"};
        QStringList rows;
        for (int row = 0; row < stashes->stashesList()->topLevelItemCount(); ++row)
            rows.append(stashes->stashesList()->topLevelItem(row)->text(0));
        return rows;
    }
    QStringList gitStashes() const
    {
        return QString::fromUtf8(git({"stash", "list", "--format=%s"})).split(u'\n', Qt::SkipEmptyParts);
    }

    int commitCount() const
    {
        return git({"rev-list", "--count", "--branches", "--tags", "--remotes", "HEAD"}).trimmed().toInt();
    }
};

} // namespace

// A commit made in the window moves main while History is out of sight: the list shows it once
// back, as it does a second one, without a Refresh.
TEST_F(ViewsAgree, historyOfEveryRefShowsEachCommitMadeInTheWindow)
{
    showHistory();
    for (const QString& message : {QStringLiteral("Commit a"), QStringLiteral("Commit notes")}) {
        SCOPED_TRACE(message.toStdString());
        repositoryView().showWorkingCopy();
        settle();
        if (message == QLatin1String("Commit notes"))
            workingCopy().stageEntries({entry("notes.txt")});
        settleRepositoryQueue();
        workingCopy().commitWithMessage(message, 0);
        settleRepositoryQueue();
        ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), message.toUtf8());
        showHistory();
        EXPECT_TRUE(historySubjects().contains(message)) << text(historySubjects());
    }
}

// Renaming the remote branch main tracks takes the tracking along, and its undo brings both back;
// once the renamed branch is gone, the undo says it cannot be done and changes nothing.
TEST_F(ViewsAgree, renamingTheUpstreamOnItsRemoteKeepsItTrackedAndAnUndoWithoutItSaysWhy)
{
    addOrigin();
    repositoryView().showWorkingCopy();
    settle();
    ASSERT_EQ(text(headerTrackingBranch()), "origin/main");
    const auto rename = [&] {
        remotes().renameRemoteBranch(record->remoteBranchForRefName(QStringLiteral("origin/main")));
        answer(QStringLiteral("Rename"), [](QDialog* sheet) {
            auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("newNameField"));
            ASSERT_TRUE(field);
            field->clear();
            QTest::keyClicks(field, QStringLiteral("trunk"));
        });
        settle();
    };
    rename();
    EXPECT_EQ(text(takeAlertText(100)), "");
    EXPECT_EQ(text(upstreamOfMain()), "origin/trunk");
    EXPECT_EQ(text(headerTrackingBranch()), "origin/trunk");
    EXPECT_EQ(text(undoTitle()), "Undo Rename Remote Branch");

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(text(takeAlertText(100)), "");
    EXPECT_EQ(text(upstreamOfMain()), "origin/main");
    EXPECT_EQ(text(headerTrackingBranch()), "origin/main");

    ASSERT_TRUE(edit("redo:"));
    settle();
    ASSERT_EQ(text(upstreamOfMain()), "origin/trunk");
    git({"push", "-q", "origin", "--delete", "trunk"});
    refresh();
    const RepositoryFingerprint before = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    const QString alert = takeAlertText();
    EXPECT_TRUE(alert.contains(QLatin1String("Rename Remote Branch cannot be undone")))
        << alert.toStdString();
    EXPECT_FALSE(alert.contains(QLatin1String("(No error message given)"))) << "Velto refused, not git";
    settle();
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << before.differences(after).join(u'\n').toStdString();
}

// A merge of a remote branch that no local branch stands at names it in the header.
TEST_F(ViewsAgree, theMergeHeaderNamesTheRemoteBranchBeingMerged)
{
    addOrigin();
    git({"branch", "-q", "-D", "clash"});
    refresh();
    repositoryView().showWorkingCopy();
    settle();
    stopMerging(QStringLiteral("origin/clash"));
    EXPECT_EQ(text(headerTitle()), "Merging origin/clash into main");
}

// A pull that stops on conflicts, asked for while History is shown, takes the window to the working
// copy, where the merge's header, its conflicts and how to end it are; no alert comes.
TEST_F(ViewsAgree, aPullThatStopsOnConflictsShowsTheWorkingCopyWhereTheMergeWaits)
{
    addOrigin();
    git({"push", "-q", "--force", "origin", "clash:main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "-D", "clash"});
    refresh();
    showHistory();
    VLTransferRepositoryCommands::forController(controller()).quickPull();
    answer(QStringLiteral("Stash Changes"));
    settle();
    EXPECT_EQ(text(takeAlertText(100)), "");
    ASSERT_TRUE(record->workingTree().isMerging());
    EXPECT_NE(dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController()), nullptr)
        << "the window shows the working copy";
    const auto shownText = [&](const char* name) {
        auto* label = window->window()->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    };
    EXPECT_EQ(text(shownText("headerTitle")), "Merging origin/main into main");
    EXPECT_EQ(text(shownText("mergeStatusTitle")), "1 Unresolved Conflict");
    EXPECT_EQ(text(shownText("mergeStatusText")),
              "Please resolve all conflicts and commit to resolve the merge conflict.");
}

// HEAD's row in the History of every ref never offers an enabled Cherry-Pick, also while the list
// has read a commit made in a terminal that the branches' records do not hold yet (a reload of the
// tags alone, as after a tag is made, reloads the list first); an enabled Cherry-Pick opens its sheet.
TEST_F(ViewsAgree, historyNeverOffersToPickHEADsCommitOntoItself)
{
    showHistory();
    const QString third = hashOf(QStringLiteral("HEAD")).left(7);
    // HEAD's branch's own commit gets the branch's commands, which pick nothing.
    EXPECT_EQ(cherryPickItems(menuOfHistoryRow(QStringLiteral("Third"))), QStringList{});

    // Unwatched, so that the watcher's reload of the branches cannot come before the tags' alone.
    VLGitWorkingTreeWatcher::sharedWatcher().stopWatchingRepository(record->objectID());
    git({"commit", "-q", "--allow-empty", "-m", "Outside"});
    git({"tag", "outside"});
    const QString outside = hashOf(QStringLiteral("HEAD")).left(7);
    bool reloaded = false;
    controller().reloadWithOptions(qint64(VLGitReloadRepositoryOption::Tags),
                                   [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && historySubjects().contains("Outside"); }))
        << text(historySubjects());
    ASSERT_EQ(record->headBranch()->commitHash().left(7), third) << "the records still hold the old HEAD";
    EXPECT_EQ(cherryPickItems(menuOfHistoryRow(QStringLiteral("Outside"))),
              QStringList{"Cherry-Pick “" + outside + "”… (off)"});
    EXPECT_EQ(cherryPickItems(menuOfHistoryRow(QStringLiteral("Third"))), QStringList{});

    const QString clash = hashOf(QStringLiteral("clash")).left(7);
    EXPECT_EQ(cherryPickItems(menuOfHistoryRow(QStringLiteral("Clash c"), QStringLiteral("Cherry-Pick"))),
              QStringList{"Cherry-Pick “" + clash + "”…"});
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet) << "the enabled Cherry-Pick opens its sheet";
    EXPECT_TRUE(textOf(sheet).contains(QLatin1String("Cherry-Pick"))) << textOf(sheet).toStdString();
    answer(QStringLiteral("Cancel"));
}

// A commit only the upstream has is not on the checked-out branch: History offers to pick it, and
// nothing that reverts or rewrites it there, which git could only refuse; the branch's own commits
// keep those commands.
TEST_F(ViewsAgree, historyOffersNoRevertOrRewriteOfACommitOnlyTheUpstreamHas)
{
    addOrigin();
    folders.git({"clone", "-q", "-b", "main", folders.path(QStringLiteral("remote.git")), "upstream"});
    folders.writeFile(QStringLiteral("upstream/e.txt"), "e from origin\n");
    folders.commitAll(QStringLiteral("upstream"), QStringLiteral("Upstream e"));
    folders.git({"push", "-q", "origin", "HEAD:main"}, QStringLiteral("upstream"));
    git({"fetch", "-q", "origin"});
    refresh();
    VLHistoryViewController* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(showHistoryOfTheCheckedOutBranch(&history));
    QTableView* list = historyList();
    ASSERT_TRUE(list);
    const auto descriptionOf = [list](const QString& subject) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == subject)
                return list->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
        return QString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return descriptionOf(QStringLiteral("Upstream e")) == "Not yet pulled";
    })) << text(historySubjects())
        << " / " << text(descriptionOf(QStringLiteral("Upstream e")));
    const auto branchCommands = [](const QStringList& titles) {
        QStringList commands;
        for (const QString& title : titles)
            for (const char* command :
                 {"Revert", "Cherry-Pick", "Rebase", "Amend", "Edit", "Delete", "Squash", "Fixup"})
                if (title.startsWith(QLatin1String(command)))
                    commands.append(title);
        return commands;
    };
    const QString upstream = hashOf(QStringLiteral("origin/main")).left(7);
    EXPECT_EQ(
        branchCommands(menuOfHistoryRow(QStringLiteral("Upstream e"))),
        QStringList({"Revert “" + upstream + "”… (off)", "Cherry-Pick “" + upstream + "”…",
                     "Rebase “" + upstream + "” Onto… (off)", "Amend “" + upstream + "” (off)",
                     "Edit “" + upstream + "” (off)", "Edit Commit Message of “" + upstream + "”… (off)",
                     "Delete “" + upstream + "”… (off)"}));
    const QString third = hashOf(QStringLiteral("HEAD")).left(7);
    EXPECT_EQ(branchCommands(menuOfHistoryRow(QStringLiteral("Third"))),
              QStringList({"Revert “" + third + "”…", "Rebase “" + third + "” Onto…", "Amend “" + third + "”",
                           "Edit “" + third + "”", "Edit Commit Message of “" + third + "”…",
                           "Delete “" + third + "”…"}));

    list->clearSelection();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString subject = list->model()->index(row, 0).data().toString();
        if (subject == QLatin1String("Upstream e") || subject == QLatin1String("Third"))
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    EXPECT_EQ(
        branchCommands(menuOfHistoryRow(QStringLiteral("Upstream e"))),
        QStringList({"Revert 2 Revisions… (off)", "Rebase 2 Revisions Onto… (off)",
                     "Delete 2 Revisions… (off)", "Squash 2 Revisions… (off)", "Fixup 2 Revisions… (off)"}));

    // The detail's strip and the pane of several commits say the same.
    const auto selectRows = [list](const QStringList& subjects) {
        list->clearSelection();
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (subjects.contains(list->model()->index(row, 0).data().toString()))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selectRows({QStringLiteral("Upstream e")});
    VLHistoryCommitChangesetViewController& changes =
        history->commitDetailViewController().changesetViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return changes.commit().subject() == QLatin1String("Upstream e"); }));
    QStringList stripCommands;
    for (QAction* action : changes.commitActions())
        if (action->isEnabled())
            stripCommands.append(action->text());
    EXPECT_EQ(stripCommands, QStringList()) << text(stripCommands);
    selectRows({QStringLiteral("Upstream e"), QStringLiteral("Third")});
    QStringList paneButtons;
    for (QPushButton* button : history->selectionButtons())
        paneButtons.append(button->text() + (button->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(paneButtons, QStringList({"Revert (off)", "Compare"})) << text(paneButtons);
}

// The commit detail's Revert, on a commit of the checked-out branch, opens the revert sheet for that
// commit; cancelled, it changes nothing.
TEST_F(ViewsAgree, theCommitDetailsRevertOpensTheRevertSheetOfItsCommit)
{
    VLHistoryViewController* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(showHistoryOfTheCheckedOutBranch(&history));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return historySubjects().contains(QStringLiteral("Second")); }));
    QTableView* list = historyList();
    ASSERT_TRUE(list);
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data().toString() == QLatin1String("Second"))
            list->selectRow(row);
    VLHistoryCommitChangesetViewController& changes =
        history->commitDetailViewController().changesetViewController();
    QAction* revert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        revert = nullptr;
        if (changes.commit().subject() == QLatin1String("Second"))
            for (QAction* action : changes.commitActions())
                if (action->objectName() == QLatin1String("revertRevisions:") && action->isEnabled())
                    revert = action;
        return revert != nullptr;
    }));
    const RepositoryFingerprint before = fingerprint();
    revert->trigger();
    QDialog* sheet = shownDialog(5000);
    ASSERT_TRUE(sheet) << "Revert opened no sheet";
    EXPECT_TRUE(textOf(sheet).contains(QLatin1String("Revert Revision"))) << textOf(sheet).toStdString();
    answer(QStringLiteral("Cancel"));
    settle();
    EXPECT_EQ(fingerprint(), before) << fingerprint().differences(before).join(u'\n').toStdString();
}

// A checkout and a tag made in a terminal reach every view with the one refresh of the user's
// return to the window: the header's branch, the sidebar's HEAD and tags, the Publish Tag sheet.
TEST_F(ViewsAgree, oneRefreshBringsACheckoutAndATagMadeInATerminalToEveryView)
{
    addOrigin();
    repositoryView().showWorkingCopy();
    settle();
    ASSERT_EQ(text(headerBranch()), "main");
    git({"switch", "-q", "feature"});
    git({"tag", "v9"});
    git({"tag", "-a", "-m", "Nine and a half", "v9.5", "other"});
    comeBackToTheWindow();
    settleRepositoryQueue();
    EXPECT_EQ(text(headerBranch()), "feature");
    EXPECT_EQ(text(sidebarRows(QStringLiteral("branches")).filter(QStringLiteral("HEAD"))), "feature [HEAD]");
    const QStringList tags = sidebarRows(QStringLiteral("tags"));
    EXPECT_TRUE(tags.contains(QStringLiteral("v9")) && tags.contains(QStringLiteral("v9.5"))) << text(tags);
    VLTransferRepositoryCommands::forController(controller()).publishTag(nullptr, nullptr);
    QStringList offered;
    answer(QStringLiteral("Cancel"), [&](QDialog* sheet) {
        auto* popUp = sheet->findChild<QComboBox*>(QStringLiteral("tagPopUp"));
        ASSERT_TRUE(popUp);
        for (int index = 0; index < popUp->count(); ++index)
            offered.append(popUp->itemText(index));
    });
    EXPECT_EQ(text(offered), "v9 | v9.5");
}

// A branch (in a folder new to git's refs), a tag and a stash made in a terminal while the window
// stays active reach the header and the sidebar's groups without a refresh, as they reach History.
TEST_F(ViewsAgree, aBranchATagAndAStashMadeInATerminalShowWithoutARefresh)
{
    // Each view once, as the user looks around first; the Stashes list reads git's on its first showing.
    showHistory();
    repositoryView().showStashes();
    settle();
    ASSERT_EQ(text(stashRows()), "No Stashes");
    repositoryView().showWorkingCopy();
    settle();
    ASSERT_EQ(text(headerBranch()), "main");
    git({"switch", "-q", "-c", "work/login"});
    git({"tag", "v9"});
    git({"stash", "push", "-q", "-m", "outside"});
    const auto shown = [&] {
        const auto stash = record->lastStash();
        return headerBranch() == QLatin1String("work/login") &&
               sidebarRows(QStringLiteral("branches")).contains(QStringLiteral("work/login [HEAD]")) &&
               sidebarRows(QStringLiteral("tags")).contains(QStringLiteral("v9")) && stash &&
               stash->message().endsWith(QLatin1String(": outside"));
    };
    EXPECT_TRUE(pumpMainQueueUntil(shown, 10000))
        << "header " << text(headerBranch()) << "; branches " << text(sidebarRows(QStringLiteral("branches")))
        << "; tags " << text(sidebarRows(QStringLiteral("tags"))) << "; stash "
        << (record->lastStash() ? text(record->lastStash()->message()) : "none");
    repositoryView().showStashes();
    EXPECT_EQ(text(stashRows()), "outside");
    showHistory();
}

// A shallow fetch in a terminal moves no ref whose tip stays, yet cuts the history git walks:
// History lists what is left without a refresh.
TEST_F(ViewsAgree, aShallowFetchInATerminalCutsHistoryWithoutARefresh)
{
    addOrigin();
    showHistory();
    const int before = commitCount();
    git({"fetch", "-q", "--depth=1", "origin"});
    const int after = commitCount();
    ASSERT_LT(after, before);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return historySubjects().size() == after; }, 10000))
        << historySubjects().size() << " rows; git has " << after;
}

// A replacement made in a terminal moves no ref, yet changes the commits git lists: Refresh shows
// what git lists now.
TEST_F(ViewsAgree, aReplacementMadeInATerminalShowsInHistoryOnRefresh)
{
    showHistory();
    const int before = commitCount();
    // The checked-out commit grafted onto no parent: its ancestors are listed no more.
    git({"replace", "--graft", "HEAD"});
    const int after = commitCount();
    ASSERT_LT(after, before);
    refresh();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return historySubjects().size() == after; }, 10000))
        << historySubjects().size() << " rows; git has " << after;

    git({"replace", "-d", "HEAD"});
    refresh();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return historySubjects().size() == before; }, 10000))
        << historySubjects().size() << " rows; git has " << before;
}

// The committer identity set in a terminal is the one the next commit takes: the commit view names
// it without a refresh.
TEST_F(ViewsAgree, anIdentitySetInATerminalShowsInTheCommitViewWithoutARefresh)
{
    repositoryView().showWorkingCopy();
    settle();
    const auto identity = [&] {
        auto* label = window->window()->findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
        return label && label->isVisible() ? label->text() : QString();
    };
    ASSERT_EQ(text(identity()), "Worker <worker@example.com>");
    git({"config", "user.name", "Terminal User"});
    git({"config", "user.email", "terminal@example.com"});
    EXPECT_TRUE(pumpMainQueueUntil([&] { return identity() == QLatin1String("Terminal User <terminal@example.com>"); },
                                   10000))
        << text(identity());
}

TEST_F(ViewsAgree, aSubmoduleCheckedOutInATerminalReachesTheSidebarWithoutARefresh)
{
    // A branch that records a submodule, made without touching the Git directory's configuration.
    folders.makeRepository(QStringLiteral("library"));
    const QString library =
        QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, QStringLiteral("library")).trimmed());
    git({"switch", "-q", "-c", "with-library"});
    write(".gitmodules", "[submodule \"vendor/library\"]\n\tpath = vendor/library\n\turl = ../library\n");
    git({"add", ".gitmodules"});
    git({"update-index", "--add", "--cacheinfo", "160000," + library + ",vendor/library"});
    git({"commit", "-q", "-m", "Record the library"});
    git({"switch", "-q", "main"});
    refresh();
    ASSERT_EQ(text(sidebarRows(QStringLiteral("submodules"))), "");

    git({"switch", "-q", "with-library"});
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return sidebarRows(QStringLiteral("submodules")) == QStringList{"vendor/library"}; }, 10000))
        << text(sidebarRows(QStringLiteral("submodules")));
}

// Work in a terminal that moves no ref writes only the reflogs: a reset to the same commit (HEAD's
// log and the branch's), a deleted entry (HEAD's log alone). The Reflog view shows each without a
// refresh.
TEST_F(ViewsAgree, reflogChangesMadeInATerminalShowInTheReflogWithoutARefresh)
{
    QListWidget* list = showReflog();
    ASSERT_TRUE(list);
    const auto commands = [&] { return reflogCommands(*list); };
    const QStringList before = commands();
    ASSERT_FALSE(before.contains("reset")) << text(before);
    const struct {
        const char* title;
        QStringList command;
        QStringList shown;
    } cases[] = {
        {"a reset to the same commit", {"reset", "-q", "--hard", "HEAD"}, QStringList{"reset"} + before},
        {"a deleted entry", {"reflog", "delete", "HEAD@{0}"}, before},
    };
    for (const auto& c : cases) {
        git(c.command);
        // A page of the newest: the first rows tell.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return commands().mid(0, 3) == c.shown.mid(0, 3); }, 10000))
            << c.title << ": " << text(commands());
    }
}

// Where the folder watch cannot tell (its watches used up, a file system that sends no events), the
// user's return to the window brings the reflog up to date, as it does every other view:
// a commit, a checkout and a reset to the same commit made in a terminal meanwhile.
TEST_F(ViewsAgree, theReflogIsReadAgainWhenTheUserComesBackFromWorkInATerminal)
{
    QListWidget* list = showReflog();
    ASSERT_TRUE(list);
    const auto commands = [&] { return reflogCommands(*list).mid(0, 3); };
    const struct {
        const char* title;
        QStringList command;
        const char* shown;
    } cases[] = {
        {"a commit", {"commit", "-q", "-m", "Staged a"}, "commit"},
        {"a checkout", {"switch", "-q", "feature"}, "checkout"},
        {"a reset to the same commit", {"reset", "-q", "--hard", "HEAD"}, "reset"},
    };
    for (const auto& c : cases) {
        const QStringList before = commands();
        VLGitWorkingTreeWatcher::sharedWatcher().stopWatchingRepository(record->objectID());
        git(c.command);
        comeBackToTheWindow();
        settleRepositoryQueue();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return commands().value(0) == QLatin1String(c.shown); }))
            << c.title << ": " << text(commands()) << " after " << text(before);
    }
}

// A branch made and committed to in a terminal while a merge stops reaches the sidebar with the
// refresh, and the merge header still names the branches merged, not their commits.
TEST_F(ViewsAgree, aBranchMadeInATerminalDuringAMergeReachesTheSidebarAndTheHeaderKeepsTheNames)
{
    repositoryView().showWorkingCopy();
    settle();
    stopMerging(QStringLiteral("clash"));
    ASSERT_EQ(text(headerTitle()), "Merging clash into main");
    git({"worktree", "add", "-q", "-b", "topic", folders.path(QStringLiteral("topic")), "feature"});
    folders.writeFile(QStringLiteral("topic/t.txt"), "t\n");
    folders.git({"add", "t.txt"}, QStringLiteral("topic"));
    folders.git({"commit", "-q", "-m", "Topic t"}, QStringLiteral("topic"));
    comeBackToTheWindow();
    settleRepositoryQueue();
    EXPECT_TRUE(sidebarRows(QStringLiteral("branches")).contains(QStringLiteral("topic")))
        << text(sidebarRows(QStringLiteral("branches")));
    EXPECT_EQ(text(headerTitle()), "Merging clash into main");
}

// A stash pushed in a terminal, then another deleted in the window before any refresh: the
// Stashes list shows git's one stash, once, without a click; the refresh after changes nothing.
TEST_F(ViewsAgree, theStashesListShowsAStashPushedInATerminalOnceAfterAnotherIsDeleted)
{
    refs().saveStash();
    answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("messageField")),
                         QStringLiteral("first"));
    });
    settle();
    repositoryView().showStashes();
    settle();
    ASSERT_EQ(text(stashRows()), "first");
    write("c.txt", "c changed outside\n");
    git({"stash", "push", "-q", "-m", "outside"});
    const auto first = record->lastStash();
    ASSERT_TRUE(first);
    refs().deleteStashes({first});
    answer(QStringLiteral("Delete Stash"));
    settleRepositoryQueue();
    EXPECT_EQ(text(gitStashes()), "On main: outside");
    EXPECT_EQ(text(stashRows()), "outside");
    comeBackToTheWindow();
    settleRepositoryQueue();
    EXPECT_EQ(text(stashRows()), "outside");
}

// Save Stash from the Stashes view, then Edit ▸ Undo: the changes are back and the list is empty,
// as git's; the refresh after keeps it so, and Redo lists the stash again.
TEST_F(ViewsAgree, undoingASaveStashTakesItOutOfTheStashesList)
{
    repositoryView().showStashes();
    settle();
    auto* save = window->window()->findChild<QPushButton*>(QStringLiteral("saveStashButton"));
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("messageField")),
                         QStringLiteral("work in progress"));
    });
    settleRepositoryQueue();
    ASSERT_EQ(text(stashRows()), "work in progress");
    ASSERT_EQ(text(undoTitle()), "Undo Save Stash");
    ASSERT_TRUE(edit("undo:"));
    settleRepositoryQueue();
    EXPECT_EQ(text(gitStashes()), "");
    EXPECT_EQ(text(stashRows()), "No Stashes");
    comeBackToTheWindow();
    settleRepositoryQueue();
    EXPECT_EQ(text(stashRows()), "No Stashes");
    ASSERT_TRUE(edit("redo:"));
    settleRepositoryQueue();
    EXPECT_EQ(text(stashRows()), "work in progress");

    // Undone as soon as Edit ▸ Undo is on again, while the save's reloads may still run.
    ASSERT_TRUE(edit("undo:"));
    settleRepositoryQueue();
    write("c.txt", "c of another save\n");
    settleRepositoryQueue();
    QTest::mouseClick(save, Qt::LeftButton);
    answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
        QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("messageField")),
                         QStringLiteral("quick"));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return edit("undo:"); }));
    settleRepositoryQueue();
    EXPECT_EQ(text(gitStashes()), "");
    EXPECT_EQ(text(stashRows()), "No Stashes");
}

// After Undo Commit the sidebar shows HEAD on the one branch git has it on, also when HEAD was on
// a branch in a folder before.
TEST_F(ViewsAgree, afterUndoCommitTheSidebarShowsHEADOnTheOneBranchGitHasItOn)
{
    // Grouped in folders, as the application's defaults have it.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsGroupsRefsInSidebar),
                                                  true);
    git({"branch", "work/login", "feature"});
    repositoryView().showWorkingCopy();
    settle();
    const auto headRows = [&] {
        return text(sidebarRows(QStringLiteral("branches")).filter(QStringLiteral("HEAD")));
    };
    // The local changes go to the stash and come back after each checkout.
    refs().checkoutRevision(QStringLiteral("work/login"));
    answer(QStringLiteral("Stash Changes"));
    settle();
    ASSERT_EQ(QString::fromUtf8(git({"symbolic-ref", "--short", "HEAD"}).trimmed()), "work/login");
    EXPECT_EQ(headRows(), "  login [HEAD]");
    refs().checkoutRevision(QStringLiteral("main"));
    answer(QStringLiteral("Stash Changes"));
    settle();
    EXPECT_EQ(headRows(), "main [HEAD]");
    workingCopy().stageEntries({entry("a.txt")});
    settleRepositoryQueue();
    workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0);
    settleRepositoryQueue();
    EXPECT_EQ(headRows(), "main [HEAD]");
    ASSERT_TRUE(edit("undo:"));
    settleRepositoryQueue();
    EXPECT_EQ(QString::fromUtf8(git({"log", "-1", "--format=%s"}).trimmed()), "Third");
    EXPECT_EQ(headRows(), "main [HEAD]");
    comeBackToTheWindow();
    settleRepositoryQueue();
    EXPECT_EQ(headRows(), "main [HEAD]");
}

// Ctrl+F in History goes to the toolbar's search field, as in the other views: from the sidebar
// whose History row was just clicked, and from the list.
TEST_F(ViewsAgree, ctrlFInHistoryGoesToTheToolbarsSearchField)
{
    repositoryView().showWorkingCopy();
    settle();
    auto& outline = static_cast<QTreeView&>(*sidebar().outlineView());
    const QModelIndex historyRow = sidebar().indexForIdentifier(QStringLiteral("history"));
    ASSERT_TRUE(historyRow.isValid());
    outline.setFocus();
    QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualRect(historyRow).center());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return historyList() != nullptr; }));
    QTableView* list = historyList();
    const QModelIndex commitRow = list->model()->index(1, 0);
    for (QWidget* focus : {static_cast<QWidget*>(&outline), static_cast<QWidget*>(list)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        if (focus == list)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(commitRow).center());
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, window->searchField())
            << (focused ? focused->metaObject()->className() : "no focus");
    }
}

// Shift+F10 opens the focused list's context menu at its current row, as the Menu key does.
TEST_F(ViewsAgree, shiftF10OpensTheFocusedListsContextMenuAtItsCurrentRow)
{
    VLContextMenuKeyFilter contextMenuKey;
    qApp->installEventFilter(&contextMenuKey);
    showHistory();
    QTableView* list = historyList();
    ASSERT_TRUE(list);
    window->window()->activateWindow();
    QApplication::setActiveWindow(window->window());
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(window->window()->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    qApp->removeEventFilter(&contextMenuKey);
    ASSERT_TRUE(menu) << "no menu opened";
    QStringList titles;
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->isVisible())
            titles.append(item->text());
    menu->hide();
    // The commit row's own menu, not the list's empty-area one.
    EXPECT_TRUE(titles.contains("Copy Commit Hash to Clipboard")) << text(titles);
    EXPECT_TRUE(titles.filter(QRegularExpression("^Cherry-Pick “[0-9a-f]{7}”…$")).size() == 1)
        << text(titles);
}

// However the search field is left or emptied, the working copy lists what the field says.
TEST_F(ViewsAgree, theWorkingCopyListsWhatTheSearchFieldSaysHoweverTheFieldIsLeft)
{
    repositoryView().showWorkingCopy();
    settle();
    QLineEdit* field = window->searchField();
    ASSERT_NE(field, nullptr);
    const auto listed = [&] {
        QStringList files;
        for (auto* list : window->window()->findChildren<QTreeView*>(QStringLiteral("workingCopyOutlineView")))
            if (list->isVisible())
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    files.append(list->model()->index(row, 1).data().toString());
        files.sort();
        return files;
    };
    const QStringList everything = listed();
    ASSERT_TRUE(everything.contains("notes.txt")) << text(everything);
    folders.makeRepository(QStringLiteral("other"));
    const auto other = makeRecord(QStringLiteral("other"));
    const auto agrees = [&] {
        return listed() == (field->text().isEmpty() ? everything : QStringList{"notes.txt"});
    };
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Escape", [&] { QTest::keyClick(field, Qt::Key_Escape); QTest::keyClick(field, Qt::Key_Escape); }},
        {"select all and delete", [&] { field->selectAll(); QTest::keyClick(field, Qt::Key_Delete); }},
        {"History and back", [&] { showHistory(); repositoryView().showWorkingCopy(); }},
        {"History, Escape there and back", [&] {
            showHistory();
            QTest::keyClick(field, Qt::Key_Escape);
            repositoryView().showWorkingCopy();
        }},
        {"History from the sidebar and back", [&] {
            auto& outline = static_cast<QTreeView&>(*sidebar().outlineView());
            const auto click = [&](const char* identifier) {
                const QModelIndex row = sidebar().indexForIdentifier(QString::fromLatin1(identifier));
                outline.setFocus();
                QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualRect(row).center());
                settle();
            };
            click("history");
            click("workingCopy");
        }},
        {"another repository and back", [&] {
            window->showRepository(other);
            settle();
            window->showRepository(record);
            settle();
            repositoryView().showWorkingCopy();
        }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        field->setFocus();
        QTest::keyClicks(field, "notes");
        settle();
        ASSERT_EQ(listed(), QStringList{"notes.txt"}) << text(listed());
        way.leave();
        settle();
        EXPECT_TRUE(pumpMainQueueUntil(agrees)) << "the field reads “" << field->text().toStdString() << "”, the list "
                                                << text(listed());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        settle();
    }
}

// The rows of the suggestions on screen, and the list that shows them.
QListWidget* shownSuggestions()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("VLAutocompleteWindow") && top->isVisible())
            return top->findChild<QListWidget*>(QStringLiteral("autocompleteTableView"));
    return nullptr;
}
QStringList shownSuggestionRows()
{
    QStringList rows;
    if (QListWidget* list = shownSuggestions())
        for (int row = 0; row < list->count(); ++row)
            rows.append(list->item(row)->text());
    return rows;
}

// Return in a field with suggestions searches what the user typed, even where a suggestion
// begins with it; a suggestion is taken once the user moved to it with the keys or the mouse.
TEST_F(ViewsAgree, returnInASearchFieldSearchesTheTypedTextUnlessTheUserMovedToASuggestion)
{
    // Committed alone: the user's work stays as it is.
    for (const char* subject : {"Change 7999", "Change 79999"}) {
        write("c.txt", QByteArray(subject) + '\n');
        git({"commit", "-q", "-m", subject, "--", "c.txt"});
    }
    refresh();
    QLineEdit* toolbar = window->searchField();
    const auto clickRow = [](const QString& title) {
        QListWidget* list = shownSuggestions();
        ASSERT_TRUE(list);
        const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text(shownSuggestionRows());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    };
    const auto workingCopyRows = [&](bool selectedOnly) {
        QStringList files;
        for (auto* list :
             window->window()->findChildren<QTreeView*>(QStringLiteral("workingCopyOutlineView")))
            if (list->isVisible())
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    const QModelIndex index = list->model()->index(row, 1);
                    if (!selectedOnly || list->selectionModel()->isRowSelected(row, QModelIndex()))
                        files.append(index.data().toString());
                }
        return files;
    };
    // The History's second bar, under the toolbar's search: + on its line.
    const auto secondBar = [&]() -> QLineEdit* {
        auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
        if (!history)
            return nullptr;
        VLHistorySearchFilterContainerViewController& bars =
            *history->commitListViewController().filterContainerViewController();
        if (!pumpMainQueueUntil([&] { return bars.infoContainerView()->isVisible(); }))
            return nullptr;
        QTest::mouseClick(bars.infoAddButton(), Qt::LeftButton);
        if (!pumpMainQueueUntil([&] { return bars.filterViewControllers().size() == 2; }))
            return nullptr;
        return bars.filterViewControllers().at(1)->textField();
    };
    const QStringList both{"Change 79999", "Change 7999"};
    const auto inHistory = [&] {
        showHistory();
        return toolbar;
    };
    const auto inWorkingCopy = [&] {
        repositoryView().showWorkingCopy();
        return toolbar;
    };
    const auto pressReturn = [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); };
    const auto downAndReturn = [](QLineEdit* field) {
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Return);
    };
    const struct {
        const char* way;
        std::function<QLineEdit*()> field;
        const char* typed;
        const char* firstSuggested;
        std::function<void(QLineEdit*)> keys;
        QString fieldReads;
        std::function<bool()> listed;
    } cases[] = {
        {"History, Return", inHistory, "Change 7999", "Change 79999", pressReturn, "Change 7999",
         [&] { return historySubjects() == both; }},
        {"History, Down and Return", inHistory, "Change 7999", "Change 79999", downAndReturn, "Change 79999",
         [&] { return historySubjects() == QStringList{"Change 79999"}; }},
        {"History, a click and Return", inHistory, "Change 7999", "Change 79999",
         [&](QLineEdit* field) {
             clickRow("Change 79999");
             pressReturn(field);
         },
         "Change 79999", [&] { return historySubjects() == QStringList{"Change 79999"}; }},
        {"History's second bar, Return",
         [&] {
             inHistory();
             toolbar->setFocus();
             QTest::keyClicks(toolbar, "Change");
             QTest::keyClick(toolbar, Qt::Key_Escape);
             return secondBar();
         },
         "Change 7999", "Change 79999", pressReturn, "Change 7999",
         [&] { return historySubjects() == both; }},
        {"Working Copy, Return", inWorkingCopy, "note", "notes.txt", pressReturn, "note",
         [&] { return workingCopyRows(false) == QStringList{"notes.txt"}; }},
        {"Working Copy, Down and Return", inWorkingCopy, "note", "notes.txt", downAndReturn, "notes.txt",
         [&] { return workingCopyRows(true) == QStringList{"notes.txt"}; }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.way);
        QLineEdit* field = row.field();
        ASSERT_TRUE(field);
        settle();
        field->setFocus();
        QTest::keyClicks(field, row.typed);
        // Once the provider of the suggestion the user would move to answered.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownSuggestionRows().contains(row.firstSuggested); }))
            << text(shownSuggestionRows());
        row.keys(field);
        settle();
        EXPECT_FALSE(shownSuggestions()) << "the suggestions close";
        EXPECT_EQ(field->text(), row.fieldReads);
        EXPECT_TRUE(pumpMainQueueUntil(row.listed)) << "History lists " << text(historySubjects())
                                                    << ", the working copy " << text(workingCopyRows(false));
        // Empty again, every bar with it.
        toolbar->setFocus();
        QTest::keyClick(toolbar, Qt::Key_Escape);
        toolbar->selectAll();
        QTest::keyClick(toolbar, Qt::Key_Backspace);
        settle();
    }
}

// Amend puts the last commit's subject in the field: a long one reads from its first word, as
// the commit's own row does, not from the end the field's cursor would scroll to.
TEST_F(ViewsAgree, amendingShowsTheStartOfALongSubject)
{
    const QString message = QStringLiteral(
        "Fix the crash handler when the configuration file is missing and the user has an accented name");
    repositoryView().showWorkingCopy();
    settle();
    workingCopy().commitWithMessage(message, 0);
    settleRepositoryQueue();
    ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), message.toUtf8());
    settle();
    auto* amend = window->window()->findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(amend && subject && amend->isVisible() && amend->isEnabled());
    QTest::mouseClick(amend, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == message; })) << subject->text().toStdString();
    ASSERT_GT(subject->fontMetrics().horizontalAdvance(message), subject->width()) << "the subject overflows";

    PaintedTextRecorder painted(subject->size());
    subject->render(&painted);
    const qsizetype shown = painted.texts().indexOf(message);
    ASSERT_GE(shown, 0) << text(painted.texts());
    EXPECT_GE(painted.textSpans().at(shown).first, 0.0) << "the subject starts inside the field";
}
