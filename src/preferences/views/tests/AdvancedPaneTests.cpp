#include "KDOpenPanel.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLGitRepositoryFinderPathsManager.h"
#include "VLUserPreferencesAdvancedViewController.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class AdvancedPaneTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsQuickOpenEnabled), true}});
        window = std::make_unique<QWidget>();
        pane = new VLUserPreferencesAdvancedViewController(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(pane->view());
        window->resize(750, 424);
    }
    void TearDown() override
    {
        window.reset();
        for (const char* key : {VLUserDefaultsQuickOpenEnabled, VLUserDefaultsQuickOpenIgnoredFilePaths,
                                VLUserDefaultsQuickOpenSearchPaths})
            UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(key));
        ModelFixture::TearDown();
    }
    template <class T> T* child(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QStringList rows() const
    {
        QStringList texts;
        auto* list = child<QListWidget>("ignorePathsTableView");
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    // Chooses the folder in the pane's folder panel.
    void ignore(const QString& path)
    {
        child<QPushButton>("addIgnoredFilePathButton")->click();
        QFileDialog* panel = pane->openPanel()->dialog();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
        panel->setDirectory(QFileInfo(path).absolutePath());
        panel->selectFile(path);
        static_cast<QDialog*>(panel)->accept();
        drainMainQueue();
    }

    std::unique_ptr<QWidget> window;
    VLUserPreferencesAdvancedViewController* pane = nullptr;
};

} // namespace

TEST(VLUserPreferencesAdvancedViewController,
     aFolderIsIgnoredUnlessItIsASearchPathOrHoldsOneByWholeComponents)
{
    const QStringList ignored = {QStringLiteral("/home/ada/Movies")};
    const QStringList search = {QStringLiteral("/home/ada/Development"), QStringLiteral("/srv/repos")};
    struct Case {
        const char* path;
        const char* refusal;
    };
    for (const Case& entry :
         {Case{"/home/ada/Dev", ""},
          Case{"/home/ada/Development", "“/home/ada/Development” is not ignored: Quick Open searches it for "
                                        "repositories."},
          Case{"/home/ada/Development/", "“/home/ada/Development” is not ignored: Quick Open searches it for "
                                         "repositories."},
          Case{"/home/ada", "“/home/ada” is not ignored: Quick Open searches “/home/ada/Development” in it "
                            "for repositories."},
          Case{"/home/ada/Development/old", ""},
          Case{"/home/ada/Movies", "“/home/ada/Movies” is ignored already."},
          Case{"/srv", "“/srv” is not ignored: Quick Open searches “/srv/repos” in it for repositories."},
          Case{"/srv/repository", ""}})
        EXPECT_EQ(VLUserPreferencesAdvancedViewController::refusalToIgnoreFilePath(
                      QString::fromLatin1(entry.path), ignored, search),
                  QString::fromUtf8(entry.refusal))
            << entry.path;
}

TEST(VLUserPreferencesAdvancedViewController, theResultLineCountsInTheRightNumber)
{
    using Pane = VLUserPreferencesAdvancedViewController;
    EXPECT_EQ(Pane::resultSummary(1, 1), "Found 1 repository in 1 directory.");
    EXPECT_EQ(Pane::resultSummary(1, 4), "Found 1 repository in 4 directories.");
    EXPECT_EQ(Pane::resultSummary(0, 1), "Found 0 repositories in 1 directory.");
    EXPECT_EQ(Pane::resultSummary(3, 12), "Found 3 repositories in 12 directories.");
}

TEST_F(AdvancedPaneTest, switchingQuickOpenOffFoldsTheFolderListAway)
{
    window->show();
    auto* container = child<QWidget>("configurationViewsContainer");
    EXPECT_EQ(container->maximumHeight(), 300);
    EXPECT_TRUE(child<QPushButton>("addIgnoredFilePathButton")->isEnabled());
    child<QCheckBox>("quickOpenEnabledButton")->click();
    EXPECT_FALSE(
        UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsQuickOpenEnabled)));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return container->height() == 0; }, 30000));
    EXPECT_FALSE(child<QPushButton>("addIgnoredFilePathButton")->isEnabled());
    child<QCheckBox>("quickOpenEnabledButton")->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return container->maximumHeight() == 300; }, 30000));
}

TEST_F(AdvancedPaneTest, foldersAreAddedOnceBesideTheSearchPathsAndRemovedTogether)
{
    const QString root = folders.path(QStringLiteral("home"));
    for (const char* name : {"Dev", "Development", "Movies", "Music"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    VLGitRepositoryFinderPathsManager& manager = VLGitRepositoryFinderPathsManager::sharedManager();
    manager.removeIgnoredFilePaths(manager.ignoredFilePaths());
    manager.addSearchPaths({root + QStringLiteral("/Development")});
    manager.addIgnoredFilePaths({root + QStringLiteral("/Movies")});
    window->show();
    EXPECT_EQ(rows(), QStringList({root + QStringLiteral("/Movies")}));

    auto* refusal = child<QLabel>("refusalLabel");
    ASSERT_TRUE(refusal);
    ignore(root + QStringLiteral("/Dev"));
    EXPECT_FALSE(refusal->isVisible());
    ignore(root + QStringLiteral("/Development"));
    EXPECT_TRUE(refusal->isVisible()) << "a search path chosen said nothing";
    EXPECT_TRUE(refusal->text().contains(QStringLiteral("Quick Open searches it for repositories")))
        << refusal->text().toStdString();
    ignore(root);
    EXPECT_TRUE(refusal->isVisible());
    ignore(root + QStringLiteral("/Movies"));
    EXPECT_TRUE(refusal->text().endsWith(QStringLiteral("/Movies” is ignored already.")))
        << refusal->text().toStdString();
    ignore(root + QStringLiteral("/Music"));
    EXPECT_FALSE(refusal->isVisible()) << "the word of a refused folder stayed beside an accepted one";
    EXPECT_EQ(manager.ignoredFilePaths(),
              QStringList({root + QStringLiteral("/Movies"), root + QStringLiteral("/Dev"),
                           root + QStringLiteral("/Music")}));
    EXPECT_EQ(rows().size(), 3);

    auto* remove = child<QPushButton>("removeIgnoredFilePathButton");
    EXPECT_FALSE(remove->isEnabled());
    auto* list = child<QListWidget>("ignorePathsTableView");
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(manager.ignoredFilePaths(), QStringList({root + QStringLiteral("/Dev")}));
    EXPECT_EQ(rows(), QStringList({root + QStringLiteral("/Dev")}));
}

// A path typed and chosen at once, before the panel has read the folder it names: once the folder is
// read, no list of completions shows where the panel was.
TEST_F(AdvancedPaneTest, aFolderTypedAndChosenAtOnceLeavesNoCompletionsBehind)
{
    const QString root = folders.path(QStringLiteral("typed"));
    for (int index = 0; index < 3; ++index)
        QDir().mkpath(root + QStringLiteral("/folder %1").arg(index));
    window->show();
    child<QPushButton>("addIgnoredFilePathButton")->click();
    QFileDialog* panel = pane->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->directory().absolutePath(), QDir::homePath());
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* files = panel->findChild<QFileSystemModel*>();
    ASSERT_TRUE(field && field->completer() && files);
    bool isRootRead = false;
    // The panel outlives the test's body: a folder read after it would write into a finished frame.
    const QObject watch;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &watch,
                     [&](const QString& path) { isRootRead = isRootRead || path == root; });
    // What the field does on each key typed: it asks for the completions of its text.
    const QString typed = root + QStringLiteral("/folder 1");
    field->setText(typed);
    field->completer()->setCompletionPrefix(typed);
    field->completer()->complete();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !panel->isVisible(); }));
    EXPECT_TRUE(rows().contains(typed)) << rows().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isRootRead; }));
    drainMainQueue();
    EXPECT_FALSE(field->completer()->popup()->isVisible())
        << "the completions of the typed path showed once the panel was gone";
}
