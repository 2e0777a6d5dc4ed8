#include "UserWorkWindowFixture.h"
#include "VLActionBarView.h"
#include "VLWorkingCopyStatusViewController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSplitter>

namespace {

// The repository window made as small as it lets itself be, with the panes that need the most room
// shown: nothing in it is squeezed under what it needs to read whole.
class MainWindowMinimumSizeTest : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }

    void clickChangedFile(const QString& path)
    {
        auto* workingCopyView = dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
        ASSERT_TRUE(workingCopyView);
        VLWorkingCopyFileListViewController* list = workingCopyView->workingCopyContainerViewController()
                                                        ->statusViewController()
                                                        ->fileListViewController();
        QModelIndex row;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            row = list->model()->indexForIdentifier(QStringLiteral("file:") + path);
            return row.isValid();
        }));
        QTest::mouseClick(list->outlineView()->viewport(), Qt::LeftButton, {},
                          list->outlineView()->visualRect(row.siblingAtColumn(1)).center());
    }

    // Down to the smallest size the window takes, then until its layout has settled there.
    void shrinkWindowToItsMinimum()
    {
        QMainWindow* main = window->mainWindow();
        main->resize(1, 1);
        settle();
        main->resize(1, 1);
        drainMainQueue();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Every shown button narrower than its text needs (but those made to give way, such as a
    // branch's long upstream name), and every splitter pane narrower than its own minimum, as
    // "what: width < needed".
    QStringList squeezedParts() const
    {
        QStringList squeezed;
        QMainWindow* main = window->mainWindow();
        for (const QAbstractButton* button : main->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(main) && !button->text().isEmpty() &&
                button->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
                button->width() < button->minimumSizeHint().width())
                squeezed << QStringLiteral("button “%1”: %2 < %3")
                                .arg(button->text())
                                .arg(button->width())
                                .arg(button->minimumSizeHint().width());
        for (const QSplitter* splitter : main->findChildren<QSplitter*>()) {
            if (!splitter->isVisibleTo(main) || splitter->orientation() != Qt::Horizontal)
                continue;
            for (int index = 0; index < splitter->count(); ++index) {
                const QWidget* pane = splitter->widget(index);
                if (pane->isVisibleTo(main) && pane->width() < pane->minimumSizeHint().width())
                    squeezed << QStringLiteral("pane %1 of %2: %3 < %4")
                                    .arg(index)
                                    .arg(splitter->objectName())
                                    .arg(pane->width())
                                    .arg(pane->minimumSizeHint().width());
            }
        }
        return squeezed;
    }
};

} // namespace

// A changed file's diff beside the file list and the sidebar, and a commit's changes under the
// history: at the window's smallest, each pane keeps its own minimum and every button its title.
TEST_F(MainWindowMinimumSizeTest, atItsSmallestTheWindowCutsNoPaneAndNoButton)
{
    clickChangedFile(QStringLiteral("b.txt"));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (const QAbstractButton* button : window->mainWindow()->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == QStringLiteral("Stage Chunk"))
                return true;
        return false;
    })) << "no diff of b.txt";
    shrinkWindowToItsMinimum();
    // Half of a 1920 px screen.
    EXPECT_LE(window->mainWindow()->width(), 960);
    EXPECT_EQ(squeezedParts().join(u'\n').toStdString(), "")
        << "working copy at " << window->mainWindow()->width();
    // The file's action bar, as the pointer over the header brings it, fits beside or under the name.
    auto* actionBar = window->mainWindow()->findChild<VLActionBarView*>(QStringLiteral("fileDetailActionBar"));
    ASSERT_TRUE(actionBar);
    actionBar->show();
    settle();
    EXPECT_EQ(squeezedParts().join(u'\n').toStdString(), "")
        << "working copy with the file's action bar at " << window->mainWindow()->width();

    window->mainWindow()->resize(1100, 700);
    repositoryView().showHistory();
    settle();
    shrinkWindowToItsMinimum();
    EXPECT_EQ(squeezedParts().join(u'\n').toStdString(), "")
        << "history at " << window->mainWindow()->width();

    // A commit in its own view, its file's diff shown under the file's header, whose long path
    // gives way.
    window->mainWindow()->resize(1100, 700);
    const QString longPath = QStringLiteral("a-folder-with-a-long-name/and-another-one-below-it/"
                                            "and-a-third-one-even-deeper-down/a-file-with-a-long-name.txt");
    commit({{longPath, "long\n"}}, QStringLiteral("Long path"));
    repositoryView().showCommitForRevision(hashOf(QStringLiteral("HEAD")));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const auto* name = window->mainWindow()->findChild<QLabel*>(QStringLiteral("commitFileDiffFileName"));
        return name && name->isVisible() && name->text() == longPath;
    })) << "no file of the commit shown";
    settle();
    shrinkWindowToItsMinimum();
    EXPECT_LE(window->mainWindow()->width(), 960);
    EXPECT_EQ(squeezedParts().join(u'\n').toStdString(), "")
        << "commit view at " << window->mainWindow()->width();
}
