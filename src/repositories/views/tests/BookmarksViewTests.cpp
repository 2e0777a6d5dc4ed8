#include "CountingGitErrorPresenter.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OpenMenuStep.h"
#include "PaintedTextRecorder.h"
#include "UnparsableGlobalGitConfig.h"

#include "KDResponder.h"
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "SheetPlacement.h"
#include "UserDefaults.h"
#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkQueue.h"
#include "VLBookmarksController.h"
#include "VLBookmarksDetailViewController.h"
#include "VLBookmarksDropZoneView.h"
#include "VLBookmarksEmptySelectionViewController.h"
#include "VLBookmarksRepositoryItemController.h"
#include "VLBookmarksRepositoryViewController.h"
#include "VLBookmarksSeachLocalHardDriveViewController.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksViewController.h"
#include "VLCreateRepositoryAction.h"
#include "VLDialogueWindowController.h"
#include "VLElidingLabel.h"
#include "VLEmptyViewController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitQueue.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryCacheController.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderConfig.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchLocalHardDriveViewController.h"
#include "VLSettingsCellView.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsTableView.h"
#include "VLSingleLineText.h"
#include "VLUndoController.h"
#include "VLViewReferenceManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <vector>

namespace {

// Keeps its repository's queue busy until released, as a long run of reloads would.
class HeldRepositoryOperation : public VLGitRepositoryOperation {
public:
    HeldRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                            const std::shared_ptr<VLGitRepository>& repository,
                            std::shared_future<void> release)
        : VLGitRepositoryOperation(std::move(context), repository,
                                   {.title = QStringLiteral("Held"), .isWriteOperation = true})
        , m_release(std::move(release))
    {
    }

protected:
    void execute() override { m_release.wait(); }

private:
    std::shared_future<void> m_release;
};

class BookmarksViewTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        const QString data = QDir(trashHome.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        qputenv("XDG_DATA_HOME", data.toUtf8());
        VLBookmarkConfig::defaultConfig().setBackupFileURL(
            QUrl::fromLocalFile(QDir(trashHome.path()).filePath(QStringLiteral("bookmarks-v2.plist"))));
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
        VLBookmarksController::setRepositoryOpener(
            [this](const std::shared_ptr<VLGitRepository>& repository, bool) { opened.append(repository); });
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(manager.view());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        drainMainQueue();
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->close();
        // Commands still running (a backup, a removal) end before the store closes.
        for (int round = 0; round < 3; ++round) {
            VLBookmarkQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
        window.reset();
        VLBookmarksController::setRepositoryOpener({});
        VLBookmarkConfig::defaultConfig().setBackupFileURL({});
        drainMainQueue();
        ModelFixture::TearDown();
    }

    VLBookmarksSidebarViewController& sidebar() const { return manager.sidebarViewController(); }
    VLBookmarksSidebarOutlineView& outline() const { return *sidebar().outlineView(); }

    // The rows as text: titles, "/" opening a row's children and ")" closing them.
    QString rows() const { return describe(outline().invisibleRootItem()); }
    static QString describe(const QTreeWidgetItem* row)
    {
        QStringList parts;
        for (int i = 0; i < row->childCount(); ++i) {
            const QTreeWidgetItem* child = row->child(i);
            parts << (child->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator
                          ? child->text(0) + QLatin1Char('/') + describe(child) + QLatin1Char(')')
                          : child->text(0));
        }
        return parts.join(QLatin1Char(' '));
    }
    bool waitForRows(const QString& expected)
    {
        return pumpMainQueueUntil([&] { return rows() == expected; }, 30000);
    }
    QTreeWidgetItem* row(const QString& title) const
    {
        const auto found = outline().findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QPoint centre(QTreeWidgetItem* item) const { return outline().visualItemRect(item).center(); }

    // Drags the data over the outline's viewport and drops it at the point, as a drag would.
    Qt::DropAction drop(QMimeData* data, const QPoint& point)
    {
        return dropOn(outline().viewport(), data, point);
    }
    static Qt::DropAction dropOn(QWidget* viewport, QMimeData* data, const QPoint& point)
    {
        const std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(viewport, &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent dropEvent(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
        return dropEvent.isAccepted() ? dropEvent.dropAction() : Qt::IgnoreAction;
    }
    static QMimeData* folderData(const QList<QString>& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }
    QMimeData* rowData(const QStringList& titles) const
    {
        QStringList identifiers;
        for (const auto& title : titles)
            identifiers << row(title)->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString();
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(VLBookmarkPasteboardType),
                      identifiers.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
    static QMessageBox* waitForAlert()
    {
        QMessageBox* found = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    found = box;
            return found != nullptr;
        });
        return found;
    }
    static void clickButton(QMessageBox& box, const QString& title)
    {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == title)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    void runCommand(const char* command, const QList<QString>& menuTitles = {})
    {
        QMenu menu;
        sidebar().fillMenuForBookmarks(menu, sidebar().selectedObjects());
        sidebar().fillAddMenu(menu);
        for (QAction* action : menu.actions())
            if (action->objectName() == QLatin1String(command)) {
                ASSERT_TRUE(action->isEnabled()) << command;
                action->trigger();
                return;
            }
        FAIL() << "no item " << command << menuTitles.size();
    }
    // Searches the folder for repositories as the finder does, until the store holds the three it
    // has, then opens the sheet of the repositories found on the disk.
    VLBookmarksSeachLocalHardDriveViewController* foundRepositoriesSheet(const QString& folder)
    {
        VLGitRepositoryFinder finder;
        finder.setDelegate(VLGitRepositoryCacheController::sharedController());
        VLGitRepositoryFinderConfig config;
        config.searchDirectoryURLs = {QUrl::fromLocalFile(folders.path(folder))};
        finder.updateConfig(config);
        finder.start();
        finder.waitUntilFinished();
        finder.stop();
        const bool stored = pumpMainQueueUntil([&] {
            ErrorPtr error;
            const auto all =
                VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(mainContext(), &error);
            return all && all->size() == 3;
        });
        finder.setDelegate({});
        if (!stored)
            return nullptr;
        runCommand("searchLocalHardDrive:");
        VLDialogueWindowController* sheet = sidebar().bookmarkController().searchLocalHardDrive();
        return sheet ? static_cast<VLBookmarksSeachLocalHardDriveViewController*>(
                           sheet->dialogueViewController())
                     : nullptr;
    }
    // The settings rows of the detail pane: "title: value [buttons]".
    QStringList settingsRows() const
    {
        QStringList rows;
        VLSettingsTableView* table = manager.detailViewController().repositoryViewController().tableView();
        for (QWidget* row : table->rowViews()) {
            const auto* title = row->findChild<QLabel*>(QStringLiteral("title"));
            const auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
            QString text = title ? title->text() : QString();
            if (value)
                text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + value->text();
            QStringList buttons;
            for (const QPushButton* button : row->findChildren<QPushButton*>())
                buttons << button->text();
            if (!buttons.isEmpty())
                text += QStringLiteral(" [") + buttons.join(QLatin1Char(' ')) + QLatin1Char(']');
            if (value && !value->isEnabled())
                text += QStringLiteral(" (disabled)");
            rows << text;
        }
        return rows;
    }
    // Of the rows shown: the cells of an earlier build are deleted later, and may still be children.
    QPushButton* settingsButton(const QString& command) const
    {
        for (QWidget* row : manager.detailViewController().repositoryViewController().tableView()->rowViews())
            if (auto* button = row->findChild<QPushButton*>(command))
                return button;
        return nullptr;
    }
    // The sheet that gives git's reason for refusing another user's repository, closed as the user does.
    void closeOwnershipRefusalOf(const QString& path)
    {
        QLabel* reason = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                for (QWidget* widget : QApplication::allWidgets())
                    if (auto* label = qobject_cast<QLabel*>(widget);
                        label && label->isVisible() &&
                        label->text().contains(
                            QStringLiteral("Git refuses to open the repository at “%1”").arg(path)))
                        reason = label;
                return reason != nullptr;
            },
            30000));
        EXPECT_TRUE(reason->text().contains(QStringLiteral("detected dubious ownership")))
            << reason->text().toStdString();
        for (QPushButton* button : reason->window()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Close"))
                QTest::mouseClick(button, Qt::LeftButton);
        drainMainQueue();
    }

    void showRepository(const QString& path, const QString& name)
    {
        ASSERT_EQ(drop(folderData({path}), QPoint(20, 300)), Qt::CopyAction);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return row(name) != nullptr; }, 30000)) << rows().toStdString();
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(name)));
        ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);
    }
    bool waitForSettingsRows(const QStringList& expected)
    {
        return pumpMainQueueUntil([&] { return settingsRows() == expected; }, 30000);
    }

    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // New Group with the row selected, named as typed (an empty name keeps "New Group"), then the
    // moved row dragged into it; the rows read as given after each step.
    void makeGroupHolding(const QString& selectedRow, const QString& name, const QString& movedRow,
                          const QString& rowsWithTheGroup, const QString& rowsWithTheRowInIt)
    {
        outline().setCurrentItem(row(selectedRow));
        runCommand("addBookmarkFolder:");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
        if (!name.isEmpty()) {
            editor()->selectAll();
            QTest::keyClicks(editor(), name);
        }
        QTest::keyClick(editor(), Qt::Key_Return);
        ASSERT_TRUE(waitForRows(rowsWithTheGroup)) << rows().toStdString();
        ASSERT_EQ(drop(rowData({movedRow}), centre(row(name.isEmpty() ? QStringLiteral("New Group") : name))),
                  Qt::MoveAction);
        ASSERT_TRUE(waitForRows(rowsWithTheRowInIt)) << rows().toStdString();
    }

    // A repository's folder taken away and brought back, in each of the ways that happen: moved and
    // back, its Git directory moved and back, deleted and made again.
    struct FolderAbsence {
        const char* name;
        const char* folder;
        std::function<bool(const QString&)> takeAway;
        std::function<bool(const QString&)> bringBack;
    };
    std::vector<FolderAbsence> folderAbsences()
    {
        const auto moveAway = [](const QString& from) {
            return [from](const QString& path) { return QDir().rename(path + from, path + from + "-away"); };
        };
        const auto moveBack = [](const QString& from) {
            return [from](const QString& path) { return QDir().rename(path + from + "-away", path + from); };
        };
        return {
            {"moved and back", "tools", moveAway(""), moveBack("")},
            {"its Git directory moved and back", "site", moveAway("/.git"), moveBack("/.git")},
            {"deleted and made again", "shop",
             [](const QString& path) { return QDir(path).removeRecursively(); },
             [this](const QString&) { return !folders.makeRepository(QStringLiteral("shop")).isEmpty(); }},
        };
    }

    // The context menu's item of the command for the selected rows.
    QAction* menuItem(QMenu& menu, const char* command)
    {
        sidebar().fillMenuForBookmarks(menu, sidebar().selectedObjects());
        for (QAction* action : menu.actions())
            if (action->objectName() == QLatin1String(command))
                return action;
        return nullptr;
    }
    // The locate panel as the user works it: the folder above, the name typed, Locate pressed.
    void locateInPanel(const QString& folder)
    {
        QFileDialog* panel = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            for (auto* found : manager.view()->window()->findChildren<QFileDialog*>(
                     QStringLiteral("VLBookmarksLocateRepositoryPanel")))
                if (found->isVisible())
                    panel = found;
            return panel != nullptr;
        }));
        panel->setDirectory(QFileInfo(folder).path());
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QFileInfo(folder).fileName());
        QPushButton* locate = nullptr;
        for (QPushButton* button : panel->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Locate"))
                locate = button;
        ASSERT_TRUE(locate);
        QTest::mouseClick(locate, Qt::LeftButton);
    }
    // Moves the shown repository's folder away and waits until its page and row say it is missing.
    void moveAwayShownRepository(const QString& path, const QString& movedPath, const QString& name)
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << settingsRows().join(QLatin1Char('\n')).toStdString();
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ASSERT_TRUE(QDir().rename(path, movedPath));
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]");
            },
            30000))
            << settingsRows().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return row(name)->data(0, Qt::ForegroundRole).isValid(); }));
    }

    QTemporaryDir trashHome;
    QList<std::shared_ptr<VLGitRepository>> opened;
    VLBookmarksViewController manager;
    std::unique_ptr<QWidget> window;
};

TEST_F(BookmarksViewTest, droppedRepositoriesGoIntoANewGroupByDragAndOpenByDoubleClick)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"), false);
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    // Folders dropped on the whole outline: the repositories among them go first under the root.
    EXPECT_EQ(drop(folderData({alpha, beta, folders.path(QStringLiteral("plain"))}), QPoint(20, 300)),
              Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();

    // New Group with a repository selected goes right after it, its name edited at once.
    outline().setCurrentItem(row(QStringLiteral("alpha")));
    runCommand("addBookmarkFolder:");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Work"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha Work/) beta)"))) << rows().toStdString();

    // A row dropped onto a group goes first into it; into itself or beside the root it is refused.
    EXPECT_EQ(drop(rowData({QStringLiteral("Work")}), centre(row(QStringLiteral("Work")))), Qt::IgnoreAction);
    const QRect rootRow = outline().visualItemRect(row(QStringLiteral("Repositories")));
    EXPECT_EQ(drop(rowData({QStringLiteral("alpha")}), rootRow.topLeft() + QPoint(40, 1)), Qt::IgnoreAction);
    EXPECT_EQ(
        drop(rowData({QStringLiteral("beta"), QStringLiteral("alpha")}), centre(row(QStringLiteral("Work")))),
        Qt::MoveAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/Work/beta alpha))"))) << rows().toStdString();

    // The selection shows its pane; a double click opens the repository.
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("alpha"))));
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);
    EXPECT_EQ(manager.detailViewController().bookmark()->name(), QStringLiteral("alpha"));
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("alpha"))));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !opened.isEmpty(); }, 30000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->name(), QStringLiteral("alpha"));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("Work"))));
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Empty);
    EXPECT_EQ(manager.emptySelectionParentBookmark()->name(), QStringLiteral("Work"));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      centre(row(QStringLiteral("beta"))));
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::MultipleSelection);
    EXPECT_EQ(manager.multipleSelectionViewController().titleText(), QStringLiteral("2 items selected"));
}

// A repository added again gets no second row: its row is selected, its group opened, its pane shown.
TEST_F(BookmarksViewTest, aRepositoryAddedAgainIsSelectedWhereItIsListed)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    ASSERT_EQ(drop(folderData({alpha, beta}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(
        QStringLiteral("alpha"), QStringLiteral("Work"), QStringLiteral("alpha"),
        QStringLiteral("Repositories/alpha Work/) beta)"), QStringLiteral("Repositories/Work/alpha) beta)")));
    const auto selectedTitles = [&] {
        QStringList titles;
        for (const QTreeWidgetItem* selected : outline().selectedItems())
            titles << selected->text(0);
        return titles;
    };

    // Dropped on the outline while the group is closed and another row is selected.
    row(QStringLiteral("Work"))->setExpanded(false);
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("beta"))));
    ASSERT_EQ(selectedTitles(), QStringList{QStringLiteral("beta")});
    ASSERT_EQ(drop(folderData({alpha}), QPoint(20, 300)), Qt::CopyAction);
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return selectedTitles() == QStringList{QStringLiteral("alpha")}; }, 30000))
        << selectedTitles().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(rows(), QStringLiteral("Repositories/Work/alpha) beta)"));
    EXPECT_TRUE(row(QStringLiteral("Work"))->isExpanded());
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);
    ASSERT_TRUE(manager.detailViewController().bookmark());
    EXPECT_EQ(manager.detailViewController().bookmark()->name(), QStringLiteral("alpha"));

    // Dropped on the pane of a selected group, beside a new one that is added.
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("Work"))));
    ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Empty);
    VLBookmarksDropZoneView* zone = manager.emptySelectionViewController().dropZoneView();
    ASSERT_NE(zone, nullptr);
    const QString gamma = folders.makeRepository(QStringLiteral("gamma"));
    ASSERT_EQ(dropOn(zone, folderData({beta, gamma}), zone->rect().center()), Qt::CopyAction);
    EXPECT_TRUE(waitForRows(QStringLiteral("Repositories/Work/gamma alpha) beta)"))) << rows().toStdString();
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return selectedTitles() == QStringList{QStringLiteral("beta")}; }, 30000))
        << selectedTitles().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);
}

// A folder reached through a symbolic link is the repository already listed.
TEST_F(BookmarksViewTest, aRepositoryAddedThroughASymbolicLinkIsTheOneAlreadyListed)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    ASSERT_EQ(drop(folderData({alpha, beta}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    const QString link = QFileInfo(alpha).absolutePath() + QStringLiteral("/alpha-link");
    ASSERT_TRUE(QFile::link(alpha, link));

    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("beta"))));
    ASSERT_EQ(drop(folderData({link}), QPoint(20, 300)), Qt::CopyAction);
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            const auto selected = outline().selectedItems();
            return selected.size() == 1 && selected.first()->text(0) != QStringLiteral("beta");
        },
        30000));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha beta)"));
    ASSERT_EQ(outline().selectedItems().size(), 1);
    EXPECT_EQ(outline().selectedItems().first()->text(0), QStringLiteral("alpha"));
}

// A repository of another user, which git refuses unless safe.directory names it, is not listed:
// the sheet gives git's reason, and nothing of it would run past git's refusal.
TEST_F(BookmarksViewTest, aRepositoryGitRefusesForItsOwnerIsNotListedAndTheSheetSaysWhy)
{
    const QString theirs = folders.makeRepository(QStringLiteral("theirs"));
    qputenv("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1");
    const auto ours = qScopeGuard([] { qunsetenv("GIT_TEST_ASSUME_DIFFERENT_OWNER"); });
    ASSERT_EQ(drop(folderData({theirs}), QPoint(20, 300)), Qt::CopyAction);
    closeOwnershipRefusalOf(theirs);
    EXPECT_EQ(rows(), QStringLiteral("Repositories/)"));
    ErrorPtr error;
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(theirs), mainContext(), &error));
}

// Listed before it became another user's (or before git refused such), a repository does not open:
// the sheet gives git's reason, and no window runs git on it past git's refusal.
TEST_F(BookmarksViewTest, aListedRepositoryGitRefusesForItsOwnerDoesNotOpenAndTheSheetSaysWhy)
{
    const QString theirs = folders.makeRepository(QStringLiteral("theirs"));
    showRepository(theirs, QStringLiteral("theirs"));
    qputenv("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1");
    auto ours = qScopeGuard([] { qunsetenv("GIT_TEST_ASSUME_DIFFERENT_OWNER"); });
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("theirs"))));
    closeOwnershipRefusalOf(theirs);
    EXPECT_TRUE(opened.isEmpty());

    ours.dismiss();
    qunsetenv("GIT_TEST_ASSUME_DIFFERENT_OWNER");
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("theirs"))));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !opened.isEmpty(); }, 30000));
    EXPECT_EQ(opened.first()->fileURL().toLocalFile(), theirs);
}

// A listed repository that became another user's (git refuses it unless safe.directory names it)
// runs nothing of its own when its row is selected, here a core.fsmonitor hook that would leave a
// file, and its page says why it shows nothing.
TEST_F(BookmarksViewTest, aListedRepositoryOfAnotherUserRunsNothingWhenShownAndItsPageSaysWhy)
{
    const QString theirs = folders.makeRepository(QStringLiteral("theirs"));
    const QString marker = folders.path(QStringLiteral("fsmonitor-ran"));
    folders.writeFile(QStringLiteral("fsmonitor"),
                      QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(folders.path(QStringLiteral("fsmonitor")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folders.git({QStringLiteral("config"), QStringLiteral("core.fsmonitor"),
                 folders.path(QStringLiteral("fsmonitor"))},
                QStringLiteral("theirs"));
    const QString ours = folders.makeRepository(QStringLiteral("ours"));
    showRepository(theirs, QStringLiteral("theirs"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000));
    showRepository(ours, QStringLiteral("ours"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Location: ") + ours); }, 30000));
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody"), theirs}),
        0);
    const auto owner = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("root"), theirs});
    });
    QFile::remove(marker);
    // Errors show as the application shows them, as sheets on the window.
    VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return manager.view()->window(); }));
    const auto presenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });

    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("theirs"))));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().value(0) ==
                   QStringLiteral("Git refuses to open this repository: another user owns it, and "
                                  "safe.directory does not name it. [Refresh Remove]");
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the repository's own fsmonitor ran";
    // The page says it; no alert repeats git's words over it at each showing.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->isVisible()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("dubious ownership")))
                << label->text().toStdString();
        }
    }
    EXPECT_FALSE(settingsRows().join(QLatin1Char('\n')).contains(QStringLiteral("Current Branch")));
}

// Folders named together on the command line come into the list, and the manager selects all of
// their rows, those it listed before as well, opening the groups they lie in.
TEST_F(BookmarksViewTest, foldersAddedToBeShownAreAllSelectedListedOrNot)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    ASSERT_EQ(drop(folderData({alpha, beta}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(
        QStringLiteral("alpha"), QStringLiteral("Work"), QStringLiteral("alpha"),
        QStringLiteral("Repositories/alpha Work/) beta)"), QStringLiteral("Repositories/Work/alpha) beta)")));
    row(QStringLiteral("Work"))->setExpanded(false);
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("beta"))));
    const auto selectedTitles = [&] {
        QStringList titles;
        for (const QTreeWidgetItem* selected : outline().selectedItems())
            titles << selected->text(0);
        titles.sort();
        return titles.join(QLatin1Char(','));
    };
    ASSERT_EQ(selectedTitles(), "beta");

    const QString gamma = folders.makeRepository(QStringLiteral("gamma"));
    sidebar().bookmarkController().addBookmarksWithFileURLs(
        {QUrl::fromLocalFile(alpha), QUrl::fromLocalFile(gamma)}, nullptr, 0,
        VLBookmarksController::RevealedBookmarks::All);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return selectedTitles() == "alpha,gamma"; }, 30000))
        << selectedTitles().toStdString();
    EXPECT_EQ(rows(), QStringLiteral("Repositories/gamma Work/alpha) beta)"));
    EXPECT_TRUE(row(QStringLiteral("Work"))->isExpanded());
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::MultipleSelection);
    EXPECT_EQ(manager.multipleSelectionViewController().titleText(), QStringLiteral("2 items selected"));
}

// Rows dragged between others take that place; the moved rows stay selected, their pane shown.
TEST_F(BookmarksViewTest, rowsDraggedBetweenOthersTakeThatPlaceAndStaySelected)
{
    EXPECT_EQ(drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                               folders.makeRepository(QStringLiteral("beta")),
                               folders.makeRepository(QStringLiteral("gamma"))}),
                   QPoint(20, 300)),
              Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta gamma)"))) << rows().toStdString();
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("gamma"))));
    ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);

    const auto selectedNames = [&] {
        QStringList names;
        for (const auto& bookmark : sidebar().selectedObjects())
            names << bookmark->name();
        return names.join(QStringLiteral(", "));
    };
    const QRect alphaRow = outline().visualItemRect(row(QStringLiteral("alpha")));
    ASSERT_EQ(drop(rowData({QStringLiteral("gamma")}), alphaRow.topLeft() + QPoint(40, 1)), Qt::MoveAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/gamma alpha beta)"))) << rows().toStdString();
    EXPECT_EQ(selectedNames(), QStringLiteral("gamma"));
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Detail);
    EXPECT_EQ(manager.detailViewController().bookmark()->name(), QStringLiteral("gamma"));

    QTest::mouseClick(outline().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      centre(row(QStringLiteral("alpha"))));
    const QRect betaRow = outline().visualItemRect(row(QStringLiteral("beta")));
    ASSERT_EQ(drop(rowData({QStringLiteral("gamma"), QStringLiteral("alpha")}),
                   betaRow.bottomLeft() + QPoint(40, -1)),
              Qt::MoveAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/beta gamma alpha)"))) << rows().toStdString();
    EXPECT_EQ(selectedNames(), QStringLiteral("gamma, alpha"));
    EXPECT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::MultipleSelection);
    EXPECT_EQ(manager.multipleSelectionViewController().titleText(), QStringLiteral("2 items selected"));
}

TEST_F(BookmarksViewTest, aDroppedPlainFolderOffersToCreateARepositoryThere)
{
    const QString plain = folders.path(QStringLiteral("my project"));
    QDir().mkpath(plain);
    EXPECT_EQ(drop(folderData({plain}), QPoint(20, 300)), Qt::CopyAction);
    QMessageBox* offer = waitForAlert();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->windowTitle(), QStringLiteral("No Git Repository Found"));
    // A sheet shows no window title: the question names itself in its text.
    EXPECT_EQ(offer->text(), QStringLiteral("No Git Repository Found"));
    clickButton(*offer, QStringLiteral("Create Repository"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/my project)"))) << rows().toStdString();
    EXPECT_TRUE(QFileInfo(plain + QStringLiteral("/.git")).isDir());
    // A folder inside it can no longer become a repository of its own (asked off the main thread,
    // as the create panel asks).
    QDir().mkpath(plain + QStringLiteral("/sub"));
    const QUrl sub = QUrl::fromLocalFile(plain + QStringLiteral("/sub"));
    EXPECT_TRUE(std::async(std::launch::async, [sub] {
                    return VLCreateRepositoryAction::refusalForFileURL(sub);
                }).get());
}

// A folder inside a repository is no repository by itself, and it is refused as the create panel
// refuses it: git would make a repository nested in the other.
TEST_F(BookmarksViewTest, aDroppedFolderInsideARepositoryIsOfferedButNotMadeARepository)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString sub = alpha + QStringLiteral("/docs");
    QDir().mkpath(sub);
    EXPECT_EQ(drop(folderData({sub}), QPoint(20, 300)), Qt::CopyAction);
    QMessageBox* offer = waitForAlert();
    ASSERT_TRUE(offer);
    clickButton(*offer, QStringLiteral("Create Repository"));
    QMessageBox* refusal = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box && box->isVisible() &&
                box->objectName() != QLatin1String("VLBookmarksNoGitRepositoryFoundViewController"))
                refusal = box;
        return refusal != nullptr;
    }));
    EXPECT_EQ(refusal->text(), QStringLiteral("Can't create Git repository"));
    EXPECT_TRUE(
        refusal->informativeText().contains(QStringLiteral("already belongs to an existing Git repository")))
        << refusal->informativeText().toStdString();
    for (int round = 0; round < 3; ++round) {
        VLBookmarkQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }
    EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral("/.git")));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/)"));
}

TEST_F(BookmarksViewTest, addRepositoryAddsTheFolderChosenInThePanel)
{
    const QString alpha = folders.makeRepository(QStringLiteral("work/alpha"));
    const auto openPanel = [&] {
        QFileDialog* shown = nullptr;
        pumpMainQueueUntil([&] {
            for (auto* found : manager.view()->window()->findChildren<QFileDialog*>(
                     QStringLiteral("VLBookmarksAddGitRepositoryPanel")))
                if (found->isVisible())
                    shown = found;
            return shown != nullptr;
        });
        return shown;
    };
    runCommand("addBookmark:");
    QFileDialog* panel = openPanel();
    ASSERT_TRUE(panel);
    // The first panel opens in the home folder, not in the folder the program started in.
    EXPECT_EQ(panel->directory().absolutePath(), QDir::homePath());
    // The user opens the parent folder, types the repository's name and presses the panel's button.
    panel->setDirectory(QFileInfo(alpha).path());
    auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(QStringLiteral("alpha"));
    QPushButton* add = nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Add Repository"))
            add = button;
    ASSERT_TRUE(add);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)"))) << rows().toStdString();
    // The next one opens where the last one was confirmed.
    runCommand("addBookmark:");
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->directory().absolutePath(), QFileInfo(alpha).path());
    panel->reject();
    // A folder removed since is not offered again: the panel opens in the home folder.
    ASSERT_TRUE(QDir(QFileInfo(alpha).path()).removeRecursively());
    runCommand("addBookmark:");
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->directory().absolutePath(), QDir::homePath());
    panel->reject();
}

// The create panel names the repository a chosen folder belongs to and stays open for another.
TEST_F(BookmarksViewTest, theCreatePanelRefusesAFolderInsideARepositoryAndCreatesInAnother)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    QDir().mkpath(alpha + QStringLiteral("/docs"));
    QDir().mkpath(folders.path(QStringLiteral("fresh")));
    const auto visiblePanel = [&]() -> QFileDialog* {
        for (auto* found : manager.view()->window()->findChildren<QFileDialog*>(
                 QStringLiteral("VLBookmarksCreateGitRepositoryPanel")))
            if (found->isVisible())
                return found;
        return nullptr;
    };
    const auto choose = [&](QFileDialog* panel, const QString& folder) {
        panel->setDirectory(QFileInfo(folder).path());
        panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(folder).fileName());
        for (QPushButton* button : panel->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Create Repository"))
                QTest::mouseClick(button, Qt::LeftButton);
    };
    runCommand("createRepository:");
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (panel = visiblePanel()) != nullptr; }));
    choose(panel, alpha + QStringLiteral("/docs"));
    QMessageBox* refusal = waitForAlert();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text(), QStringLiteral("Can't create Git repository"));
    EXPECT_TRUE(
        refusal->informativeText().contains(QStringLiteral("already belongs to an existing Git repository")));
    refusal->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (panel = visiblePanel()) != nullptr; }));
    EXPECT_FALSE(QFileInfo::exists(alpha + QStringLiteral("/docs/.git")));
    choose(panel, folders.path(QStringLiteral("fresh")));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/fresh)"))) << rows().toStdString();
    EXPECT_TRUE(QFileInfo(folders.path(QStringLiteral("fresh/.git"))).isDir());
    EXPECT_EQ(visiblePanel(), nullptr);
}

TEST_F(BookmarksViewTest, aBlankNameKeepsTheEditorOpenAndATrimmedOneRenames)
{
    EXPECT_EQ(drop(folderData({folders.makeRepository(QStringLiteral("alpha"))}), QPoint(20, 300)),
              Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)")));
    outline().setCurrentItem(row(QStringLiteral("alpha")));
    QTest::keyClick(&outline(), Qt::Key_F2);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("   "));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha)"));
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("  app one \t"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_TRUE(waitForRows(QStringLiteral("Repositories/app one)"))) << rows().toStdString();
}

TEST_F(BookmarksViewTest, deletingKeepsTheFilesOrMovesExactlyTheRepositoriesFoldersToTheTrash)
{
    const QString outer = folders.makeRepository(QStringLiteral("outer"));
    const QString inner = folders.makeRepository(QStringLiteral("outer/inner"));
    const QString kept = folders.makeRepository(QStringLiteral("kept"));
    drop(folderData({outer, inner, kept}), QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/outer inner kept)"))) << rows().toStdString();

    outline().setCurrentItem(row(QStringLiteral("kept")));
    runCommand("deleteBookmark:");
    QMessageBox* question = waitForAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Delete Repository"));
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(question));
    // The alert says what goes with the row whatever the answer: its name and place in the list.
    EXPECT_TRUE(question->informativeText().startsWith(QStringLiteral(
        "You are about to delete the repository “kept”. Its name and place in the list are removed "
        "either way.")))
        << question->informativeText().toStdString();
    clickButton(*question, QStringLiteral("Keep Files"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/outer inner)")));
    EXPECT_TRUE(QFileInfo::exists(kept));
    ErrorPtr error;
    EXPECT_TRUE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(kept), mainContext(), &error));

    outline().clearSelection();
    row(QStringLiteral("outer"))->setSelected(true);
    row(QStringLiteral("inner"))->setSelected(true);
    runCommand("deleteBookmarks:");
    question = waitForAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Delete Repositories"));
    EXPECT_TRUE(question->informativeText().startsWith(
        QStringLiteral("You are about to delete 2 repositories. Their names and places in the list are "
                       "removed either way.")))
        << question->informativeText().toStdString();
    clickButton(*question, QStringLiteral("Move to Trash"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/)"))) << rows().toStdString();
    EXPECT_FALSE(QFileInfo::exists(outer));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(outer), mainContext(), &error));
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(inner), mainContext(), &error));
}

// The question names what the user selected: a group holding one repository is named as the group.
// From the keyboard: Delete or Backspace on the selected rows asks as the Delete command does.
TEST_F(BookmarksViewTest, theDeleteAndBackspaceKeysAskToDeleteTheSelectedRows)
{
    drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                     folders.makeRepository(QStringLiteral("beta")),
                     folders.makeRepository(QStringLiteral("gamma"))}),
         QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta gamma)"))) << rows().toStdString();
    outline().setFocus();
    outline().setCurrentItem(row(QStringLiteral("alpha")));
    QTest::keyClick(&outline(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&outline(), Qt::Key_Delete);
    // Held weakly: the alert may be deleted as it closes.
    QPointer<QMessageBox> question = waitForAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Delete Repositories"));
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !question || !question->isVisible(); }));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha beta gamma)"));

    outline().setCurrentItem(row(QStringLiteral("gamma")));
    QTest::keyClick(&outline(), Qt::Key_Backspace);
    question = waitForAlert();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->informativeText().contains(QStringLiteral("“gamma”")));
    clickButton(*question, QStringLiteral("Keep Files"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folders.path(QStringLiteral("gamma"))));
}

TEST_F(BookmarksViewTest, deletingAGroupOfOneRepositoryNamesTheGroup)
{
    ASSERT_EQ(drop(folderData({folders.makeRepository(QStringLiteral("alpha"))}), QPoint(20, 300)),
              Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)"))) << rows().toStdString();
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(
        QStringLiteral("alpha"), QStringLiteral("Work"), QStringLiteral("alpha"),
        QStringLiteral("Repositories/alpha Work/))"), QStringLiteral("Repositories/Work/alpha))")));
    outline().setCurrentItem(row(QStringLiteral("Work")));
    runCommand("deleteBookmark:");
    QMessageBox* question = waitForAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Delete Repository"));
    EXPECT_TRUE(question->informativeText().startsWith(
        QStringLiteral("You are about to delete the repository “Work”.")))
        << question->informativeText().toStdString();
    clickButton(*question, QStringLiteral("Cancel"));
    drainMainQueue();
    EXPECT_EQ(rows(), QStringLiteral("Repositories/Work/alpha))"));
}

TEST_F(BookmarksViewTest, theFilterShowsTheMatchingRepositoriesAndTheWholeTreeWhenCleared)
{
    drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                     folders.makeRepository(QStringLiteral("beta"))}),
         QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)")));
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(QStringLiteral("beta"), QString(), QStringLiteral("alpha"),
                                             QStringLiteral("Repositories/alpha beta New Group/))"),
                                             QStringLiteral("Repositories/beta New Group/alpha))")));

    // The window's search field filters the manager shown in that window, as does Find.
    VLBookmarksViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto controller = windows.createWindowController();
    controller->showBookmarks();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    auto* shown = dynamic_cast<VLBookmarksViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    const QTreeWidget& shownOutline = *shown->sidebarViewController().outlineView();
    const auto shownRows = [&] { return describe(shownOutline.invisibleRootItem()); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows() == "Repositories/beta New Group/alpha))"; }))
        << shownRows().toStdString();
    VLSearchController* search =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(controller->window());
    ASSERT_TRUE(search && search->searchField());
    EXPECT_EQ(search->searchField()->placeholderText(), "Search for Repositories");
    QAction find;
    find.setObjectName(QStringLiteral("findInContext:"));
    ASSERT_TRUE(KDResponderChain::validateItem(&find, controller->window()));
    ASSERT_TRUE(KDResponderChain::sendAction(find.objectName(), &find, controller->window()));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return search->searchField()->hasFocus(); }));
    QTest::keyClicks(search->searchField(), QStringLiteral("a"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows() == "Repositories/beta alpha)"; }))
        << shownRows().toStdString();
    // The matches are no tree: a row dragged among them keeps its place in its group.
    const QTreeWidgetItem* betaRow =
        shownOutline.findItems("beta", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(betaRow);
    EXPECT_EQ(dropOn(shownOutline.viewport(), rowData({QStringLiteral("alpha")}),
                     shownOutline.visualItemRect(betaRow).topLeft() + QPoint(40, 1)),
              Qt::IgnoreAction);
    // Each keystroke changes only the rows that come or go.
    const QTreeWidgetItem* alphaRow =
        shownOutline.findItems("alpha", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QTest::keyClicks(search->searchField(), QStringLiteral("lp"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows() == "Repositories/alpha)"; }))
        << shownRows().toStdString();
    EXPECT_EQ(shownOutline.findItems("alpha", Qt::MatchExactly | Qt::MatchRecursive).value(0), alphaRow);
    search->searchField()->selectAll();
    QTest::keyClick(search->searchField(), Qt::Key_Backspace);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows() == "Repositories/beta New Group/alpha))"; }))
        << shownRows().toStdString();
    windows.closeAllWindows();
    windows.removeAllWindowControllers();

    // What the manager looks like with a tree, for whoever runs the test with a folder for it.
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("repositories-manager.png")));
}

// A search keeps the selected row while it matches; one that hides it selects it again as it ends,
// unless the user chose another row meanwhile.
TEST_F(BookmarksViewTest, aRowASearchHidesIsSelectedAgainWhenTheSearchEnds)
{
    drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                     folders.makeRepository(QStringLiteral("beta")),
                     folders.makeRepository(QStringLiteral("gamma"))}),
         QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta gamma)"))) << rows().toStdString();
    VLBookmarksViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto closeWindows = qScopeGuard([&] {
        windows.closeAllWindows();
        windows.removeAllWindowControllers();
    });
    const auto controller = windows.createWindowController();
    controller->showBookmarks();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    auto* shown = dynamic_cast<VLBookmarksViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    QTreeWidget& shownOutline = *shown->sidebarViewController().outlineView();
    const auto shownRows = [&] { return describe(shownOutline.invisibleRootItem()); };
    const auto selectedTitles = [&] {
        QStringList titles;
        for (const QTreeWidgetItem* selected : shownOutline.selectedItems())
            titles << selected->text(0);
        return titles.join(QLatin1Char(','));
    };
    const auto shownBookmark = [&] {
        const auto bookmark = shown->detailViewType() == VLBookmarksDetailViewType::Detail
                                  ? shown->detailViewController().bookmark()
                                  : nullptr;
        return bookmark ? bookmark->name() : QString();
    };
    const auto click = [&](const QString& title) {
        const QTreeWidgetItem* found =
            shownOutline.findItems(title, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(found) << title.toStdString();
        QTest::mouseClick(shownOutline.viewport(), Qt::LeftButton, {},
                          shownOutline.visualItemRect(found).center());
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows() == "Repositories/alpha beta gamma)"; }))
        << shownRows().toStdString();
    VLSearchController* search =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(controller->window());
    ASSERT_TRUE(search && search->searchField());
    const auto searchFor = [&](const QString& text, const QString& expectedRows) {
        search->searchField()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(search->searchField(), Qt::Key_Backspace);
        else
            QTest::keyClicks(search->searchField(), text);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows() == expectedRows; }))
            << text.toStdString() << ": " << shownRows().toStdString();
    };

    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("beta")));
    ASSERT_EQ(selectedTitles(), "beta");
    searchFor(QStringLiteral("bet"), QStringLiteral("Repositories/beta)"));
    EXPECT_EQ(selectedTitles(), "beta") << "a match stays selected";
    EXPECT_EQ(shownBookmark(), "beta");
    searchFor(QStringLiteral("gam"), QStringLiteral("Repositories/gamma)"));
    EXPECT_EQ(selectedTitles(), "");
    searchFor(QStringLiteral("be"), QStringLiteral("Repositories/beta)"));
    EXPECT_EQ(selectedTitles(), "beta") << "back in the list, it is selected again";
    searchFor(QStringLiteral("gam"), QStringLiteral("Repositories/gamma)"));
    searchFor(QString(), QStringLiteral("Repositories/alpha beta gamma)"));
    EXPECT_EQ(selectedTitles(), "beta");
    EXPECT_EQ(shownBookmark(), "beta");

    // A row chosen during the search is the one selected after it.
    searchFor(QStringLiteral("alp"), QStringLiteral("Repositories/alpha)"));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("alpha")));
    searchFor(QStringLiteral("gam"), QStringLiteral("Repositories/gamma)"));
    searchFor(QString(), QStringLiteral("Repositories/alpha beta gamma)"));
    EXPECT_EQ(selectedTitles(), "alpha");
    EXPECT_EQ(shownBookmark(), "alpha");
}

// The empty pane's drop zone bookmarks dropped folders at the top of the selected group (one plain
// folder: the offer to create a repository) and asks the window to open the clone dialogue for one
// dropped remote, nothing else.
TEST_F(BookmarksViewTest, theDropZoneTakesFoldersIntoTheSelectedGroupAndOffersOneRemoteForCloning)
{
    // Stands in for the window's clone command, which the clone area above answers.
    struct CloneRequests : KDResponder {
        CloneRequests()
        {
            registerAction(QStringLiteral("cloneRepositoryAtURL:"), [this](QObject* sender) {
                urls << qobject_cast<QAction*>(sender)->data().toString();
            });
        }
        QStringList urls;
    } cloneRequests;
    KDResponderChain::setApplicationResponder(&cloneRequests);
    const auto restore = qScopeGuard([] { KDResponderChain::setApplicationResponder(nullptr); });
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    const QString plain = folders.path(QStringLiteral("plain"));
    QDir().mkpath(plain);
    ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Empty);
    VLBookmarksDropZoneView* zone = manager.emptySelectionViewController().dropZoneView();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->isVisible());
    const QPoint middle = zone->rect().center();

    EXPECT_EQ(dropOn(zone, folderData({plain}), middle), Qt::CopyAction);
    EXPECT_EQ(zone->numberOfValidItemsForDrop(), 0);
    QMessageBox* offer = waitForAlert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->objectName(), QStringLiteral("VLBookmarksNoGitRepositoryFoundViewController"));
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(offer));
    offer->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dropOn(zone, folderData({plain, folders.path(QStringLiteral("missing"))}), middle),
              Qt::IgnoreAction);
    EXPECT_EQ(dropOn(zone, folderData({plain, alpha}), middle), Qt::CopyAction);
    EXPECT_EQ(zone->numberOfValidItemsForDrop(), 1);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)"))) << rows().toStdString();

    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(QStringLiteral("alpha"), QString(), QStringLiteral("alpha"),
                                             QStringLiteral("Repositories/alpha New Group/))"),
                                             QStringLiteral("Repositories/New Group/alpha))")));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("New Group"))));
    ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Empty);
    EXPECT_EQ(dropOn(zone, folderData({beta}), middle), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/New Group/beta alpha))"))) << rows().toStdString();

    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"https://example.com/team/app.git", true},
        {"ssh://git@example.com:2222/team/app.git", true},
        {"git://example.com/app", true},
        {"git@example.com:team/app.git", true},
        {"ext::sh -c touch% /tmp/pwned", false},
        {"ext::ssh", false},
        {"file:///srv/app.git", false},
        {"/srv/app.git", false},
        {"-uhttps://example.com/app", false},
        {"ssh://-oProxyCommand=touch/app", false},
        {"git@-oProxyCommand=x:app", false},
        {"ftp://example.com/app", false},
        {"https:///app", false},
        {"https://example.com/a\nhttps://example.com/b", false},
        {"", false},
    };
    for (const Case& test : cases) {
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(test.text));
        EXPECT_EQ(dropOn(zone, data, middle), test.taken ? Qt::CopyAction : Qt::IgnoreAction) << test.text;
        const QStringList expected = test.taken ? QStringList{QString::fromUtf8(test.text)} : QStringList();
        EXPECT_EQ(cloneRequests.urls, expected) << test.text;
        cloneRequests.urls.clear();
    }
    EXPECT_EQ(rows(), QStringLiteral("Repositories/New Group/beta alpha))")) << "a text adds no bookmark";
}

// A keyboard user reaches the drop zone's buttons with Tab, as the list's "+" and action menus.
TEST_F(BookmarksViewTest, tabReachesTheDropZonesButtons)
{
    ASSERT_EQ(manager.detailViewType(), VLBookmarksDetailViewType::Empty);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    outline().setFocus();
    QStringList reached;
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
            reached << button->text();
    }
    for (const char* title : {"Add", "Create", "Clone"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(title)))
            << title << ": " << qPrintable(reached.join(", "));
}

// A bookmark's view reference opens the manager in the window with that bookmark selected and shown;
// an identifier no bookmark has selects nothing new.
TEST_F(BookmarksViewTest, aBookmarksViewReferenceShowsTheManagerOnThatBookmark)
{
    drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                     folders.makeRepository(QStringLiteral("beta"))}),
         QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)")));
    QString betaIdentifier;
    for (const auto& bookmark : VLBookmark::fetchAllBookmarksWithManagedObjectContext(mainContext(), nullptr)
                                    .value_or(QList<std::shared_ptr<VLBookmark>>()))
        if (bookmark->name() == QLatin1String("beta"))
            betaIdentifier = bookmark->identifier();
    ASSERT_FALSE(betaIdentifier.isEmpty());

    VLBookmarksViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto controller = windows.createWindowController();
    const auto showBookmark = [&](const QString& identifier) {
        const auto url = VLViewReferenceManager::sharedManager().viewReferenceURLForIdentifier(
            QStringLiteral("mainView.Bookmark"), {{QStringLiteral("bookmarkIdentifier"), identifier}});
        ASSERT_TRUE(url.has_value());
        controller->showViewForViewReferenceURL(*url);
    };
    showBookmark(betaIdentifier);
    controller->showWindow();
    auto* shown = dynamic_cast<VLBookmarksViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(controller->mainContentViewController().currentContentType(), VLMainContentType::Bookmarks);
    EXPECT_EQ(shown->detailViewType(), VLBookmarksDetailViewType::Detail);
    ASSERT_NE(shown->detailViewController().bookmark(), nullptr);
    EXPECT_EQ(shown->detailViewController().bookmark()->name(), QStringLiteral("beta"));
    showBookmark(QStringLiteral("no-such-bookmark"));
    EXPECT_EQ(shown->detailViewController().bookmark()->name(), QStringLiteral("beta"));
    windows.closeAllWindows();
    windows.removeAllWindowControllers();
}

// The groups open at quitting are open at the next start, whether the user opened them or they
// opened as repositories went in; a group the user closed stays closed, and the root stays open.
TEST_F(BookmarksViewTest, theGroupsOpenAtQuittingAreOpenAtTheNextStart)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    ASSERT_EQ(drop(folderData({alpha}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)"))) << rows().toStdString();
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(
        QStringLiteral("alpha"), QStringLiteral("Work"), QStringLiteral("alpha"),
        QStringLiteral("Repositories/alpha Work/))"), QStringLiteral("Repositories/Work/alpha))")));
    const auto openRows = [](const VLBookmarksSidebarOutlineView& outline) {
        QStringList open;
        for (const QTreeWidgetItem* item :
             outline.findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (item->isExpanded())
                open << item->text(0);
        return open.join(QStringLiteral(", "));
    };
    // The manager of the next start, over the same store and settings.
    const auto openRowsAtTheNextStart = [&] {
        VLBookmarksViewController next;
        QWidget nextWindow;
        auto* layout = new QVBoxLayout(&nextWindow);
        layout->addWidget(next.view());
        nextWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&nextWindow));
        VLBookmarksSidebarOutlineView& nextOutline = *next.sidebarViewController().outlineView();
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return !nextOutline.findItems(QStringLiteral("alpha"), Qt::MatchExactly | Qt::MatchRecursive)
                        .isEmpty();
        }));
        return openRows(nextOutline);
    };
    EXPECT_EQ(openRows(outline()), QStringLiteral("Repositories, Work"));
    EXPECT_EQ(openRowsAtTheNextStart(), QStringLiteral("Repositories, Work"));
    row(QStringLiteral("Work"))->setExpanded(false);
    EXPECT_EQ(openRowsAtTheNextStart(), QStringLiteral("Repositories"));
}

// The selected row's icon is drawn in the selected title's colour: in its own colour, blended into
// the highlight, it all but vanished.
// Rows stored open of which none is in the tree are an earlier store's (one rebuilt from the backup
// gives every row a new identifier): the root shows open, as at a first start. A root the user
// closed stays closed.
TEST_F(BookmarksViewTest, rowsStoredOpenByAnEarlierStoreLeaveTheRootOpen)
{
    ASSERT_EQ(drop(folderData({folders.makeRepository(QStringLiteral("alpha"))}), QPoint(20, 300)),
              Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha)"))) << rows().toStdString();
    const struct {
        const char* name;
        QStringList stored;
        bool isRootOpen;
    } cases[] = {
        {"an earlier store's rows", {QStringLiteral("x-velto-store://gone/VLBookmark/p1")}, true},
        {"the root closed by the user", {}, false},
    };
    for (const auto& stored : cases) {
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLBookmarksSidebarAutosaveName),
                                                      stored.stored);
        VLBookmarksViewController next;
        QWidget nextWindow;
        auto* layout = new QVBoxLayout(&nextWindow);
        layout->addWidget(next.view());
        nextWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nextWindow));
        VLBookmarksSidebarOutlineView& nextOutline = *next.sidebarViewController().outlineView();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return nextOutline.topLevelItemCount() == 1; })) << stored.name;
        EXPECT_EQ(nextOutline.topLevelItem(0)->isExpanded(), stored.isRootOpen) << stored.name;
    }
}

TEST_F(BookmarksViewTest, aSelectedRowsIconTakesTheSelectedTitlesColour)
{
    showRepository(folders.makeRepository(QStringLiteral("tools")), QStringLiteral("tools"));
    QTreeWidgetItem* tools = row(QStringLiteral("tools"));
    ASSERT_TRUE(tools && tools->isSelected());
    QApplication::processEvents();
    const QImage image = outline().viewport()->grab().toImage();
    const QRect cell = outline().visualItemRect(tools);
    const QColor background = image.pixelColor(cell.right() - 2, cell.center().y());
    const QColor selectedTitle = outline().palette().color(QPalette::Active, QPalette::HighlightedText);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int inked = 0;
    int nearerTheTitle = 0;
    const int iconEnd = cell.left() + outline().style()->pixelMetric(QStyle::PM_SmallIconSize) + 6;
    for (int x = cell.left(); x < iconEnd; ++x)
        for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel, background) < 60)
                continue;
            ++inked;
            if (distance(pixel, selectedTitle) < distance(pixel, background))
                ++nearerTheTitle;
        }
    ASSERT_GT(inked, 10) << "the icon is drawn";
    EXPECT_GT(nearerTheTitle * 2, inked) << nearerTheTitle << " of " << inked;
}

TEST_F(BookmarksViewTest, aRightClickLeavesTheSelectionShownAndItsMenuActsOnTheClickedRow)
{
    showRepository(folders.makeRepository(QStringLiteral("tools")), QStringLiteral("tools"));
    showRepository(folders.makeRepository(QStringLiteral("app")), QStringLiteral("app"));
    ASSERT_EQ(manager.detailViewController().bookmarkTitle(), QStringLiteral("app"));
    const auto selection = [&] {
        QStringList titles;
        for (const QTreeWidgetItem* item : outline().selectedItems())
            titles << item->text(0);
        return titles.join(QStringLiteral(", "));
    };
    const QPoint position = centre(row(QStringLiteral("tools")));
    // The row's leading edge, clear of its title whatever the sidebar's width.
    const auto rowImage = [&] {
        const QRect rect = outline().visualItemRect(row(QStringLiteral("tools")));
        return outline().viewport()->grab(QRect(rect.topLeft(), QSize(4, rect.height()))).toImage();
    };

    // As the window system delivers a right click: the press, then the context-menu request.
    QTest::mousePress(outline().viewport(), Qt::RightButton, {}, position);
    const QImage unmarked = rowImage();
    QStringList titles;
    QString selectedWhileOpen;
    QString shownWhileOpen;
    bool marked = false;
    const OpenMenuStep readMenu([&](QMenu& menu) {
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                titles << action->text();
        selectedWhileOpen = selection();
        shownWhileOpen = manager.detailViewController().bookmarkTitle();
        marked = rowImage() != unmarked;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("Open “tools”"))
                action->trigger();
        menu.close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, position,
                              outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &request);
    QTest::mouseRelease(outline().viewport(), Qt::RightButton, {}, position);
    drainMainQueue();

    EXPECT_TRUE(titles.contains(QStringLiteral("Open “tools”")))
        << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(selectedWhileOpen, QStringLiteral("app"));
    EXPECT_EQ(shownWhileOpen, QStringLiteral("app"));
    EXPECT_TRUE(marked) << "the clicked row is marked while its menu is open";
    EXPECT_EQ(rowImage(), unmarked) << "the mark goes with the menu";
    EXPECT_EQ(selection(), QStringLiteral("app"));
    EXPECT_EQ(manager.detailViewController().bookmarkTitle(), QStringLiteral("app"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !opened.isEmpty(); }, 30000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->name(), QStringLiteral("tools"));
}

// An '&' is no shortcut mark, and a tab reads as it does in the outline, not as a space.
TEST_F(BookmarksViewTest, theActionMenuNamesARepositoryWithAnAmpersandOrATabAsItIsShown)
{
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {"R&D", "R&D"},
        {"tab\tname", VLSingleLineText::fromText("tab\tname")},
    };
    for (const auto& [name, shownName] : cases) {
        SCOPED_TRACE(name.toStdString());
        showRepository(folders.makeRepository(name), name);
        auto* button = outline().window()->findChild<QToolButton*>(QStringLiteral("bookmarksActionButton"));
        ASSERT_TRUE(button && button->menu());
        Q_EMIT button->menu()->aboutToShow();
        QStringList shown;
        for (const QAction* action : button->menu()->actions())
            if (!action->isSeparator())
                shown << action->iconText();
        for (const QString& title :
             {QString::fromUtf8("Open “%1”"), QString::fromUtf8("Open “%1” in New Window"),
              QString::fromUtf8("Delete “%1”…")})
            EXPECT_TRUE(shown.contains(title.arg(shownName)))
                << shown.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(BookmarksViewTest, aRepositoryShowsItsLocationWorkingCopyAndRemotesWithTheirCommands)
{
    // What the identity area was asked for, as it is in the application.
    QStringList asked;
    VLSettingsGitUserItem::setUserProfilesMenuProvider(
        [&asked](QMenu&, const VLSettingsGitUserItem& item, QWidget*) {
            asked << item.userName() + QLatin1Char('|') + item.userEmailAddress() + QLatin1Char('|') +
                         item.userGPGKey() + QLatin1Char('|') +
                         (item.repository() ? item.repository()->fileURL().toLocalFile() : QString());
        });
    const auto restoreProvider = qScopeGuard([] { VLSettingsGitUserItem::setUserProfilesMenuProvider({}); });
    const QString path = folders.makeRepository(QStringLiteral("app"));
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                 QStringLiteral("git@example.com:team/app.git")},
                QStringLiteral("app"));
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("backup"),
                 folders.makeBareRepository()},
                QStringLiteral("app"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Ada Lovelace")},
                QStringLiteral("app"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("ada@example.com")},
                QStringLiteral("app"));
    showRepository(path, QStringLiteral("app"));
    EXPECT_EQ(manager.detailViewController().bookmarkTitle(), QStringLiteral("app"));
    const QStringList expected = {
        QStringLiteral("Repository [Open Delete]"),
        QStringLiteral("Location: ") + path,
        QStringLiteral("Last Opened: "),
        QStringLiteral("Last Commit: LOADED"),
        QStringLiteral("User Description:  [Edit]"),
        QStringLiteral("Committer Identity: Ada Lovelace <ada@example.com> [Edit]"),
        QStringLiteral("Working Copy"),
        QStringLiteral("Current Branch: main"),
        QStringLiteral("Status: No changes (disabled)"),
        QStringLiteral("Remotes"),
        QStringLiteral("origin: git@example.com:team/app.git [View in Browser]"),
        QStringLiteral("backup: ") + folders.path(QStringLiteral("remote.git")),
    };
    // The latest commit's date arrives from the background; its text is the locale's.
    const auto normalized = [&] {
        QStringList rows = settingsRows();
        if (rows.size() > 3 && rows[3] != QStringLiteral("Last Commit: "))
            rows[3] = QStringLiteral("Last Commit: LOADED");
        return rows;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return normalized() == expected; }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(settingsButton(QStringLiteral("revealRemoteInBrowser:"))->property("representedObject").toUrl(),
              QUrl(QStringLiteral("https://example.com/team/app")));

    // The URLs come from the remotes' records: a URL changed outside shows after the next reload.
    folders.git({QStringLiteral("remote"), QStringLiteral("set-url"), QStringLiteral("origin"),
                 QStringLiteral("https://example.com/team/renamed.git")},
                QStringLiteral("app"));
    VLGitRepositoryController::sharedControllerForRepository(
        manager.detailViewController().bookmark()->repository())
        ->reloadWithOptions(8);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().contains(
                QStringLiteral("origin: https://example.com/team/renamed.git [View in Browser]"));
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(settingsButton(QStringLiteral("revealRemoteInBrowser:"))->property("representedObject").toUrl(),
              QUrl(QStringLiteral("https://example.com/team/renamed")));

    // The identity's avatar asks the identity area for its profiles menu as it opens, naming this
    // repository's identity with its key; a changed key alone reaches the next menu.
    const auto openIdentityMenu = [&] {
        VLSettingsTableView* table = manager.detailViewController().repositoryViewController().tableView();
        auto* avatar = table->findChild<QToolButton*>(QStringLiteral("userImageButton"));
        ASSERT_TRUE(avatar && avatar->menu());
        Q_EMIT avatar->menu()->aboutToShow();
    };
    folders.git({QStringLiteral("config"), QStringLiteral("user.signingkey"), QStringLiteral("ABCDEF01")},
                QStringLiteral("app"));
    VLGitRepositoryController::sharedControllerForRepository(
        manager.detailViewController().bookmark()->repository())
        ->reloadWithOptions(127);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            openIdentityMenu();
            return !asked.isEmpty() && asked.last().contains(QStringLiteral("ABCDEF01"));
        },
        30000))
        << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(asked.last(), QStringLiteral("Ada Lovelace|ada@example.com|ABCDEF01|") + path);

    QTest::mouseClick(settingsButton(QStringLiteral("openRepository:")), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !opened.isEmpty(); }, 30000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->fileURL(), QUrl::fromLocalFile(path));
}

// In a narrow window the page keeps its rows inside it: a long remote URL gives way with an
// ellipsis (the whole URL in its tool tip) and its button stays in sight, instead of running
// past the page's edge.
TEST_F(BookmarksViewTest, aNarrowPageCutsLongRemoteURLsWithAnEllipsisInsideIt)
{
    const QString path = folders.makeRepository(QStringLiteral("app"));
    const QString web =
        QStringLiteral("git@git.example.com:a-rather-long-team-name/a-rather-long-repository.git");
    const QString local =
        folders.makeBareRepository(QStringLiteral("a-rather-long-folder-for-the-backup.git"));
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), web},
                QStringLiteral("app"));
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("backup"), local},
                QStringLiteral("app"));
    window->resize(640, 600);
    showRepository(path, QStringLiteral("app"));
    VLSettingsTableView* table = manager.detailViewController().repositoryViewController().tableView();
    const auto valueOf = [&](const QString& title) -> VLElidingLabel* {
        for (QWidget* row : table->rowViews())
            if (const auto* label = row->findChild<QLabel*>(QStringLiteral("title"));
                label && label->text() == title)
                return row->findChild<VLElidingLabel*>(QStringLiteral("value"));
        return nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return valueOf(QStringLiteral("backup")) != nullptr; }, 30000));
    pumpMainQueueUntil([] { return false; }, 300);
    const int pageWidth = table->viewport()->width();
    for (const auto& [name, url] :
         {std::pair{QStringLiteral("origin"), web}, std::pair{QStringLiteral("backup"), local}}) {
        SCOPED_TRACE(name.toStdString());
        VLElidingLabel* value = valueOf(name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text(), url);
        EXPECT_TRUE(value->elidedText().endsWith(QStringLiteral("…"))) << value->elidedText().toStdString();
        EXPECT_LE(value->mapTo(table->viewport(), QPoint(value->width(), 0)).x(), pageWidth);
        for (const QPushButton* button : value->parentWidget()->findChildren<QPushButton*>())
            EXPECT_LE(button->mapTo(table->viewport(), QPoint(button->width(), 0)).x(), pageWidth)
                << button->text().toStdString();
    }
}

// At 640 px the room a remote row's View in Browser keeps while hidden had left its URL cut to
// "h…" beside a blank: the URL runs on into that room until the pointer brings the button, and then
// gives way to it.
TEST_F(BookmarksViewTest, aNarrowPageShowsMoreOfARemoteURLWhileItsButtonWaitsForThePointer)
{
    const QString path = folders.makeRepository(QStringLiteral("app"));
    const QString web =
        QStringLiteral("https://git.example.com/a-rather-long-team-name/a-rather-long-repository.git");
    folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), web},
                QStringLiteral("app"));
    window->resize(640, 600);
    showRepository(path, QStringLiteral("app"));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return settingsButton(QStringLiteral("revealRemoteInBrowser:")); }, 30000));
    pumpMainQueueUntil([] { return false; }, 300);
    QWidget* buttons = settingsButton(QStringLiteral("revealRemoteInBrowser:"))->parentWidget();
    auto* row = qobject_cast<VLSettingsCellView*>(buttons->parentWidget());
    ASSERT_TRUE(row);
    auto* value = row->findChild<VLElidingLabel*>(QStringLiteral("value"));
    ASSERT_TRUE(value);
    ASSERT_EQ(value->text(), web);
    const auto shownWidth = [&] { return value->fontMetrics().horizontalAdvance(value->elidedText()); };
    ASSERT_FALSE(buttons->isVisible());
    EXPECT_GT(shownWidth(), buttons->width()) << value->elidedText().toStdString();
    EXPECT_TRUE(value->elidedText().endsWith(QStringLiteral("…"))) << value->elidedText().toStdString();
    EXPECT_LE(value->geometry().right(), buttons->geometry().right());

    const QPoint inside = row->rect().center();
    QEnterEvent enter(inside, row->mapTo(row->window(), inside), row->mapToGlobal(inside));
    QApplication::sendEvent(row, &enter);
    ASSERT_TRUE(buttons->isVisible());
    EXPECT_LT(value->geometry().right(), buttons->geometry().left()) << "the URL gives way to the button";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    ASSERT_FALSE(buttons->isVisible());
    EXPECT_GT(shownWidth(), buttons->width()) << value->elidedText().toStdString();
}

TEST_F(BookmarksViewTest, detachedBareAndMissingRepositoriesShowTheirOwnRows)
{
    const QString detached =
        folders.makeRepository(RepositoryState::DetachedHead, QStringLiteral("detached"));
    const QString shortHash =
        QString::fromUtf8(
            folders.git({QStringLiteral("rev-parse"), QStringLiteral("--short=7"), QStringLiteral("HEAD")},
                        QStringLiteral("detached")))
            .trimmed();
    showRepository(detached, QStringLiteral("detached"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().contains(QStringLiteral("Current Branch: %1 (detached)").arg(shortHash));
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(settingsRows().contains(QStringLiteral("Status: No changes (disabled)")));
    EXPECT_EQ(settingsRows().last(), QStringLiteral("Remotes"));

    // No commit yet: the branch HEAD names, which the first commit starts, as git says it.
    const QString empty = folders.makeRepository(QStringLiteral("empty"), false);
    folders.git({QStringLiteral("symbolic-ref"), QStringLiteral("HEAD"), QStringLiteral("refs/heads/trunk")},
                QStringLiteral("empty"));
    showRepository(empty, QStringLiteral("empty"));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Current Branch: trunk")); }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();

    const QString bare = folders.makeRepository(RepositoryState::Bare, QStringLiteral("bare.git"));
    showRepository(bare, QStringLiteral("bare"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().value(1) == QStringLiteral("Location: ") + bare; }, 30000));
    EXPECT_FALSE(settingsRows().contains(QStringLiteral("Working Copy")));
    EXPECT_EQ(settingsRows().last(), QStringLiteral("Remotes"));

    // A folder gone: the warning first, no open or delete on the group, and Remove asks to delete.
    QTreeWidgetItem* detachedRow = row(QStringLiteral("detached"));
    ASSERT_TRUE(detachedRow);
    EXPECT_FALSE(detachedRow->data(0, Qt::ForegroundRole).isValid());
    QDir(detached).removeRecursively();
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("detached"))));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsButton(QStringLiteral("reloadRepository:")) != nullptr; }, 30000));
    QTest::mouseClick(settingsButton(QStringLiteral("reloadRepository:")), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]") &&
                   settingsRows().value(1) == QStringLiteral("Repository") && settingsRows().size() == 5;
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    // Its row dims as soon as the record knows, the same row: the list was not reloaded for it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detachedRow->data(0, Qt::ForegroundRole).isValid(); }));
    EXPECT_EQ(row(QStringLiteral("detached")), detachedRow);
    // Without a folder there are no files to ask about: the bookmark goes at once.
    QTest::mouseClick(settingsButton(QStringLiteral("deleteRepository:")), Qt::LeftButton);
    EXPECT_TRUE(waitForRows(QStringLiteral("Repositories/bare empty)"))) << rows().toStdString();
}

// The page of a repository whose folder is deleted or moved away while it shows says so by itself,
// and its row dims, without a Refresh: the list's window may never become main again to reload it.
TEST_F(BookmarksViewTest, aShownRepositoryWhoseFolderGoesIsShownMissingWithoutARefresh)
{
    const struct {
        const char* name;
        const char* folder;
        std::function<bool(const QString&)> takeAway;
    } cases[] = {
        {"deleted", "shop", [](const QString& path) { return QDir(path).removeRecursively(); }},
        {"moved", "tools",
         [](const QString& path) { return QDir().rename(path, path + QStringLiteral("-moved")); }},
        {"its Git directory deleted", "site",
         [](const QString& path) { return QDir(path + QStringLiteral("/.git")).removeRecursively(); }},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.folder);
        const QString path = folders.makeRepository(name);
        showRepository(path, name);
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        // The reloads of the page's showing are over: none of them sees the folder go.
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ASSERT_TRUE(c.takeAway(path)) << c.name;
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]");
            },
            30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return row(name)->data(0, Qt::ForegroundRole).isValid(); }))
            << c.name;
    }
}

// A repository whose HEAD is damaged is there, so it is neither missing nor to be located: its
// page says what git cannot read, the bookmark stays, and a Refresh after the repair shows it again.
TEST_F(BookmarksViewTest, aRepositoryWithADamagedHeadSaysWhyAndComesBackWhenRepaired)
{
    const QString path = folders.makeRepository(QStringLiteral("blog"));
    showRepository(path, QStringLiteral("blog"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    const auto writeHead = [&](const QByteArray& text) {
        QFile head(path + QStringLiteral("/.git/HEAD"));
        return head.open(QIODevice::WriteOnly | QIODevice::Truncate) && head.write(text) == text.size();
    };
    const auto refresh = [&] {
        manager.detailViewController().repositoryViewController().reloadRepository();
    };
    for (const QByteArray& damaged : {QByteArray("garbage\n"), QByteArray("ref: heads/main\n")}) {
        ASSERT_TRUE(writeHead(damaged));
        refresh();
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                return settingsRows().value(0) ==
                       QStringLiteral(
                           "The repository at “%1” is damaged: its file “.git/HEAD” names no branch "
                           "or commit, so Git does not open it. [Refresh Remove]")
                           .arg(path);
            },
            30000))
            << damaged.constData() << settingsRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return row(QStringLiteral("blog"))->data(0, Qt::ForegroundRole).isValid(); }));
        ASSERT_TRUE(writeHead("ref: refs/heads/main\n"));
        QTest::mouseClick(settingsButton(QStringLiteral("reloadRepository:")), Qt::LeftButton);
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << settingsRows().join(QLatin1Char('\n')).toStdString();
    }
}

// Open and Delete, and for a missing folder Refresh and Remove, show without the pointer over their
// rows; the other rows' buttons wait for it.
TEST_F(BookmarksViewTest, theRepositoryAndWarningRowsShowTheirButtonsWithoutThePointerOverThem)
{
    const auto shownButtons = [this] {
        QStringList shown;
        VLSettingsTableView* table = manager.detailViewController().repositoryViewController().tableView();
        for (QWidget* row : table->rowViews())
            for (const QPushButton* button : row->findChildren<QPushButton*>())
                if (button->isVisibleTo(table))
                    shown << button->text();
        return shown.join(QLatin1Char(' ')).toStdString();
    };
    const QString path = folders.makeRepository(QStringLiteral("shop"));
    showRepository(path, QStringLiteral("shop"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(settingsRows().contains(QStringLiteral("User Description:  [Edit]")));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownButtons() == "Open Delete"; })) << shownButtons();

    QDir(path).removeRecursively();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().value(0) ==
                   QStringLiteral("Repository does not exist. [Locate… Refresh Remove]");
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownButtons() == "Locate… Refresh Remove"; }))
        << shownButtons();
}

// A repository shown missing comes back by itself, page and row, once its folder is there again:
// moved back, its Git directory back, or made anew where it was.
TEST_F(BookmarksViewTest, aShownRepositoryWhoseFolderComesBackIsShownAgainWithoutARefresh)
{
    for (const FolderAbsence& c : folderAbsences()) {
        const QString name = QString::fromLatin1(c.folder);
        const QString path = folders.makeRepository(name);
        showRepository(path, name);
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(c.takeAway(path)) << c.name;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]");
            },
            30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return row(name)->data(0, Qt::ForegroundRole).isValid(); }))
            << c.name;
        // Its reloads are over: what follows is the folder's own doing.
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();

        ASSERT_TRUE(c.bringBack(path)) << c.name;
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !row(name)->data(0, Qt::ForegroundRole).isValid(); }))
            << c.name << ": the row is no longer dimmed";
    }
}

// A row that another window's reload dimmed while its folder was gone lights up by itself once the
// folder is back, while another row is the one shown.
TEST_F(BookmarksViewTest, aDimmedRowThatIsNotShownLightsUpWhenItsFolderComesBack)
{
    const QString shown = folders.makeRepository(QStringLiteral("shown"));
    for (const FolderAbsence& c : folderAbsences()) {
        const QString name = QString::fromLatin1(c.folder);
        const QString path = folders.makeRepository(name);
        showRepository(path, name);
        const auto record = manager.detailViewController().bookmark()->repository();
        showRepository(shown, QStringLiteral("shown"));
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();

        ASSERT_TRUE(c.takeAway(path)) << c.name;
        // What a window's watch of the repository does when the folder goes.
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(1);
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return row(name)->data(0, Qt::ForegroundRole).isValid(); }, 30000))
            << c.name;
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();

        ASSERT_TRUE(c.bringBack(path)) << c.name;
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return !row(name)->data(0, Qt::ForegroundRole).isValid(); }, 30000))
            << c.name << ": the row is no longer dimmed";
        EXPECT_EQ(manager.detailViewController().bookmark()->repository()->fileURL().toLocalFile(), shown)
            << c.name;
    }
}

// A folder moved away outside Velto dims its row once the user comes back to the list or picks
// another row in it, with no window watching the repository.
TEST_F(BookmarksViewTest, aRowWhoseFolderWentDimsAsTheWindowIsActivatedOrAnotherRowIsPicked)
{
    const struct {
        const char* how;
        const char* folder;
        std::function<void()> comeBack;
    } cases[] = {
        {"window activated", "gone",
         [&] {
             QWidget other;
             other.show();
             other.activateWindow();
             pumpMainQueueUntil([&] { return QApplication::activeWindow() == &other; });
             other.hide();
             window->activateWindow();
         }},
        {"another row picked", "went",
         [&] {
             QTest::mouseClick(outline().viewport(), Qt::LeftButton, {},
                               centre(row(QStringLiteral("shown"))));
         }},
    };
    const QString shown = folders.makeRepository(QStringLiteral("shown"));
    const QString other = folders.makeRepository(QStringLiteral("other"));
    showRepository(shown, QStringLiteral("shown"));
    showRepository(other, QStringLiteral("other"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QString name = QString::fromLatin1(c.folder);
        const QString path = folders.makeRepository(name);
        showRepository(path, name);
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("other"))));
        VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
        VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ASSERT_FALSE(row(name)->data(0, Qt::ForegroundRole).isValid());

        ASSERT_TRUE(QDir().rename(path, path + QStringLiteral("-away")));
        c.comeBack();
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return row(name)->data(0, Qt::ForegroundRole).isValid(); }, 30000));
    }
}

// A Git directory may name its working tree elsewhere (core.worktree): that folder holds no ".git",
// yet git works in it. The repository is listed there, as git names it, and the list's checks keep
// its row lit while the Git directory still names the folder.
TEST_F(BookmarksViewTest, aWorkingTreeThatItsGitDirectoryNamesElsewhereStaysListedAsThere)
{
    const QString store = folders.makeRepository(QStringLiteral("store"));
    const QString tree = folders.path(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(tree));
    folders.git({QStringLiteral("config"), QStringLiteral("core.worktree"), tree}, QStringLiteral("store"));
    showRepository(folders.makeRepository(QStringLiteral("other")), QStringLiteral("other"));
    showRepository(store, QStringLiteral("tree"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().value(1) == QStringLiteral("Location: ") + tree; }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();

    // Picking another row checks the listed folders again.
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("other"))));
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    VLGitQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_FALSE(row(QStringLiteral("tree"))->data(0, Qt::ForegroundRole).isValid());
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("tree"))));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().value(1) == QStringLiteral("Location: ") + tree; }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();

    // Once the Git directory names another folder, this one is no repository any more.
    folders.git({QStringLiteral("config"), QStringLiteral("core.worktree"),
                 folders.path(QStringLiteral("elsewhere"))},
                QStringLiteral("store"));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("other"))));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return row(QStringLiteral("tree"))->data(0, Qt::ForegroundRole).isValid(); }, 30000));
}

TEST_F(BookmarksViewTest, repositoriesFoundOnDiskAreAddedFromTheSheetAsTheUserTicksThem)
{
    folders.makeRepository(QStringLiteral("code/alpha"));
    folders.makeRepository(QStringLiteral("code/beta"));
    folders.makeBareRepository(QStringLiteral("code/Shared.git"));
    VLBookmarksSeachLocalHardDriveViewController* dialogue = foundRepositoriesSheet(QStringLiteral("code"));
    ASSERT_TRUE(dialogue);
    QTreeWidget* table = dialogue->searchLocalHardDriveViewController().tableView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->isVisible() && table->topLevelItemCount() == 3; }));
    QStringList names;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        names << table->topLevelItem(i)->text(0).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(names,
              QStringList({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("Shared.git")}));
    EXPECT_FALSE(dialogue->submitButton()->isEnabled());
    table->topLevelItem(1)->setCheckState(0, Qt::Checked);
    table->topLevelItem(2)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(dialogue->submitButton()->isEnabled());
    QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/beta Shared)"))) << rows().toStdString();
}

// Select All's keys in the found repositories tick every row, so that many are added at once.
TEST_F(BookmarksViewTest, selectAllInTheFoundRepositoriesTicksEveryRow)
{
    for (const char* name : {"many/one", "many/two", "many/three"})
        folders.makeRepository(QString::fromLatin1(name));
    VLBookmarksSeachLocalHardDriveViewController* dialogue = foundRepositoriesSheet(QStringLiteral("many"));
    ASSERT_TRUE(dialogue);
    QTreeWidget* table = dialogue->searchLocalHardDriveViewController().tableView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->isVisible() && table->topLevelItemCount() == 3; }));
    QTest::keySequence(table, QKeySequence::SelectAll);
    int ticked = 0;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        ticked += table->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    EXPECT_EQ(ticked, 3);
    ASSERT_TRUE(dialogue->submitButton()->isEnabled());
    QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/one three two)"))) << rows().toStdString();
}

// A folder name may hold a line break: its outline row and its row of the found repositories read
// as one line, the break shown within it, and the row is as high as the others.
TEST_F(BookmarksViewTest, aNameWithALineBreakShowsOnOneLineInTheOutlineAndTheFoundRepositories)
{
    showRepository(folders.makeRepository(QStringLiteral("line\nbreak")), QStringLiteral("line\nbreak"));
    showRepository(folders.makeRepository(QStringLiteral("plain")), QStringLiteral("plain"));
    QApplication::processEvents();
    const auto paintedTitles = [this] {
        PaintedTextRecorder recorder(outline().viewport()->size());
        outline().viewport()->render(&recorder);
        return recorder.texts();
    };
    EXPECT_TRUE(paintedTitles().contains(VLSingleLineText::fromText("line\nbreak")))
        << paintedTitles().join('|').toStdString();
    EXPECT_EQ(outline().visualItemRect(row(QStringLiteral("line\nbreak"))).height(),
              outline().visualItemRect(row(QStringLiteral("plain"))).height());

    folders.makeRepository(QStringLiteral("found/odd\nname"));
    VLBookmarksSeachLocalHardDriveViewController* dialogue = foundRepositoriesSheet(QStringLiteral("found"));
    ASSERT_TRUE(dialogue);
    QTreeWidget* table = dialogue->searchLocalHardDriveViewController().tableView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->isVisible() && table->topLevelItemCount() == 1; }));
    const QStringList lines = table->topLevelItem(0)->text(0).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], VLSingleLineText::fromText("odd\nname"));
    EXPECT_TRUE(lines[1].endsWith(VLSingleLineText::fromText("/found/odd\nname"))) << lines[1].toStdString();
    QTest::mouseClick(dialogue->cancelButton(), Qt::LeftButton);
    drainMainQueue();
}

TEST_F(BookmarksViewTest, repositoriesOfOneNameShowTheFoldersThatTellThemApart)
{
    const QString work = folders.makeRepository(QStringLiteral("work/app"));
    const QString old = folders.makeRepository(QStringLiteral("old/app"));
    const QString tools = folders.makeRepository(QStringLiteral("tools"));
    ASSERT_EQ(drop(folderData({work, old, tools}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/app app tools)"))) << rows().toStdString();
    const auto paintedTitles = [this] {
        QApplication::processEvents();
        PaintedTextRecorder recorder(outline().viewport()->size());
        outline().viewport()->render(&recorder);
        return recorder.texts();
    };
    EXPECT_TRUE(paintedTitles().contains("app (work/app)")) << paintedTitles().join('|').toStdString();
    EXPECT_TRUE(paintedTitles().contains("app (old/app)")) << paintedTitles().join('|').toStdString();
    EXPECT_TRUE(paintedTitles().contains("tools")) << paintedTitles().join('|').toStdString();

    // Renamed, the other no longer shares its name: both read as their names alone.
    outline().setCurrentItem(row(QStringLiteral("app")));
    outline().editItem(row(QStringLiteral("app")));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(editor()->text(), "app") << "the name is edited without its folder";
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("current"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return paintedTitles().contains("current"); }))
        << paintedTitles().join('|').toStdString();
    EXPECT_TRUE(paintedTitles().contains("app")) << paintedTitles().join('|').toStdString();
}

TEST(VLBookmarksRepositoryItemController, remotesOpenInTheBrowserOnlyAsWebPages)
{
    const struct {
        const char* remote;
        const char* web;
    } cases[] = {
        {"https://user:secret@example.com/team/app.git", "https://example.com/team/app"},
        {"http://example.com/app", "http://example.com/app"},
        {"git@example.com:team/app.git", "https://example.com/team/app"},
        {"ssh://git@example.com:2222/team/app.git", "https://example.com/team/app"},
        {"/srv/git/app.git", ""},
        {"file:///srv/git/app.git", ""},
        {"ext::sh -c touch% /tmp/pwned", ""},
        {"C:/repos/app", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VLBookmarksRepositoryItemController::webURLForRemoteURL(QString::fromUtf8(c.remote)),
                  QUrl(QString::fromUtf8(c.web)))
            << c.remote;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ssh://example.com/app", "https://"})
        EXPECT_FALSE(
            VLBookmarksRepositoryViewController::revealRemoteURLInBrowser(QUrl(QString::fromUtf8(url))))
            << url;
}

// A name of 200 characters is cut in the page's header: the window keeps its size, the list beside
// the page its width.
TEST_F(BookmarksViewTest, aLongNameIsCutInThePagesHeaderAndTheWindowKeepsItsSize)
{
    const QString name = QStringLiteral("long") + QString(196, QLatin1Char('x'));
    ASSERT_EQ(
        drop(folderData({folders.makeRepository(name), folders.makeRepository(QStringLiteral("short"))}),
             QPoint(20, 300)),
        Qt::CopyAction);
    VLBookmarksViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto closeWindows = qScopeGuard([&] {
        windows.closeAllWindows();
        windows.removeAllWindowControllers();
    });
    const auto controller = windows.createWindowController();
    controller->showBookmarks();
    controller->window()->resize(1000, 700);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    auto* shown = dynamic_cast<VLBookmarksViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_TRUE(shown);
    QTreeWidget& list = *shown->sidebarViewController().outlineView();
    const auto click = [&](const QString& title) {
        const QTreeWidgetItem* found = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            found = list.findItems(title, Qt::MatchExactly | Qt::MatchRecursive).value(0);
            return found != nullptr;
        }));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found).center());
        // The layouts follow the page's new sizes on later turns of the event loop.
        pumpMainQueueUntil([] { return false; }, 300);
    };
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("short")));
    const QSize windowSize = controller->window()->size();
    const int listWidth = list.width();
    ASSERT_NO_FATAL_FAILURE(click(name));
    ASSERT_EQ(shown->detailViewController().bookmark()->repository()->name(), name);
    EXPECT_EQ(controller->window()->size().width(), windowSize.width());
    EXPECT_EQ(list.width(), listWidth);
    auto* title = qobject_cast<VLElidingLabel*>(
        shown->detailViewController().view()->findChild<QLabel*>(QStringLiteral("bookmarkTitle")));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), name);
    EXPECT_TRUE(title->elidedText().endsWith(QStringLiteral("…"))) << title->elidedText().toStdString();
}

// A repository whose folder was moved is found again from its row's menu or from its page: the
// bookmark keeps its name, group and place and shows the repository at the new folder.
TEST_F(BookmarksViewTest, aMovedRepositoryIsLocatedFromItsRowOrItsPageKeepingItsNameGroupAndPlace)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    ASSERT_EQ(drop(folderData({alpha, beta}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    ASSERT_NO_FATAL_FAILURE(makeGroupHolding(
        QStringLiteral("alpha"), QStringLiteral("Work"), QStringLiteral("alpha"),
        QStringLiteral("Repositories/alpha Work/) beta)"), QStringLiteral("Repositories/Work/alpha) beta)")));
    const struct {
        const char* name;
        std::function<void()> locate;
    } cases[] = {
        {"the row's menu",
         [&] {
             QMenu menu;
             QAction* locate = menuItem(menu, "locateBookmark:");
             ASSERT_TRUE(locate);
             EXPECT_EQ(locate->text(), QStringLiteral("Locate “alpha”…"));
             ASSERT_TRUE(locate->isEnabled());
             locate->trigger();
         }},
        {"the page's warning",
         [&] { QTest::mouseClick(settingsButton(QStringLiteral("locateRepository:")), Qt::LeftButton); }},
    };
    QString path = alpha;
    for (const auto& c : cases) {
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("alpha"))));
        const QString moved = path + QStringLiteral("-moved");
        ASSERT_NO_FATAL_FAILURE(moveAwayShownRepository(path, moved, QStringLiteral("alpha"))) << c.name;
        ASSERT_NO_FATAL_FAILURE(c.locate()) << c.name;
        ASSERT_NO_FATAL_FAILURE(locateInPanel(moved)) << c.name;
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Location: ") + moved); }, 30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return settingsRows().contains(QStringLiteral("Current Branch: main")); }, 30000))
            << c.name << ": " << settingsRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return !row(QStringLiteral("alpha"))->data(0, Qt::ForegroundRole).isValid();
        })) << c.name;
        EXPECT_EQ(rows(), QStringLiteral("Repositories/Work/alpha) beta)")) << c.name;
        // Found again, there is nothing to locate.
        QMenu menu;
        QAction* locate = menuItem(menu, "locateBookmark:");
        ASSERT_TRUE(locate) << c.name;
        EXPECT_FALSE(locate->isEnabled()) << c.name;
        path = moved;
    }
}

// A repository whose folder is gone does not open, from its menu, a double click or Return: that
// would leave the list for a page that only says the folder is missing. Located, it opens again.
TEST_F(BookmarksViewTest, aRepositoryWhoseFolderIsGoneDoesNotOpenUntilItIsLocated)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    showRepository(alpha, QStringLiteral("alpha"));
    const QString moved = alpha + QStringLiteral("-moved");
    ASSERT_NO_FATAL_FAILURE(moveAwayShownRepository(alpha, moved, QStringLiteral("alpha")));
    const auto openItems = [this] {
        QMenu menu;
        QStringList items;
        sidebar().fillMenuForBookmarks(menu, sidebar().selectedObjects());
        for (QAction* action : menu.actions())
            if (action->objectName().startsWith(QStringLiteral("openRepository")))
                items << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        return items.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(openItems(), "Open “alpha” (disabled), Open “alpha” in New Window (disabled)");
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("alpha"))));
    QTest::keyClick(&outline(), Qt::Key_Return);
    drainMainQueue();
    EXPECT_TRUE(opened.isEmpty());

    QMenu menu;
    QAction* locate = menuItem(menu, "locateBookmark:");
    ASSERT_TRUE(locate);
    locate->trigger();
    ASSERT_NO_FATAL_FAILURE(locateInPanel(moved));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !row(QStringLiteral("alpha"))->data(0, Qt::ForegroundRole).isValid(); }, 30000));
    EXPECT_EQ(openItems(), "Open “alpha”, Open “alpha” in New Window");
    QTest::mouseDClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("alpha"))));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !opened.isEmpty(); }, 30000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->fileURL().toLocalFile(), moved);
}

// A locate to the wrong folder is taken back with Undo: the record names its old folders again and
// shows missing, as before; Redo points it at the chosen folder once more.
TEST_F(BookmarksViewTest, undoOfALocatePutsTheRepositoryBackWhereItWasAndRedoLocatesItAgain)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    showRepository(alpha, QStringLiteral("alpha"));
    const QString moved = alpha + QStringLiteral("-moved");
    ASSERT_NO_FATAL_FAILURE(moveAwayShownRepository(alpha, moved, QStringLiteral("alpha")));
    VLUndoController* undo = manager.undoController();
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->canUndo());
    QTest::mouseClick(settingsButton(QStringLiteral("locateRepository:")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(locateInPanel(moved));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return settingsRows().contains(QStringLiteral("Location: ") + moved) && undo->canUndo(); },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(undo->undoMenuItemTitle(), QStringLiteral("Undo Locate “alpha”"));

    undo->undo();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]") &&
                   settingsRows().contains(QStringLiteral("Location: ") + alpha);
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return row(QStringLiteral("alpha"))->data(0, Qt::ForegroundRole).isValid(); }));
    const auto record = manager.detailViewController().bookmark()->repository();
    EXPECT_EQ(record->workingTreeDirectoryURL().toLocalFile(), alpha);
    EXPECT_EQ(record->gitDirectoryURL().toLocalFile(), alpha + QStringLiteral("/.git"));
    EXPECT_FALSE(record->isValid());
    EXPECT_EQ(undo->redoMenuItemTitle(), QStringLiteral("Redo Locate “alpha”"));

    undo->redo();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().contains(QStringLiteral("Location: ") + moved) &&
                   settingsRows().contains(QStringLiteral("Current Branch: main"));
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return !row(QStringLiteral("alpha"))->data(0, Qt::ForegroundRole).isValid(); }));
    EXPECT_TRUE(record->isValid());
    EXPECT_EQ(undo->undoMenuItemTitle(), QStringLiteral("Undo Locate “alpha”"));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha)"));
}

// With the repository's queue busy (a long list's reloads), the locate's reload runs only after its
// undo: the record stays back at its old folders, missing, and Redo is what moves it again.
TEST_F(BookmarksViewTest, anUndoneLocateStaysUndoneWhenTheLocatesReloadRunsAfterTheUndo)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    showRepository(alpha, QStringLiteral("alpha"));
    const QString moved = alpha + QStringLiteral("-moved");
    ASSERT_NO_FATAL_FAILURE(moveAwayShownRepository(alpha, moved, QStringLiteral("alpha")));
    const auto record = manager.detailViewController().bookmark()->repository();
    const auto queue = VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record);
    std::promise<void> release;
    auto released = qScopeGuard([&] { release.set_value(); });
    queue->enqueueOperation(
        std::make_shared<HeldRepositoryOperation>(backgroundContext(), record, release.get_future().share()),
        {});
    VLUndoController* undo = manager.undoController();
    QTest::mouseClick(settingsButton(QStringLiteral("locateRepository:")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(locateInPanel(moved));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undo->canUndo(); }, 30000));
    undo->undo();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return record->workingTreeDirectoryURL().toLocalFile() == alpha; }, 30000));

    released.dismiss();
    release.set_value();
    std::promise<void> drainedPromise;
    std::atomic_bool drained = false;
    queue->enqueueOperation(std::make_shared<HeldRepositoryOperation>(backgroundContext(), record,
                                                                      drainedPromise.get_future().share()),
                            [&](const ErrorPtr&) { drained = true; });
    drainedPromise.set_value();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return drained.load(); }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return settingsRows().value(0) ==
                       QStringLiteral("Repository does not exist. [Locate… Refresh Remove]") &&
                   settingsRows().contains(QStringLiteral("Location: ") + alpha);
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(record->workingTreeDirectoryURL().toLocalFile().toStdString(), alpha.toStdString());
    EXPECT_FALSE(record->isValid());
    EXPECT_EQ(undo->redoMenuItemTitle(), QStringLiteral("Redo Locate “alpha”"));
}

// The chosen folder must hold the repository by itself and no other bookmark's: otherwise an alert
// says why and the bookmark stays missing where it was.
TEST_F(BookmarksViewTest, locatingARepositoryRefusesAFolderThatIsNoneOfItsOwnOrListedAlready)
{
    const QString alpha = folders.makeRepository(QStringLiteral("alpha"));
    const QString beta = folders.makeRepository(QStringLiteral("beta"));
    const QString plain = folders.path(QStringLiteral("plain"));
    QDir().mkpath(plain);
    ASSERT_EQ(drop(folderData({alpha, beta}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)"))) << rows().toStdString();
    showRepository(alpha, QStringLiteral("alpha"));
    const QString moved = alpha + QStringLiteral("-moved");
    ASSERT_NO_FATAL_FAILURE(moveAwayShownRepository(alpha, moved, QStringLiteral("alpha")));
    QDir().mkpath(moved + QStringLiteral("/docs"));
    const struct {
        const char* name;
        QString folder;
        QString text;
        QString reason;
    } cases[] = {
        {"no repository", plain, QStringLiteral("“%1” is not a Git repository.").arg(plain),
         QStringLiteral("Choose the folder “alpha” was moved to")},
        {"a folder inside the repository", moved + QStringLiteral("/docs"),
         QStringLiteral("“%1/docs” is not a Git repository.").arg(moved), QStringLiteral("top folder")},
        {"another bookmark's repository", beta, QStringLiteral("“%1” is already in the list.").arg(beta),
         QStringLiteral("It is the repository “beta”")},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(settingsButton(QStringLiteral("locateRepository:")), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(locateInPanel(c.folder)) << c.name;
        QMessageBox* alert = waitForAlert();
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->text(), c.text) << c.name;
        EXPECT_TRUE(alert->informativeText().contains(c.reason))
            << c.name << ": " << alert->informativeText().toStdString();
        alert->close();
        drainMainQueue();
        EXPECT_EQ(settingsRows().value(0),
                  QStringLiteral("Repository does not exist. [Locate… Refresh Remove]"))
            << c.name;
        EXPECT_TRUE(settingsRows().contains(QStringLiteral("Location: ") + alpha)) << c.name;
        EXPECT_TRUE(row(QStringLiteral("alpha"))->data(0, Qt::ForegroundRole).isValid()) << c.name;
    }
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha beta)"));
}

} // namespace

// A status git could not read (a ~/.gitconfig it cannot parse fails every run) says why in git's
// words: "No changes" told of a clean working copy no one had seen.
TEST_F(BookmarksViewTest, whatGitCouldNotReadSaysWhyInsteadOfNoChangesOrNoCommitterIdentity)
{
    const QString repository = folders.makeRepository(QStringLiteral("shop"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Ada")},
                QStringLiteral("shop"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("ada@example.com")},
                QStringLiteral("shop"));
    folders.writeFile(QStringLiteral("shop/new.txt"), "new\n");
    ASSERT_EQ(drop(folderData({repository}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return row(QStringLiteral("shop")) != nullptr; }, 30000))
        << rows().toStdString();
    const auto rowStarting = [&](const QString& start) {
        const QStringList shown = settingsRows();
        const auto found = std::find_if(shown.cbegin(), shown.cend(),
                                        [&](const QString& text) { return text.startsWith(start); });
        return found == shown.cend() ? QString() : *found;
    };
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("shop"))));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return rowStarting("Committer Identity: ").contains("Ada <ada@example.com>"); }, 30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    outline().clearSelection();
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    const UnparsableGlobalGitConfig brokenGlobal;
    ASSERT_TRUE(brokenGlobal.isBroken());

    // The working tree's part of the reload, which the working copy installs at start.
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader();
    const auto uninstall = qScopeGuard([] {
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
    });

    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("shop"))));
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return rowStarting("Status: ").contains("bad config line") &&
                   rowStarting("Last Commit: ").contains("bad config line");
        },
        30000))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rowStarting("Status: ").startsWith("Status: Could not be read: "))
        << rowStarting("Status: ").toStdString();
    EXPECT_TRUE(rowStarting("Last Commit: ").startsWith("Last Commit: Could not be read: "))
        << rowStarting("Last Commit: ").toStdString();
    // What git could not read is no identity unset: the one read last stays.
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_TRUE(rowStarting("Committer Identity: ").contains("Ada <ada@example.com>"))
        << settingsRows().join(QLatin1Char('\n')).toStdString();
}

// A ~/.gitconfig git cannot parse fails each of the pane's own reloads, several of which come at a
// selection: one alert says it (the Status row goes on saying it), and its closing brings none.
TEST_F(BookmarksViewTest, aReloadFailureAlertsOnceAtASelectionAndNotAgainAsItsAlertCloses)
{
    const QString repository = folders.makeRepository(QStringLiteral("shop"));
    ASSERT_EQ(drop(folderData({repository}), QPoint(20, 300)), Qt::CopyAction);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return row(QStringLiteral("shop")) != nullptr; }, 30000))
        << rows().toStdString();
    outline().clearSelection();
    VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    const UnparsableGlobalGitConfig brokenGlobal;
    ASSERT_TRUE(brokenGlobal.isBroken());
    const auto presenter = std::make_shared<CountingGitErrorPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return manager.view()->window(); });
    VLGitActionController::setPresenter(presenter);
    const auto restorePresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            VLGitRepositoryQueue::sharedGitRepositoryQueue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    };

    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centre(row(QStringLiteral("shop"))));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return presenter->presented > 0; }, 30000));
    settle();
    EXPECT_EQ(presenter->presented, 1);
    QDialog* alert = KDAttachedSheet(manager.view()->window());
    ASSERT_NE(alert, nullptr);
    alert->reject();
    settle();
    EXPECT_EQ(presenter->presented, 1);
    EXPECT_EQ(KDAttachedSheet(manager.view()->window()), nullptr);
}
