/*
 * Drives the default clone folder pop-up of the getting-started window as a user would, then
 * checks what lands in the user defaults. The stored folder is cleared first, one choice is made
 * from the list and another through the folder panel, and the key is read after each. The defaults
 * and the page's static hooks outlive the test, so its last lines clear them once the window is
 * gone.
 */
#include "KDOpenPanel.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLBookmarkManager.h"
#include "VLCloneInitializer.h"
#include "VLCloningDirectoryMenuController.h"
#include "VLGeneralDefaults.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGettingStartedWindowController.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>

namespace {

QStringList texts(const QComboBox& popUp)
{
    QStringList texts;
    for (int index = 0; index < popUp.count(); ++index)
        texts << popUp.itemText(index);
    return texts;
}

} // namespace

// The getting-started window's Git page offers the default clone folder as Preferences ▸ General
// does: the choice is stored at once, and "Select…" opens the folder panel over that window.
TEST_F(ModelFixture, theGettingStartedGitPageChoosesTheDefaultCloneFolder)
{
    VLCloneInitializer::install();
    ErrorPtr error;
    ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
    VLGettingStartedGitViewController::setGlobalConfigReloader(
        [](std::function<void(const ErrorPtr&)> didLoad) { didLoad(nullptr); });
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.removeObject(key);
    const QString home = QDir::cleanPath(QDir::homePath());
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("Development")));

    auto window = std::make_shared<VLGettingStartedWindowController>();
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    auto* popUp = window->window()->findChild<QComboBox*>(QStringLiteral("cloningDirectoryPopUp"));
    ASSERT_TRUE(popUp);
    // With these four entries, index 1 is Development and count() - 1 = 3 is “Select…”.
    EXPECT_EQ(texts(*popUp), QStringList({QFileInfo(home).fileName(), "Development", "", "Select…"}));

    // Setting the index in code does not emit QComboBox's activated signal, which stands for a
    // user's choice, so the test emits it itself.
    popUp->setCurrentIndex(1);
    popUp->activated(1);
    EXPECT_EQ(defaults.stringForKey(key), home + "/Development");

    const QString chosen = folders.path(QStringLiteral("Clones and more"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    popUp->activated(popUp->count() - 1);
    auto* controller = popUp->findChild<VLCloningDirectoryMenuController*>();
    ASSERT_TRUE(controller && controller->openPanel());
    QFileDialog* panel = controller->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->parentWidget(), window->window()) << "the panel belongs to the getting-started window";
    panel->setDirectory(QFileInfo(chosen).absolutePath());
    panel->selectFile(chosen);
    // accept() is protected in QFileDialog but public in QDialog; the cast makes it callable, and
    // virtual dispatch still runs the file dialog's own version.
    static_cast<QDialog*>(panel)->accept();
    drainMainQueue();
    EXPECT_EQ(defaults.stringForKey(key), chosen);
    EXPECT_EQ(popUp->currentText(), "Clones and more");

    window.reset();
    drainMainQueue();
    defaults.removeObject(key);
    // rmdir removes an empty folder only, so a Development folder with content survives.
    QDir(home).rmdir(QStringLiteral("Development"));
    VLGettingStartedGitViewController::setGlobalConfigReloader({});
    VLGettingStartedGitViewController::setCloningDirectoryRowMaker({});
}
