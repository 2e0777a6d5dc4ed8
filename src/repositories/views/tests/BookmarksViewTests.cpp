#include "MainQueuePump.h"
#include "ModelFixture.h"

#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkQueue.h"
#include "VLBookmarksController.h"
#include "VLBookmarksDetailViewController.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksViewController.h"
#include "VLCreateRepositoryAction.h"
#include "VLEmptyViewController.h"
#include "VLGitQueue.h"
#include "VLGitRepository.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

class BookmarksViewTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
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
        return pumpMainQueueUntil([&] { return rows() == expected; }, 10000);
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
        QWidget* viewport = outline().viewport();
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
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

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

TEST_F(BookmarksViewTest, aDroppedPlainFolderOffersToCreateARepositoryThere)
{
    const QString plain = folders.path(QStringLiteral("my project"));
    QDir().mkpath(plain);
    EXPECT_EQ(drop(folderData({plain}), QPoint(20, 300)), Qt::CopyAction);
    QMessageBox* offer = waitForAlert();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->windowTitle(), QStringLiteral("No Git Repository Found"));
    clickButton(*offer, QStringLiteral("Create Repository"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/my project)"))) << rows().toStdString();
    EXPECT_TRUE(QFileInfo(plain + QStringLiteral("/.git")).isDir());
    // A folder inside it can no longer become a repository of its own.
    QDir().mkpath(plain + QStringLiteral("/sub"));
    EXPECT_TRUE(
        VLCreateRepositoryAction::refusalForFileURL(QUrl::fromLocalFile(plain + QStringLiteral("/sub"))));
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
    EXPECT_TRUE(question->informativeText().contains(QStringLiteral("“kept”")));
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
    clickButton(*question, QStringLiteral("Move to Trash"));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/)"))) << rows().toStdString();
    EXPECT_FALSE(QFileInfo::exists(outer));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(outer), mainContext(), &error));
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(inner), mainContext(), &error));
}

TEST_F(BookmarksViewTest, theFilterShowsTheMatchingRepositoriesAndTheWholeTreeWhenCleared)
{
    drop(folderData({folders.makeRepository(QStringLiteral("alpha")),
                     folders.makeRepository(QStringLiteral("beta"))}),
         QPoint(20, 300));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta)")));
    outline().setCurrentItem(row(QStringLiteral("beta")));
    runCommand("addBookmarkFolder:");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editor() != nullptr; }));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/alpha beta New Group/))")));
    drop(rowData({QStringLiteral("alpha")}), centre(row(QStringLiteral("New Group"))));
    ASSERT_TRUE(waitForRows(QStringLiteral("Repositories/beta New Group/alpha))")));

    QTest::keyClicks(sidebar().filterField(), QStringLiteral("alp"));
    EXPECT_EQ(rows(), QStringLiteral("Repositories/alpha)"));
    sidebar().filterField()->clear();
    EXPECT_EQ(rows(), QStringLiteral("Repositories/beta New Group/alpha))"));

    // What the manager looks like with a tree, for whoever runs the test with a folder for it.
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("repositories-manager.png")));
}

} // namespace
