#include "MainQueuePump.h"
#include "RepositoryWindowFixture.h"
#include "VLEmptyViewController.h"
#include "VLGitRefsManagers.h"
#include "VLGitRepositoryController.h"
#include "VLGitSubmodule.h"
#include "VLRemotesInitializer.h"
#include "VLSubmoduleViewController.h"
#include "VLSubmodulesInitializer.h"
#include "VLWorkingTreeInitializer.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Repository ▸ Submodules of a real window over a superproject made by git, with a bare library
// to add over file:// (which git allows here only because the test's global configuration says so).
class SubmodulesView : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLRemotesInitializer::install();
            VLSubmodulesInitializer::install();
            return true;
        }();
        (void)installed;
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        presentErrorsOnWindow();
        folders.makeRepository("library");
        folders.writeFile("library/second.txt", "2\n");
        folders.commitAll("library", "Second");
        folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("library.git")});
        libraryURL = QUrl::fromLocalFile(folders.path("library.git")).toString();
        folders.makeRepository();
        record = makeRecord("repo");
        showWindow();
        settle();
    }

    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                           [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    QMenu* submodulesMenu() const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("submodulesMenu"));
        EXPECT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        return menu;
    }
    static QStringList titles(QMenu* menu)
    {
        QStringList titles;
        for (QAction* item : menu->actions())
            titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    static QAction* item(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text() == title)
                return action;
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
    QMenu* submoduleMenu(const QString& name) const
    {
        return submodulesMenu()->findChild<QMenu*>(QStringLiteral("submoduleMenu:") + name);
    }

    template <class Widget> Widget* shown(const std::function<bool(Widget*)>& matches)
    {
        Widget* found = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* widget = qobject_cast<Widget*>(top);
                    widget && widget->isVisible() && matches(widget))
                    found = widget;
            return found != nullptr;
        });
        return found;
    }
    QWidget* shownSheet()
    {
        return shown<QWidget>([this](QWidget* top) {
            return top != window->window() && top->windowModality() == Qt::WindowModal &&
                   top->findChild<QLineEdit*>(QStringLiteral("submodulePathField"));
        });
    }
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // Add Submodule… typed in and submitted, until the sheet has gone and the reloads have run.
    void addThroughSheet(const QString& path)
    {
        item(submodulesMenu(), "Add Submodule…")->trigger();
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QPushButton* add = buttonTitled(sheet, "Add Submodule");
        ASSERT_TRUE(add);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
        EXPECT_FALSE(add->isEnabled()) << "no path yet";
        auto* pathField = sheet->findChild<QLineEdit*>("submodulePathField");
        QTest::keyClicks(pathField, "../outside");
        EXPECT_FALSE(add->isEnabled()) << "outside the repository";
        pathField->clear();
        QTest::keyClicks(pathField, path);
        ASSERT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->isVisible(); }));
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/" + path + "/.git")); }));
        settle();
    }

    QString libraryURL;
};

} // namespace

TEST_F(SubmodulesView, addSubmoduleFromTheMenuClonesItAndListsItWithItsCommands)
{
    EXPECT_EQ(titles(submodulesMenu()), QStringList{"Add Submodule…"});
    addThroughSheet("lib");

    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "--list"}, "repo"),
              "submodule.lib.path=lib\nsubmodule.lib.url=" + libraryURL.toUtf8() + "\n");
    EXPECT_EQ(titles(submodulesMenu()), (QStringList{"lib", "-", "Add Submodule…"}));
    QMenu* lib = submoduleMenu("lib");
    ASSERT_TRUE(lib);
    EXPECT_EQ(titles(lib), (QStringList{"Update “lib”", "Initialize “lib”"}));
    EXPECT_TRUE(item(lib, "Update “lib”")->isEnabled());
    EXPECT_FALSE(item(lib, "Initialize “lib”")->isEnabled()) << "it is initialised";
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmodulesView, aGitDirectoryLeftByAnEarlierSubmoduleIsReusedWhenTheUserSaysSo)
{
    addThroughSheet("lib");
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    folders.git({"rm", "-q", "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Remove lib"}, "repo");
    settle();

    item(submodulesMenu(), "Add Submodule…")->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("submodulePathField"), "lib");
    QTest::mouseClick(buttonTitled(sheet, "Add Submodule"), Qt::LeftButton);

    QMessageBox* alert =
        shown<QMessageBox>([](QMessageBox* box) { return box->objectName() == "reuseGitDirectoryAlert"; });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "A git directory for “lib” is found locally.");
    EXPECT_FALSE(QFile::exists(folders.path("repo/lib/.git")));
    QTest::mouseClick(buttonTitled(alert, "Reuse Git Directory"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/lib/.git")); }));
    settle();
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmodulesView, updateBringsTheSubmoduleBackToItsRecordedCommitAndThePageSaysSo)
{
    addThroughSheet("lib");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();

    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    EXPECT_EQ(page.valueForLabel("Path"), "lib");
    EXPECT_EQ(page.valueForLabel("URL"), libraryURL);
    EXPECT_EQ(page.valueForLabel("Status"), "updated, 1 commit behind");
    const QString recorded =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", ":lib"}, "repo").trimmed());
    EXPECT_TRUE(page.valueForLabel("Recorded Revision").startsWith(recorded.left(7)));

    item(submoduleMenu("lib"), "Update “lib”")->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == folders.git({"rev-parse", ":lib"}, "repo");
    }));
    settle();
    page.update();
    EXPECT_EQ(page.valueForLabel("Status"), "clean");
    EXPECT_EQ(page.valueForLabel("Revision"), page.valueForLabel("Recorded Revision"));

    QDir(folders.path("repo/lib")).removeRecursively();
    settle();
    page.update();
    EXPECT_EQ(page.currentView(), page.invalidSubmoduleViewController().view());
    EXPECT_EQ(page.invalidSubmoduleViewController().titleText(), "Invalid Submodule");
}
