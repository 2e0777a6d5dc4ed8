#include "PaintedTextRecorder.h"
#include "Screenshots.h"
#include "SidebarWindowFixture.h"
#include "UserDefaults.h"
#include "VLActivityWindowController.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivityInfo.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRepositoryController.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryInitializer.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLNavigationController.h"
#include "VLPathControl.h"
#include "VLProgress.h"
#include "VLRefControl.h"
#include "VLRemotesInitializer.h"
#include "VLRepositorySidebarExpansionController.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSidebarActivityViewController.h"
#include "VLSidebarDefaults.h"
#include "VLSidebarInitializer.h"
#include "VLSingleLineText.h"
#include "VLUndoController.h"
#include "VLWindowRestorationController.h"
#include "VLWorkingCopyFileListModel.h"
#include "WorkingCopyWindowFixture.h"
#include "XvfbSession.h"

#include <QDir>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLineEdit>
#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QTreeView>
#include <algorithm>

namespace {

using SelectionType = VLRepositorySidebarSelectionType;

using SidebarView = SidebarWindowFixture;
using SidebarViewOnScreen = SidebarWindowFixture;

constexpr int ManyBranches = 3000;
constexpr int ManyTags = 2000;

// Thousands of branches and tags in folders, made in one transaction before the window opens.
class SidebarViewWithManyRefs : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        QByteArray input;
        for (int i = 0; i < ManyBranches; ++i)
            input += QStringLiteral("create refs/heads/bulk/b%1 HEAD\n").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        for (int i = 0; i < ManyTags; ++i)
            input += QStringLiteral("create refs/tags/bulk/t%1 HEAD\n").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        folders.writeFile(QStringLiteral("refs.txt"), input);
        QProcess git;
        git.setWorkingDirectory(folders.path(QStringLiteral("repo")));
        git.setStandardInputFile(folders.path(QStringLiteral("refs.txt")));
        git.start(QStringLiteral("git"), {QStringLiteral("update-ref"), QStringLiteral("--stdin")});
        ASSERT_TRUE(git.waitForFinished(60000));
        ASSERT_EQ(git.exitCode(), 0) << git.readAllStandardError().toStdString();
    }

    // The titles of a folder's rows, in the order shown.
    QStringList rowTitles(const QString& folder) const
    {
        const QModelIndex parent = indexOf(folder);
        QStringList titles;
        for (int row = 0; row < outline().model()->rowCount(parent); ++row)
            titles.append(outline().model()->index(row, 0, parent).data().toString());
        return titles;
    }
};

// The sidebar's repository with the submodule "lib", which has the submodule "nested" of its own;
// the submodules' records are loaded as the submodules area loads them.
class SidebarViewWithSubmodules : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        VLGitSubmoduleManager::install();
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        folders.makeRepository("nested");
        folders.makeRepository("library");
        folders.git({"submodule", "add", "-q", folders.path("nested"), "nested"}, "library");
        folders.git({"commit", "-q", "-m", "Add nested"}, "library");
        folders.git({"submodule", "add", "-q", folders.path("library"), "lib"}, "repo");
        folders.git({"submodule", "update", "-q", "--init", "--recursive"}, "repo");
        folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    }
};

// A submodule whose name holds a tab, as git allows.
class SidebarViewWithATabInASubmodulesName : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        VLGitSubmoduleManager::install();
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        folders.makeRepository("library");
        folders.git({"submodule", "add", "-q", folders.path("library"), "tab\tlib"}, "repo");
        folders.git({"commit", "-q", "-m", "Add the library"}, "repo");
    }
};

// A branch and a tag whose names are longer than a screen is wide, as git allows.
class SidebarViewWithLongRefNames : public SidebarWindowFixture {
protected:
    static QString longName(const char* start)
    {
        return QString::fromLatin1(start) + QString(QStringLiteral("long-")).repeated(40) + "end";
    }
    void addRefs() override
    {
        folders.git({"branch", longName("branch-")}, "repo");
        folders.git({"tag", longName("tag-")}, "repo");
    }
};

// The tag "notes" holds release notes of 200 lines, one of them 300 characters long.
class SidebarViewWithLongReleaseNotes : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        QString notes =
            QStringLiteral("Release notes\n\n") + QString(300, QLatin1Char('x')) + QLatin1Char('\n');
        for (int line = 4; line <= 200; ++line)
            notes += QStringLiteral("Line %1\n").arg(line);
        folders.writeFile(QStringLiteral("notes.txt"), notes.toUtf8());
        folders.git({"tag", "-a", "notes", "-F", folders.path(QStringLiteral("notes.txt"))}, "repo");
    }
};

// "topic" tracks a branch of origin that was deleted there and pruned: git lists it as gone.
class SidebarViewWithAGoneUpstream : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        folders.git({"push", "-q", "origin", "main:refs/heads/topic"}, "repo");
        folders.git({"branch", "-q", "--track", "topic", "origin/topic"}, "repo");
        folders.git({"push", "-q", "origin", "--delete", "topic"}, "repo");
    }
};

// "topic" tracks a branch of a remote deleted since: git lists no upstream, yet pull goes by it.
class SidebarViewWithAnUpstreamOnADeletedRemote : public SidebarWindowFixture {
protected:
    void addRefs() override
    {
        folders.git({"branch", "-q", "topic", "main"}, "repo");
        folders.git({"config", "branch.topic.remote", "deleted"}, "repo");
        folders.git({"config", "branch.topic.merge", "refs/heads/topic"}, "repo");
    }
};

} // namespace

TEST_F(SidebarView, listsTheRepositorysRefsWithBadgesUnderTheDefaultOpenGroups)
{
    EXPECT_EQ(shownRows(), (QStringList{
                               "Workspace",
                               "  Working Copy",
                               "  History",
                               "  Stashes",
                               "  Pull Requests",
                               "  Settings",
                               "Branches",
                               "  main [HEAD, 2]",
                               "  feature",
                               "Tags",
                               "Remotes",
                               "  origin",
                               "    main",
                               "Submodules",
                           }));
    EXPECT_EQ(selectedTitles(), QStringList{"Working Copy"});
    EXPECT_EQ(indexOf("Grouped/Branch/main").data(Qt::ToolTipRole).toString(),
              "Local branch “main”\n- tracks remote branch “origin/main”\n"
              "- is 2 commits ahead and 0 commits behind branch “origin/main”");
    outline().expand(indexOf("tags"));
    outline().expand(indexOf("Grouped/Tag/RefGroup/release"));
    EXPECT_EQ(shownRows().mid(9, 5), (QStringList{"Tags", "  2.0", "  10.0", "  release", "    1.0"}));
    // Rows without a tool tip of their own, a group and a folder, read whole there once cut.
    EXPECT_EQ(indexOf("tags").data(Qt::ToolTipRole).toString(), "Tags");
    EXPECT_EQ(indexOf("Grouped/Tag/RefGroup/release").data(Qt::ToolTipRole).toString(), "release");
}

TEST_F(SidebarViewWithAGoneUpstream, aBranchWhoseUpstreamIsGoneSaysSoInItsRowAndToolTip)
{
    EXPECT_EQ(shownRows().mid(7, 3), (QStringList{"  main [HEAD, 2]", "  feature", "  topic [gone]"}));
    EXPECT_EQ(indexOf("Grouped/Branch/topic").data(Qt::ToolTipRole).toString(),
              "Local branch “topic”\n- tracked a branch of “origin” that is gone");
}

TEST_F(SidebarViewWithAnUpstreamOnADeletedRemote, aBranchTrackingADeletedRemoteSaysSo)
{
    EXPECT_EQ(shownRows().mid(7, 3), (QStringList{"  main [HEAD, 2]", "  feature", "  topic [gone]"}));
    EXPECT_EQ(indexOf("Grouped/Branch/topic").data(Qt::ToolTipRole).toString(),
              "Local branch “topic”\n- tracks a branch of “deleted”, a remote that no longer exists");
}

// A tool tip taller than the screen showed the notes' end, cut, and not the revision above them.
TEST_F(SidebarViewWithLongReleaseNotes, aTagsToolTipShowsTheStartOfALongMessageAndHowMuchIsLeft)
{
    outline().expand(indexOf("tags"));
    const QStringList lines = indexOf("Grouped/Tag/notes").data(Qt::ToolTipRole).toString().split('\n');
    ASSERT_EQ(lines.size(), 22) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.first().startsWith("Points at revision")) << lines.first().toStdString();
    EXPECT_EQ(lines.at(1), "Tag Message: “Release notes");
    EXPECT_EQ(lines.at(3), QString(119, QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(lines.at(20), "Line 20”");
    EXPECT_EQ(lines.last(), "(180 more lines)");
}

TEST_F(SidebarViewWithManyRefs, listsEveryStoredBranchAndTagInTheirFolders)
{
    EXPECT_EQ(shownRows().mid(0, 10), (QStringList{"Workspace", "  Working Copy", "  History", "  Stashes",
                                                   "  Pull Requests", "  Settings", "Branches",
                                                   "  main [HEAD, 2]", "  bulk", "  feature"}));
    EXPECT_EQ(selectedTitles(), QStringList{"Working Copy"});
    const QStringList branches = rowTitles(QStringLiteral("Grouped/Branch/RefGroup/bulk"));
    ASSERT_EQ(branches.size(), ManyBranches);
    EXPECT_EQ(branches.first(), "b0000");
    EXPECT_EQ(branches.last(), "b2999");
    EXPECT_TRUE(std::is_sorted(branches.begin(), branches.end()));
    const QStringList tags = rowTitles(QStringLiteral("Grouped/Tag/RefGroup/bulk"));
    ASSERT_EQ(tags.size(), ManyTags);
    EXPECT_EQ(tags.first(), "t0000");
    EXPECT_EQ(tags.last(), "t1999");
    // Names, not only counts: a branch row found by its name holds that branch.
    const QModelIndex row = indexOf(QStringLiteral("Grouped/Branch/bulk/b1234"));
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.data().toString(), "b1234");
}

// The rows hold no records: one acted on reads its ref, and rows follow refs checked out, renamed
// and deleted outside.
TEST_F(SidebarViewWithManyRefs, aRowAmongThousandsActsOnItsRefAndFollowsChangesOutside)
{
    const auto badges = [&](const QString& identifier) {
        return indexOf(identifier).data(VLRepositorySidebarOutlineModel::BadgeTextsRole).toStringList();
    };
    const auto head = [&] {
        return QString::fromLatin1(folders.git({"symbolic-ref", "--short", "HEAD"}, "repo").trimmed());
    };
    outline().expand(indexOf(QStringLiteral("Grouped/Branch/RefGroup/bulk")));
    const QString row = QStringLiteral("Grouped/Branch/bulk/b1234");
    outline().scrollTo(indexOf(row));
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, outline().visualRect(indexOf(row)).center());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "bulk/b1234"; }, 20000));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return badges(row) == QStringList{"HEAD"}; }, 20000))
        << badges(row).join(", ").toStdString();
    EXPECT_EQ(badges(QStringLiteral("Grouped/Branch/main")), QStringList{"2"});

    folders.git({"branch", "-m", "bulk/b0007", "bulk/renamed"}, "repo");
    folders.git({"branch", "-D", "bulk/b0008"}, "repo");
    folders.git({"tag", "-d", "bulk/t0009"}, "repo");
    reload();
    const QStringList branches = rowTitles(QStringLiteral("Grouped/Branch/RefGroup/bulk"));
    EXPECT_EQ(branches.size(), ManyBranches - 1);
    EXPECT_EQ(branches.mid(6, 3), (QStringList{"b0006", "b0009", "b0010"}));
    EXPECT_EQ(branches.last(), "renamed");
    const QStringList tags = rowTitles(QStringLiteral("Grouped/Tag/RefGroup/bulk"));
    EXPECT_EQ(tags.size(), ManyTags - 1);
    EXPECT_EQ(tags.mid(8, 2), (QStringList{"t0008", "t0010"}));
    click(QStringLiteral("Grouped/Branch/bulk/renamed"));
    EXPECT_EQ(selectedTitles(), QStringList{"renamed"});
    EXPECT_EQ(sidebar().selectedRevision(), "bulk/renamed");
}

TEST_F(SidebarView, selectingRefsShowsTheirHistoryAndOnlyRefsJoinASelection)
{
    outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    click("Grouped/Branch/main");
    click("Grouped/Branch/feature/login", Qt::ControlModifier);
    EXPECT_EQ(sidebar().selectionType(), SelectionType::SeveralRefs);
    EXPECT_EQ(repositoryView().contentViewType(), VLRepositoryContentViewType::RefHistory);
    auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->commitListViewController().refControl()->refButton()->text(), "main, feature/login");

    const struct {
        const char* clicked;
        Qt::KeyboardModifiers modifiers;
        QStringList selected;
    } cases[] = {
        {"workingCopy", Qt::ControlModifier, {"main", "login"}},
        {"tags", {}, {"main", "login"}},
        {"Grouped/Branch/RefGroup/feature", {}, {"main", "login"}},
        {"Grouped/RemoteBranch/origin/main", Qt::ControlModifier, {"main", "login", "main"}},
        {"history", {}, {"History"}},
        {"Grouped/Branch/main", Qt::ControlModifier, {"History"}},
        {"Grouped/Branch/feature/search", {}, {"search"}},
    };
    for (const auto& test : cases) {
        click(test.clicked, test.modifiers);
        EXPECT_EQ(selectedTitles(), test.selected) << test.clicked;
    }
    EXPECT_EQ(history->commitListViewController().refControl()->refButton()->text(), "feature/search");
}

// The list's own ref menu may show other refs than the selected row; a click on that row, or on History,
// shows its own history again, as the highlighted row says.
TEST_F(SidebarView, aClickOnTheSelectedRowShowsItsHistoryAgainAfterTheListsMenuShowedOtherRefs)
{
    outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    const struct {
        const char* row;
        const char* shown;
    } cases[] = {
        {"Grouped/Branch/feature/login", "feature/login"},
        {"history", "All Branches, Remotes, Tags"},
    };
    for (const auto& test : cases) {
        click(test.row);
        auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
        ASSERT_NE(history, nullptr) << test.row;
        QToolButton* refButton = history->commitListViewController().refControl()->refButton();
        ASSERT_EQ(refButton->text(), test.shown);
        // As the list's "Choose Branch or Tag…" shows the branch it chose.
        history->commitListViewController().showRefs({"refs/heads/main"});
        ASSERT_EQ(refButton->text(), "main");

        click(test.row);
        EXPECT_EQ(refButton->text(), test.shown) << test.row;
    }
}

// A detached HEAD's row shows HEAD's history, as a branch's row shows the branch's, with HEAD's
// commit selected: not every ref's, where another branch's newer commit comes first.
TEST_F(SidebarView, theDetachedHEADsRowShowsTheHistoryOfHEADsCommit)
{
    folders.git({"checkout", "-q", "--detach", "feature/login"}, "repo");
    reload();
    const QString subject = QString::fromUtf8(folders.git({"log", "-1", "--format=%s"}, "repo").trimmed());
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return indexOf("Grouped/Branch/__DETACHED_HEAD__").isValid(); }));
    click("Grouped/Branch/__DETACHED_HEAD__");
    auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_NE(history, nullptr);
    auto* list = history->view()->findChild<QTableView*>("historyCommitList");
    ASSERT_NE(list, nullptr);
    const auto selectedSubjects = [&] {
        QStringList subjects;
        for (const QModelIndex& row : list->selectionModel()->selectedRows())
            subjects.append(row.data().toString());
        return subjects;
    };
    const auto shownSubjects = [&] {
        QStringList subjects;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data(VLHistoryCommitListModel::RowKindRole).toInt() ==
                int(VLHistoryCommitListModel::RowKind::Commit))
                subjects.append(list->model()->index(row, 0).data().toString());
        return subjects;
    };
    const auto headsHistory = [&] {
        return QString::fromUtf8(folders.git({"log", "--format=%s", "HEAD"}, "repo"))
            .split(u'\n', Qt::SkipEmptyParts);
    };
    const auto shortHash = [&] {
        return QString::fromLatin1(folders.git({"rev-parse", "--short", "HEAD"}, "repo").trimmed());
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownSubjects() == headsHistory(); }))
        << shownSubjects().join(", ").toStdString();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return selectedSubjects() == QStringList{subject}; }))
        << selectedSubjects().join(", ").toStdString();
    EXPECT_EQ(history->commitListViewController().refControl()->refButton()->text(),
              shortHash() + " (detached)");
    EXPECT_EQ(shownPlace(), "History > " + shortHash());

    // HEAD checked out elsewhere in a terminal: the row's history follows it.
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownSubjects() == headsHistory(); }))
        << shownSubjects().join(", ").toStdString();
    EXPECT_EQ(history->commitListViewController().refControl()->refButton()->text(),
              shortHash() + " (detached)");
    EXPECT_EQ(shownPlace(), "History > " + shortHash());
}

// Back and Forward walk the places shown, one step each: leaving a branch's history for the
// working copy leaves no all-refs history behind.
TEST_F(SidebarView, backAndForwardReturnToTheBranchWhoseHistoryWasShown)
{
    ASSERT_EQ(shownPlace(), "Working Copy");
    click("Grouped/Branch/main");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > main"; })) << shownPlace().toStdString();
    click("workingCopy");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "Working Copy"; })) << shownPlace().toStdString();

    VLNavigationController& navigation = *window->navigationController();
    EXPECT_EQ(navigation.navigationURLs().size(), 3);
    const struct {
        bool back;
        const char* place;
    } steps[] = {{true, "History > main"}, {true, "Working Copy"}, {false, "History > main"}};
    for (const auto& step : steps) {
        if (step.back)
            navigation.openPreviousNavigationURL();
        else
            navigation.openNextNavigationURL();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == step.place; })) << step.place << ": " << shownPlace().toStdString();
    }
    EXPECT_EQ(navigation.navigationURLs().size(), 3);
}

// A branch renamed while its history is shown stays shown under its new name, renamed in the window
// or in a terminal; a deleted one leaves the working copy in its place.
TEST_F(SidebarView, theHistoryOfARenamedBranchFollowsItsNewName)
{
    outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    click("Grouped/Branch/feature/search");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > feature/search"; }))
        << shownPlace().toStdString();

    const QModelIndex row = indexOf("Grouped/Branch/feature/search");
    const QPoint position = outline().visualRect(row).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* rename = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Rename “feature/search”…")
            rename = entry;
    ASSERT_TRUE(rename);
    menu->close();
    rename->trigger();
    QLineEdit* name = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowModality() == Qt::WindowModal)
                name = top->findChild<QLineEdit*>("newNameField");
        return name != nullptr;
    }));
    name->selectAll();
    QTest::keyClicks(name, "feature/find");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > feature/find"; }))
        << shownPlace().toStdString();
    EXPECT_EQ(selectedTitles(), QStringList{"find"});

    folders.git({"branch", "-m", "feature/find", "topic"}, "repo");
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > topic"; }))
        << shownPlace().toStdString();
    EXPECT_EQ(selectedTitles(), QStringList{"topic"});

    folders.git({"branch", "-D", "topic"}, "repo");
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "Working Copy"; })) << shownPlace().toStdString();
    EXPECT_EQ(selectedTitles(), QStringList{"Working Copy"});
}

// git renames a branch by deleting the old name before writing the new one: a reload that runs in
// between sees the branch gone, and the next one sees the new name come. History follows it still,
// as long as the user chose nothing else meanwhile.
TEST_F(SidebarView, theHistoryOfABranchRenamedAcrossTwoReloadsFollowsItsNewName)
{
    outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    click("Grouped/Branch/feature/search");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > feature/search"; }))
        << shownPlace().toStdString();
    const QString commit = QString::fromUtf8(folders.git({"rev-parse", "feature/search"}, "repo")).trimmed();

    folders.git({"update-ref", "-d", "refs/heads/feature/search"}, "repo");
    reload();
    ASSERT_NE(shownPlace(), "History > feature/search");
    folders.git({"update-ref", "refs/heads/topic", commit}, "repo");
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > topic"; }))
        << shownPlace().toStdString();
    EXPECT_EQ(selectedTitles(), QStringList{"topic"});
}

// A row chosen by the user after the branch went is kept when another branch comes.
TEST_F(SidebarView, aBranchMadeAfterTheUserChoseAnotherRowLeavesTheChoiceAlone)
{
    outline().expand(indexOf("Grouped/Branch/RefGroup/feature"));
    click("Grouped/Branch/feature/search");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "History > feature/search"; }));
    const QString commit = QString::fromUtf8(folders.git({"rev-parse", "feature/search"}, "repo")).trimmed();

    folders.git({"update-ref", "-d", "refs/heads/feature/search"}, "repo");
    reload();
    click("workingCopy");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPlace() == "Working Copy"; }));
    folders.git({"update-ref", "refs/heads/topic", commit}, "repo");
    reload();
    EXPECT_EQ(shownPlace(), "Working Copy");
    EXPECT_EQ(selectedTitles(), QStringList{"Working Copy"});
}

TEST_F(SidebarView, collapsedGroupsStayCollapsedWhenTheWindowOpensAgain)
{
    outline().collapse(indexOf("branches"));
    outline().expand(indexOf("tags"));
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    showWindow(QSize(1000, 700));
    waitForRows();
    drainMainQueue();
    ASSERT_TRUE(indexOf("branches").isValid());
    EXPECT_FALSE(outline().isExpanded(indexOf("branches")));
    EXPECT_TRUE(outline().isExpanded(indexOf("tags")));
    EXPECT_TRUE(outline().isExpanded(indexOf("remotes")));
}

// A window restored at a view asks for it before the sidebar has its rows.
TEST_F(SidebarView, aViewAskedForBeforeTheRowsArriveIsSelectedOnceTheyDo)
{
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
        record, nullptr);
    window->showRepository(record);
    repositoryView().showStashes();
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    // The groups' rows are there from the start; their contents come with the refs.
    waitForRows();
    drainMainQueue();
    EXPECT_EQ(selectedTitles(), QStringList{"Stashes"});
    EXPECT_EQ(sidebar().selectionType(), SelectionType::Stashes);
}

// A window restored at launch shows its History before its refs were read: its first show reads
// none of them on the main thread, and the groups fill once they arrive.
TEST_F(SidebarView, aWindowRestoredIntoHistoryShowsBeforeItsRefsAndFillsItsGroupsAfter)
{
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    QWidget* restored = nullptr;
    VLWindowRestorationController::restoreWindowWithIdentifier(
        QStringLiteral("VLMainWindowIdentifier"),
        {{QStringLiteral("viewReferenceURL"), QStringLiteral("/repository/%1/history").arg(record->uuid())}},
        [&](QWidget* shown) { restored = shown; });
    ASSERT_TRUE(restored);
    window = VLMainWindowControllerManager::sharedManager().windowControllerForWindow(restored);
    ASSERT_TRUE(window);
    restored->show();
    const VLRepositorySidebarItemsController* items = sidebar().sidebarItemsController();
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->branchesGroupItem()->hasChildNodes()) << "no ref read while the window showed";
    EXPECT_FALSE(items->tagsGroupItem()->hasChildNodes());

    ASSERT_TRUE(pumpMainQueueUntil([&] { return indexOf("Grouped/Branch/main").isValid(); }));
    drainMainQueue();
    EXPECT_EQ(selectedTitles(), QStringList{"History"});
    EXPECT_EQ(shownRows().mid(6, 2), (QStringList{"Branches", "  main [HEAD, 2]"}));
}

TEST_F(SidebarView, refsChangedOutsideArriveRowByRowKeepingTheSelection)
{
    click("Grouped/Branch/main");
    QSignalSpy resets(outline().model(), &QAbstractItemModel::modelAboutToBeReset);
    folders.git({"branch", "fix/crash"}, "repo");
    folders.writeFile("repo/fourth.txt", "fourth");
    folders.commitAll("repo", "fourth");
    reload();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(shownRows().mid(6, 5),
              (QStringList{"Branches", "  main [HEAD, 3]", "  feature", "  fix", "    crash"}));
    EXPECT_EQ(selectedTitles(), QStringList{"main"});
    const QStringList expanded =
        UserDefaults::standardUserDefaults()
            .value(VLRepositorySidebarExpansionController::expandedItemsKeyForRepositoryUUID(record->uuid()))
            .toStringList();
    EXPECT_TRUE(expanded.contains("Grouped/Branch/RefGroup/fix")) << expanded.join(' ').toStdString();
    EXPECT_FALSE(expanded.contains("Grouped/Branch/fix/crash")) << "a row without rows is never expanded";

    folders.git({"checkout", "-q", "fix/crash"}, "repo");
    folders.git({"branch", "-D", "main"}, "repo");
    reload();
    EXPECT_EQ(selectedTitles(), QStringList{"Working Copy"}) << "the selected row went";
    EXPECT_EQ(shownRows().mid(6, 4), (QStringList{"Branches", "  feature", "  fix", "    crash [HEAD]"}));
}

// The keyboard goes on from where a deleted row stood: the row below it, or above when it was the
// last, never back at the top of the sidebar.
TEST_F(SidebarView, theRowBelowADeletedRefOrAboveTheLastTakesItsSelection)
{
    for (const char* branch : {"zz-a", "zz-b", "zz-c"})
        folders.git({"branch", branch}, "repo");
    reload();
    const struct {
        const char* deleted;
        const char* selected;
    } cases[] = {{"zz-b", "zz-c"}, {"zz-c", "zz-a"}};
    for (const auto& step : cases) {
        click(QStringLiteral("Grouped/Branch/") + step.deleted);
        ASSERT_EQ(selectedTitles(), QStringList{step.deleted});
        folders.git({"branch", "-D", step.deleted}, "repo");
        reload();
        EXPECT_EQ(selectedTitles(), QStringList{step.selected}) << step.deleted;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return shownPlace() == QStringLiteral("History > ") + step.selected;
        })) << shownPlace().toStdString();
    }
}

// `git remote` in a terminal changes only the configuration: the watcher reloads the remotes, and
// the rows follow without a refresh.
TEST_F(SidebarView, remotesAddedRepointedAndRemovedInATerminalArriveWithoutARefresh)
{
    const QString first = QUrl::fromLocalFile(folders.makeBareRepository("first.git")).toString();
    const QString second = QUrl::fromLocalFile(folders.makeBareRepository("second.git")).toString();
    const auto upstreamToolTip = [&] {
        const auto upstream = record->remoteForName("upstream");
        return upstream ? indexOf(VLRepositorySidebarItemLoader::makeIdentifierForRemote(*upstream))
                              .data(Qt::ToolTipRole)
                              .toString()
                        : QString();
    };
    const struct {
        const char* step;
        QStringList command;
        bool isListed;
        QString url;
    } steps[] = {
        {"add", {"remote", "add", "upstream", first}, true, first},
        {"set-url", {"remote", "set-url", "upstream", second}, true, second},
        {"remove", {"remote", "remove", "upstream"}, false, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        folders.git(step.command, "repo");
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                return shownRows().contains("  upstream") == step.isListed &&
                       (!step.isListed || upstreamToolTip().contains(step.url));
            },
            20000))
            << shownRows().join('\n').toStdString() << '\n' << upstreamToolTip().toStdString();
    }
    EXPECT_TRUE(shownRows().contains("  origin"));
}

// A remote deleted and brought back by Undo is a new record, so nothing saved names it: it comes
// back open like any remote that arrives, and its branches show under it once fetched again.
TEST_F(SidebarView, aRemoteBroughtBackByUndoComesBackOpenWithItsBranches)
{
    const auto originRow = [&] {
        const auto origin = record->remoteForName("origin");
        return origin ? indexOf(VLRepositorySidebarItemLoader::makeIdentifierForRemote(*origin)) : QModelIndex();
    };
    const auto originAndBelow = [&] {
        const QStringList rows = shownRows();
        const qsizetype at = rows.indexOf("  origin");
        return at < 0 ? QStringList() : rows.mid(at, 2);
    };
    ASSERT_EQ(originAndBelow(), (QStringList{"  origin", "    main"}));

    const QPoint position = outline().visualRect(originRow()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* remove = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Delete “origin”…")
            remove = entry;
    ASSERT_TRUE(remove);
    remove->trigger();
    menu->close();
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowModality() == Qt::WindowModal)
                for (QPushButton* button : top->findChildren<QPushButton*>())
                    if (button->text() == "Delete Remote")
                        confirm = button;
        return confirm != nullptr;
    }));
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return originAndBelow().isEmpty(); }, 20000))
        << shownRows().join('\n').toStdString();

    VLUndoController& undo = *VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked() && undo.canUndo(); }));
    undo.undo();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return originAndBelow() == QStringList{"  origin", "    main"} && !undo.isLocked(); }, 20000))
        << shownRows().join('\n').toStdString();
}

TEST_F(SidebarView, runningRemoteWorkShowsAtTheFootUntilAMomentAfterItEnds)
{
    VLSidebarActivityViewController& activity = *sidebar().activityViewController();
    EXPECT_FALSE(activity.view()->isVisible());
    VLGitRemoteActivityManager& manager = *activityManager;
    const ObjectID origin = record->remoteForName("origin")->objectID();
    manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier("SIDEBAR-RUN", origin,
                                                                        VLGitRemoteOperationType::Fetch, {}));
    drainMainQueue();
    EXPECT_EQ(activity.shownTitles(), QStringList{"Fetching origin"});
    EXPECT_TRUE(activity.view()->isVisible());
    EXPECT_EQ(activity.currentHeight(), VLSidebarActivityViewController::rowHeight);
    auto* cancel = activity.view()->findChild<QToolButton*>("cancelActivityButton");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isEnabled());

    // A click on the list opens the activity window on its remote runs, whatever page it showed.
    VLActivityWindowController& window = VLActivityWindowController::sharedController();
    window.showRepositoryActivities();
    QTest::mouseClick(activity.view(), Qt::LeftButton);
    EXPECT_EQ(window.pages()->tabText(window.pages()->currentIndex()), "Remote");
    EXPECT_TRUE(window.window()->isVisible());
    window.window()->close();

    manager.finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("SIDEBAR-RUN", {}));
    drainMainQueue();
    EXPECT_EQ(activity.shownTitles(), QStringList{"Fetched origin"}) << "an ended run stays a moment";
    EXPECT_FALSE(activity.view()->findChild<QToolButton*>("cancelActivityButton")->isEnabled());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !activity.isActive(); }, 30000));
    EXPECT_FALSE(activity.view()->isVisible());
}

// A run git has told nothing measurable yet shows a busy bar; then its bar follows the progress and
// the line under it reads git's last line.
TEST_F(SidebarView, aRunningRowIsBusyUntilGitMeasuresItsProgressThenFollowsIt)
{
    VLSidebarActivityViewController& activity = *sidebar().activityViewController();
    VLGitRemoteActivityManager& manager = *activityManager;
    const ObjectID origin = record->remoteForName("origin")->objectID();
    manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier("SIDEBAR-PROGRESS", origin,
                                                                        VLGitRemoteOperationType::Fetch, {}));
    drainMainQueue();
    const auto* bar = activity.view()->findChild<QProgressBar*>();
    const auto* summary = activity.view()->findChild<QLabel*>("sidebarActivitySummaryLabel");
    ASSERT_TRUE(bar && summary);
    EXPECT_EQ(bar->maximum(), 0) << "busy";

    VLProgress progress;
    progress.setOutput("remote: Counting objects: 3, done.");
    manager.updateProgress(progress, "SIDEBAR-PROGRESS");
    drainMainQueue();
    EXPECT_EQ(bar->maximum(), 0) << "nothing measured yet";
    EXPECT_EQ(summary->text(), "remote: Counting objects: 3, done.");

    progress.setValue(0.5);
    progress.setOutput("remote: Counting objects: 3, done.\nReceiving objects:  50% (1/2)");
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            manager.updateProgress(progress, "SIDEBAR-PROGRESS");
            return bar->maximum() > 0;
        },
        10000));
    EXPECT_EQ(bar->value(), bar->maximum() / 2);
    EXPECT_EQ(summary->text(), "Receiving objects:  50% (1/2)");
    manager.finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("SIDEBAR-PROGRESS", {}));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !activity.isActive(); }, 30000));
}

// For the moment an ended run stays, its row reads as it ended: only a finished run fills its bar,
// and the line under the bar says when a run failed or was cancelled, whatever git said last.
TEST_F(SidebarView, anEndedRunReadsAsItEndedWhileItStays)
{
    VLSidebarActivityViewController& activity = *sidebar().activityViewController();
    VLGitRemoteActivityManager& manager = *activityManager;
    const ObjectID origin = record->remoteForName("origin")->objectID();
    const QString gitOutput = "From /srv/origin\n * [new branch]      main       -> origin/main";
    const struct {
        const char* identifier;
        VLGitRemoteActivityInfo end;
        QString title;
        QString summary;
        bool isBarFull;
    } ends[] = {
        {"END-FINISHED",
         VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("END-FINISHED", gitOutput),
         "Fetched origin", " * [new branch]      main       -> origin/main", true},
        {"END-FAILED",
         VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(
             "END-FAILED", "fatal: Could not read from remote repository.\n\nand the repository exists.",
             nullptr),
         "Fetching origin failed", "Failed", false},
        {"END-CANCELLED", VLGitRemoteActivityInfo::cancelledRemoteActivityInfoWithIdentifier("END-CANCELLED"),
         "Fetching origin cancelled", "Cancelled", false},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.identifier);
        manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
                end.identifier, origin, VLGitRemoteOperationType::Fetch, {}));
        drainMainQueue();
        manager.finishRemoteActivityWithRemoteActivityInfo(end.end);
        drainMainQueue();
        EXPECT_EQ(activity.shownTitles(), QStringList{end.title});
        const auto* bar = activity.view()->findChild<QProgressBar*>();
        const auto* summary = activity.view()->findChild<QLabel*>("sidebarActivitySummaryLabel");
        ASSERT_TRUE(bar && summary);
        EXPECT_EQ(summary->text(), end.summary);
        EXPECT_TRUE(summary->isVisible());
        EXPECT_EQ(bar->value() == bar->maximum(), end.isBarFull) << bar->value() << " of " << bar->maximum();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !activity.isActive(); }, 30000));
    }
}

// With nothing running the list is folded away; its button opens it on a line that says so, and
// a click there opens the activity window, where the past runs are.
TEST_F(SidebarView, theActivitiesButtonWithNothingRunningSaysSoAndLeadsToThePastRuns)
{
    VLSidebarActivityViewController& activity = *sidebar().activityViewController();
    EXPECT_FALSE(sidebar().activityButton()->isChecked());
    EXPECT_FALSE(activity.view()->isVisible());
    QTest::mouseClick(sidebar().activityButton(), Qt::LeftButton);
    EXPECT_TRUE(sidebar().activityButton()->isChecked());
    auto* empty = activity.view()->findChild<QLabel*>("sidebarActivityEmptyLabel");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No Running Activities");
    EXPECT_GT(activity.view()->height(), 0);

    VLActivityWindowController& window = VLActivityWindowController::sharedController();
    window.showRepositoryActivities();
    window.window()->close();
    QTest::mouseClick(empty, Qt::LeftButton);
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_EQ(window.pages()->tabText(window.pages()->currentIndex()), "Remote");
    window.window()->close();
}

// Hidden by its button while a fetch runs, the list comes back with the next run, Cancel and all.
TEST_F(SidebarView, theActivityListHiddenWhileWorkRunsShowsAgainWhenTheNextRunStarts)
{
    VLSidebarActivityViewController& activity = *sidebar().activityViewController();
    VLGitRemoteActivityManager& manager = *activityManager;
    const ObjectID origin = record->remoteForName("origin")->objectID();
    const auto start = [&](const QString& identifier, VLGitRemoteOperationType type) {
        manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(identifier, origin, type, {}));
        drainMainQueue();
    };
    start("SIDEBAR-FETCH", VLGitRemoteOperationType::Fetch);
    ASSERT_TRUE(activity.view()->isVisible());
    QTest::mouseClick(sidebar().activityButton(), Qt::LeftButton);
    EXPECT_FALSE(activity.view()->isVisible()) << "the button hides the list";

    start("SIDEBAR-PUSH", VLGitRemoteOperationType::Push);
    EXPECT_TRUE(activity.view()->isVisible());
    EXPECT_TRUE(sidebar().activityButton()->isChecked());
    EXPECT_EQ(activity.shownTitles(), (QStringList{"Pushing origin", "Fetching origin"}));
    const auto cancels = activity.view()->findChildren<QToolButton*>("cancelActivityButton");
    ASSERT_EQ(cancels.size(), 2);
    for (const QToolButton* cancel : cancels)
        EXPECT_TRUE(cancel->isVisible() && cancel->isEnabled());

    for (const char* identifier : {"SIDEBAR-FETCH", "SIDEBAR-PUSH"})
        manager.finishRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(identifier, {}));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !activity.isActive(); }, 30000));
}

TEST_F(SidebarView, aNarrowSidebarKeepsABranchsNameAndLeavesItsBadgeOut)
{
    const QModelIndex main = indexOf("Grouped/Branch/main");
    // Whether anything is drawn in a part of the row beside its background, left of the icon.
    const auto inked = [&](int fromX, int toX) {
        QApplication::processEvents();
        const QImage image = outline().viewport()->grab().toImage();
        const QRect row = outline().visualRect(main);
        const QRgb background = image.pixel(1, row.center().y());
        for (int x = std::max(fromX, 0); x < std::min(toX, image.width()); ++x)
            for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    const auto titleStart = [&] {
        return outline().visualRect(main).left() + outline().iconSize().width() + 6;
    };
    outline().setFixedWidth(400);
    EXPECT_TRUE(inked(titleStart(), titleStart() + 20)) << "the name";
    EXPECT_TRUE(inked(outline().visualRect(main).right() - 30, outline().visualRect(main).right()))
        << "the badge at the trailing end";

    outline().setFixedWidth(120);
    EXPECT_TRUE(inked(titleStart(), titleStart() + 14)) << "the name, not the badge, keeps the room";
    EXPECT_FALSE(inked(outline().visualRect(main).right() - 14, outline().visualRect(main).right()));
}

// A short name that fits whole beside its badge keeps both: the badge gives way only to save a
// name that would otherwise show too few letters.
TEST_F(SidebarView, aShortNameThatFitsBesideItsBadgeKeepsTheBadgeInANarrowSidebar)
{
    folders.git({"checkout", "-q", "-b", "x"}, "repo");
    reload();
    const QString identifier = QStringLiteral("Grouped/Branch/x");
    ASSERT_TRUE(indexOf(identifier).isValid());
    // The runs of columns drawn in the row beside its background: its icon, its name, and, when it
    // shows, its badge at the row's trailing end.
    const auto inkedRuns = [&] {
        QApplication::processEvents();
        const QImage image = outline().viewport()->grab().toImage();
        const QRect row = outline().visualRect(indexOf(identifier));
        const QRgb background = image.pixel(1, row.center().y());
        QList<std::pair<int, int>> runs;
        for (int x = row.left(); x <= row.right() && x < image.width(); ++x) {
            bool drawn = false;
            for (int y = row.top() + 2; y < row.bottom() - 1 && !drawn; ++y)
                drawn = image.pixel(x, y) != background;
            if (!drawn)
                continue;
            if (!runs.isEmpty() && runs.last().second >= x - 2)
                runs.last().second = x;
            else
                runs.append({x, x});
        }
        return runs;
    };
    const auto showsBadge = [&](const QList<std::pair<int, int>>& runs) {
        return runs.size() >= 3 && runs.last().second >= outline().visualRect(indexOf(identifier)).right() - 8;
    };
    outline().setFixedWidth(400);
    const auto wide = inkedRuns();
    ASSERT_TRUE(showsBadge(wide));
    const auto name = wide.at(wide.size() - 2);
    // Narrowed until the room between them is half of what a few letters would need more than "x".
    const QFontMetrics metrics(outline().font());
    const int fewLetters = metrics.horizontalAdvance(QStringLiteral("Mmm\u2026"));
    const int room = (fewLetters - metrics.horizontalAdvance(QStringLiteral("x"))) / 2;
    outline().setFixedWidth(400 - (wide.last().first - name.second - room));
    const auto narrow = inkedRuns();
    ASSERT_TRUE(showsBadge(narrow)) << "the badge stays beside the name";
    EXPECT_EQ(narrow.at(narrow.size() - 2), name) << "the whole name";
}

// A name of fewer letters than the badge would leave reads whole at every width: the badge beside it
// or, where the two do not fit, the badge out. A name of three letters stands for "parser", whose
// letters are about as wide in one font and not in another.
TEST_F(SidebarView, aShortNameBesideItsBadgeIsNeverCutAtAnyWidth)
{
    folders.git({"checkout", "-q", "-b", "Mmm"}, "repo");
    reload();
    const QString identifier = QStringLiteral("Grouped/Branch/Mmm");
    ASSERT_TRUE(indexOf(identifier).isValid());
    QStringList cut;
    for (int width = 100; width <= 320; ++width) {
        outline().setFixedWidth(width);
        QApplication::processEvents();
        PaintedTextRecorder painted(outline().viewport()->size());
        outline().viewport()->render(&painted, {}, QRegion(outline().visualRect(indexOf(identifier))));
        if (painted.texts() != QStringList{"Mmm"})
            cut.append(QStringLiteral("%1: %2").arg(width).arg(painted.texts().join(u',')));
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The selected row's icon is drawn in the selected title's colour; in its own grey it would all
// but vanish in the selection.
TEST_F(SidebarView, aSelectedRowsIconTakesTheSelectedTitlesColour)
{
    const QModelIndex main = indexOf("Grouped/Branch/main");
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, outline().visualRect(main).center());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline().selectionModel()->isSelected(main); }));
    QApplication::processEvents();
    const QImage image = outline().viewport()->grab().toImage();
    const QRect row = outline().visualRect(main);
    const QColor background = image.pixelColor(row.left() + 1, row.center().y());
    const QColor selectedTitle = outline().palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor ownGrey(0x6b, 0x72, 0x80);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int inked = 0;
    int nearerTheTitle = 0;
    const int iconEnd = row.left() + outline().style()->pixelMetric(QStyle::PM_SmallIconSize) + 6;
    for (int x = row.left(); x < iconEnd; ++x)
        for (int y = row.top() + 1; y < row.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel, background) < 60)
                continue;
            ++inked;
            if (distance(pixel, selectedTitle) < distance(pixel, ownGrey))
                ++nearerTheTitle;
        }
    ASSERT_GT(inked, 10) << "the icon is drawn";
    EXPECT_GT(nearerTheTitle * 2, inked) << nearerTheTitle << " of " << inked;
}

TEST(SidebarViewSuite, isDrawnOnTheXServerOfXvfb)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    QByteArray output;
    EXPECT_TRUE(XvfbSession::runTestsUnderXvfb(QStringLiteral("SidebarViewOnScreen.*"), &output))
        << output.constData();
}

// The sidebar as the X server shows it, with badges and a running fetch at its foot: drawn, not
// blank. Kept in the build folder (and under VELTO_SCREENSHOT_DIR when set) to be looked at.
TEST_F(SidebarViewOnScreen, showsBadgesAndARunningActivity)
{
    RUN_ONLY_UNDER_XVFB();
    const ObjectID origin = record->remoteForName("origin")->objectID();
    activityManager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier("SIDEBAR-SHOT", origin,
                                                                        VLGitRemoteOperationType::Fetch, {}));
    drainMainQueue();
    ASSERT_EQ(sidebar().activityViewController()->shownTitles(), QStringList{"Fetching origin"});
    EXPECT_TRUE(shownRows().contains("  main [HEAD, 2]")) << shownRows().join('|').toStdString();
    const QImage shot = XvfbSession::grabWindowOf(sidebar().view());
    ASSERT_FALSE(shot.isNull()) << "the window was never exposed";
    Screenshots::keep(shot, QStringLiteral("sidebar"));
    EXPECT_GT(Screenshots::colourCount(shot), 16) << "the sidebar's picture is blank";
    activityManager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier("SIDEBAR-SHOT", {}));
    drainMainQueue();
}

// Commits made inside a submodule, or inside its own submodule, from a terminal touch none of the
// superproject's files: the window follows them without a refresh, and the superproject's commit
// that records them.
TEST_F(SidebarViewWithSubmodules, commitsMadeInsideSubmodulesShowInTheRowAndTheWorkingCopyWithoutARefresh)
{
    outline().expand(indexOf("submodules"));
    const auto libRow = [&] { return shownRows().filter(QRegularExpression("^  lib( |$)")); };
    const auto listsLib = [&] {
        return fileList() && fileList()->model()->indexForIdentifier(QStringLiteral("file:lib")).isValid();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return libRow() == QStringList{"  lib"}; }, 20000))
        << libRow().join(", ").toStdString();
    ASSERT_FALSE(listsLib());

    // The nested submodule's new commit is a change inside "lib".
    folders.git({"commit", "-q", "--allow-empty", "-m", "Nested later"}, "repo/lib/nested");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return listsLib() && libRow() == QStringList{"  lib [1]"}; }, 30000))
        << libRow().join(", ").toStdString();

    // Recorded in "lib" and one more commit there: "lib" is two commits off the superproject's.
    folders.git({"commit", "-q", "-am", "Record nested"}, "repo/lib");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Lib later"}, "repo/lib");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return listsLib() && libRow() == QStringList{"  lib [2]"}; }, 30000))
        << libRow().join(", ").toStdString();

    // Recorded by a commit of the superproject: "lib" is at its commit again.
    folders.git({"commit", "-q", "-am", "Record lib"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !listsLib() && libRow() == QStringList{"  lib"}; }, 30000))
        << libRow().join(", ").toStdString();
}

// The submodule's row reads its name in one line, as the file list and the menus show it.
TEST_F(SidebarViewWithATabInASubmodulesName, theSubmodulesRowShowsATabInItsNameInOneLine)
{
    outline().expand(indexOf("submodules"));
    const QString row = "  " + VLSingleLineText::fromText(QStringLiteral("tab\tlib"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows().contains(row); }, 20000))
        << shownRows().join(", ").toStdString();
    EXPECT_FALSE(shownRows().join('\n').contains('\t'));
}

// The menu of a branch or a tag named at great length fits on the screen: the name is cut in the
// items' titles and whole in their tool tips. The titles took the whole name, and the menu ran off
// the screen with the ends of its items.
TEST_F(SidebarViewWithLongRefNames, theMenuOfARefWithAVeryLongNameFitsOnTheScreen)
{
    for (const auto& [row, deleteItem] :
         {std::pair{"Grouped/Branch/" + longName("branch-"), "Delete \u201c" + longName("branch-") + "\u201d\u2026"},
          std::pair{"Grouped/Tag/" + longName("tag-"), "Delete \u201c" + longName("tag-") + "\u201d\u2026"}}) {
        SCOPED_TRACE(row.toStdString());
        const QModelIndex index = indexOf(row);
        ASSERT_TRUE(index.isValid());
        for (QModelIndex group = index.parent(); group.isValid(); group = group.parent())
            outline().expand(group);
        outline().scrollTo(index);
        const QPoint position = outline().visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline().viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        EXPECT_LE(menu->sizeHint().width(), menu->screen()->availableGeometry().width());
        const QList<QAction*> items = menu->actions();
        EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                                [&](const QAction* item) { return item->toolTip() == deleteItem; }));
        menu->close();
        drainMainQueue();
    }
}

namespace {

// Leaves "topic" rebasing onto "main", stopped on a conflict, as a terminal's git does.
void stopRebaseOfTopicOnAConflict(TemporaryRepository& folders)
{
    folders.git({"checkout", "-q", "-b", "topic"}, "repo");
    folders.writeFile("repo/conflict.txt", "topic\n");
    folders.commitAll("repo", "Topic side");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/conflict.txt", "main\n");
    folders.commitAll("repo", "Main side");
    folders.git({"checkout", "-q", "topic"}, "repo");
    ASSERT_NE(folders.gitStatus({"rebase", "main"}, "repo"), 0);
}

} // namespace

// While git rebases, HEAD is detached on the step's commit: its row names the branch being rebased,
// as the path bar does, and once the rebase is aborted the branch's row is HEAD again.
TEST_F(SidebarView, theDetachedHEADOfARebaseIsNamedAfterTheBranchBeingRebased)
{
    stopRebaseOfTopicOnAConflict(folders);
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows().contains("  rebasing topic [HEAD]"); }))
        << shownRows().join(" | ").toStdString();

    folders.git({"rebase", "--abort"}, "repo");
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows().contains("  topic [HEAD]"); }))
        << shownRows().join(" | ").toStdString();
    EXPECT_FALSE(shownRows().join('|').contains("rebasing")) << shownRows().join(" | ").toStdString();
}

// The refs and the working tree's status are read apart, in either order: a rebase started or ended
// in a terminal, or stopped before the window opened, may reach the refs before the status that
// names the branch it rewrites.
TEST_F(SidebarView, theDetachedHEADOfARebaseIsNamedOnceTheStatusComesAfterTheRefs)
{
    const auto reloadOnly = [&](VLGitReloadRepositoryOption option) {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            qint64(option), [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    };
    const QString rebasingRow = QStringLiteral("  rebasing topic [HEAD]");
    const auto headRow = [&] { return shownRows().filter(QStringLiteral("[HEAD")).value(0); };
    // The watcher would load the status as soon as the rebase touches the files, and on a busy
    // machine before the refs: each part comes here in the order the test names.
    VLGitWorkingTreeWatcher::sharedWatcher().stopWatchingRepository(record->objectID());
    stopRebaseOfTopicOnAConflict(folders);
    const QString stepHash = folders.git({"rev-parse", "--short", "HEAD"}, "repo").trimmed();
    reloadOnly(VLGitReloadRepositoryOption::Branches);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headRow().contains(stepHash); })) << headRow().toStdString();

    reloadOnly(VLGitReloadRepositoryOption::WorkingTreeStatus);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return headRow() == rebasingRow; })) << headRow().toStdString();
}
