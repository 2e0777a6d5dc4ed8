#include "UserWorkWindowFixture.h"
#include "VLHistoryCommitListModel.h"
#include "VLMainContentViewController.h"
#include "VLRefControl.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryViewController.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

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

    VLRepositoryViewController& repositoryView() const
    {
        return *window->mainContentViewController().repositoryViewController();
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
    merging().mergeWithRevision(QStringLiteral("origin/clash"), 0);
    answer(QStringLiteral("Stash Changes"));
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
    settle();
    auto* title = window->window()->findChild<QLabel*>(QStringLiteral("headerTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(text(title->text()), "Merging origin/clash into main");
}
