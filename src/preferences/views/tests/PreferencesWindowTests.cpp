#include "FilePanelColumns.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "UserPreferencesTabViewController.h"
#include "VLOpenFileController.h"
#include "VLUserPreferencesWindowController.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

namespace {

class PreferencesWindowTest : public ModelFixture {
protected:
    // The window is made once a run and keeps its pane: each test finds it as a start leaves it,
    // closed on General, whatever pane a test before it showed.
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLUserPreferencesWindowController::shared().showGeneralTab();
        VLUserPreferencesWindowController::shared().window()->hide();
    }
    void TearDown() override
    {
        VLUserPreferencesWindowController::shared().window()->hide();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static QWidget* window() { return VLUserPreferencesWindowController::shared().window(); }
    static QWidget* shownPane()
    {
        auto* page = qobject_cast<QScrollArea*>(
            window()->findChild<QStackedWidget*>(QStringLiteral("preferencesPanes"))->currentWidget());
        return page ? page->widget() : nullptr;
    }
    // The window shown on its Advanced pane, laid out: where a pane switch starts from.
    static void showAdvancedPane()
    {
        VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
        controller.showWindow();
        controller.showAdvandedTab();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    }
};

} // namespace

TEST_F(PreferencesWindowTest, opensOnGeneralAndEveryEntryPointShowsItsPaneWithItsTitle)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    QStringList labels;
    for (QAction* item : controller.toolbar()->actions())
        labels.append(item->text());
    EXPECT_EQ(labels, QStringList({"General", "Git Config", "Themes", "User Profiles", "Integration",
                                   "Updates", "Advanced"}));
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    EXPECT_EQ(window()->windowTitle(), "General");
    EXPECT_EQ(shownPane()->objectName(), "generalPane");
    window()->hide();

    struct Case {
        void (VLUserPreferencesWindowController::*entryPoint)();
        const char* title;
        const char* pane;
    };
    const QList<Case> cases = {
        {&VLUserPreferencesWindowController::showGitConfigTab, "Git Config", "gitConfigPane"},
        {&VLUserPreferencesWindowController::showFontsAndColorsTab, "Themes", "themesPane"},
        {&VLUserPreferencesWindowController::showUserProfilesTab, "User Profiles", "profilesPane"},
        {&VLUserPreferencesWindowController::showIntegrationTab, "Integration", "integrationPane"},
        {&VLUserPreferencesWindowController::showUpdatesTab, "Updates", "updatesPane"},
        {&VLUserPreferencesWindowController::showAdvandedTab, "Advanced", "advancedPane"},
        {&VLUserPreferencesWindowController::showGeneralTab, "General", "generalPane"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.title);
        (controller.*entry.entryPoint)();
        EXPECT_TRUE(window()->isVisible());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
        EXPECT_EQ(window()->windowTitle(), entry.title);
        EXPECT_EQ(shownPane()->objectName(), entry.pane);
        for (QAction* item : controller.toolbar()->actions())
            EXPECT_EQ(item->isChecked(), item->text() == entry.title);
        window()->hide();
    }
}

TEST_F(PreferencesWindowTest, switchingTabsResizesToThePaneBelowAFixedTopEdge)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    ASSERT_NO_FATAL_FAILURE(showAdvancedPane());
    const QRect before = window()->geometry();
    controller.toolbar()->actions().at(5)->trigger(); // Updates
    EXPECT_FALSE(shownPane()->isVisible()) << "the content is hidden while the window resizes";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    const QRect after = window()->geometry();
    EXPECT_EQ(after.top(), before.top());
    EXPECT_EQ(after.left(), before.left());
    EXPECT_EQ(before.height() - after.height(), 424 - 186);
    EXPECT_EQ(shownPane()->size(), QSize(750, 186));
    EXPECT_EQ(window()->windowTitle(), "Updates");
}

TEST_F(PreferencesWindowTest, aPaneChosenWhileTheWindowStillResizesGetsTheWindowItsOwnHeight)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    ASSERT_NO_FATAL_FAILURE(showAdvancedPane());
    const QRect before = window()->geometry();
    // Two panes chosen in a row, quicker than the window follows: Advanced, General, Updates.
    controller.toolbar()->actions().at(0)->trigger();
    controller.toolbar()->actions().at(5)->trigger();
    const auto resizes = [] {
        const auto animations = window()->findChildren<QPropertyAnimation*>();
        return std::any_of(animations.cbegin(), animations.cend(), [](const QPropertyAnimation* animation) {
            return animation->targetObject() == window() && animation->state() == QAbstractAnimation::Running;
        });
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible() && !resizes(); }));
    EXPECT_EQ(before.height() - window()->geometry().height(), 424 - 186);
    EXPECT_EQ(shownPane()->size(), QSize(750, 186));
    EXPECT_EQ(window()->windowTitle(), "Updates");
}

// At scale 2 (a run of its own) the General pane is taller than the test screen leaves below the
// toolbar, as on a 1000-pixel screen: the window keeps to the screen and its last setting scrolls
// into reach.
TEST_F(PreferencesWindowTest, aPaneTallerThanTheScreenScrollsToItsLastSettingInsideTheScreen)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    const QRect screen = window()->screen()->availableGeometry();
    if (screen.height() >= 547 + controller.toolbar()->height())
        GTEST_SKIP() << "the screen has room for every pane; the scaled run has not";
    // Up and down, that is: the test screen at scale 2 is narrower than any pane as well, so the
    // window starts at its left edge.
    EXPECT_GE(window()->frameGeometry().left(), screen.left());
    const auto withinTheScreensHeight = [&](const QRect& rect) {
        return rect.top() >= screen.top() && rect.bottom() <= screen.bottom();
    };
    EXPECT_TRUE(withinTheScreensHeight(window()->frameGeometry()))
        << "window from " << window()->frameGeometry().top() << " to " << window()->frameGeometry().bottom()
        << " on a screen from " << screen.top() << " to " << screen.bottom();

    QComboBox* last = nullptr;
    for (QComboBox* popUp : shownPane()->findChildren<QComboBox*>()) {
        if (!last || popUp->mapTo(shownPane(), QPoint()).y() > last->mapTo(shownPane(), QPoint()).y())
            last = popUp;
    }
    ASSERT_TRUE(last);
    auto* page = qobject_cast<QScrollArea*>(shownPane()->parentWidget()->parentWidget());
    ASSERT_TRUE(page);
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    const QRect onScreen(last->mapToGlobal(QPoint()), last->size());
    const QRect viewport(page->viewport()->mapToGlobal(QPoint()), page->viewport()->size());
    EXPECT_TRUE(onScreen.top() >= viewport.top() && onScreen.bottom() <= viewport.bottom());
    EXPECT_TRUE(withinTheScreensHeight(onScreen));
    EXPECT_EQ(shownPane()->width(), 750) << "the pane keeps its width beside the scroll bar";
}

// A file panel of the preferences opens at a size where its list of files reads whole: each column
// as wide as what it shows, the files' dates included.
TEST_F(PreferencesWindowTest, aFilePanelOpensWithEveryColumnOfItsFilesReadable)
{
    // The panel opens in the chosen terminal's folder, which holds nothing but the terminal.
    folders.writeFile(QStringLiteral("bin/term"), "#!/bin/sh\n");
    QFile(folders.path(QStringLiteral("bin/term")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setValue(key, folders.path(QStringLiteral("bin/term")));
    const auto restore = qScopeGuard([&] { defaults.removeObject(key); });
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    auto* terminals = window()->findChild<QComboBox*>(QStringLiteral("terminalApplicationPopUp"));
    ASSERT_TRUE(terminals);
    ASSERT_EQ(terminals->itemText(terminals->count() - 1), "Choose…");
    terminals->setCurrentIndex(terminals->count() - 1);
    Q_EMIT terminals->activated(terminals->count() - 1);
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        panel = window()->findChild<QFileDialog*>();
        return panel && panel->isVisible();
    }));
    // The panel for a terminal lists the files that can run.
    folders.writeFile(QStringLiteral("files/run-me"), "#!/bin/sh\n");
    QFile(folders.path(QStringLiteral("files/run-me")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Listed after the panel fitted itself to its first folder, a file whose type reads long.
    folders.writeFile(QStringLiteral("files/slides.pptx"), "");
    QFile(folders.path(QStringLiteral("files/slides.pptx")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    panel->setDirectory(folders.path(QStringLiteral("files")));
    auto* details = panel->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(details && details->isVisible()) << "the panel lists the files with their details";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return details->model()->rowCount(details->rootIndex()) == 2; }));
    pumpMainQueueUntil([&] { return elidedFilePanelColumns(panel).isEmpty(); });
    EXPECT_TRUE(elidedFilePanelColumns(panel).isEmpty())
        << "elided: " << elidedFilePanelColumns(panel).join(u',').toStdString();
    panel->reject();
}

// With the focus in Preferences, Escape closes the window and Ctrl+Q quits Velto.
TEST_F(PreferencesWindowTest, escapeClosesTheWindowAndTheQuitKeysQuit)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    window()->activateWindow();
    QAction* quit = window()->findChild<QAction*>(QStringLiteral("terminate:"));
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->text(), QStringLiteral("Quit Velto"));
    bool quits = false;
    // The tests run no event loop, so the application's quit itself ends nothing here.
    const auto connection = QObject::connect(quit, &QAction::triggered, [&] { quits = true; });
    QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
    QObject::disconnect(connection);
    EXPECT_TRUE(quits);
    EXPECT_TRUE(window()->isVisible());
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible());
}

// Escape on an open pop-up's list closes the list alone: the window stays, with the keyboard on the
// pop-up. Both went at once.
TEST_F(PreferencesWindowTest, escapeOnAnOpenPopUpClosesThePopUpAndLeavesTheWindow)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    auto* popUp = shownPane()->findChild<QComboBox*>(QStringLiteral("autoFetchIntervalPopUp"));
    ASSERT_TRUE(popUp);
    popUp->setFocus(Qt::TabFocusReason);
    popUp->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popUp->view()->isVisible(); }));
    QTest::keyClick(popUp->view(), Qt::Key_Escape);
    EXPECT_FALSE(popUp->view()->isVisible());
    EXPECT_TRUE(window()->isVisible()) << "Escape closed the window with the list";
    QTest::keyClick(popUp, Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible()) << "Escape on the closed pop-up closes the window";
}

// The keyboard alone reaches every pane: Tab goes from the settings to the panes' buttons and Space
// shows the pane of the one it is on. Tab had stopped on the page itself, showing nothing, and never
// left the settings.
TEST_F(PreferencesWindowTest, tabReachesThePanesButtonsAndSpaceShowsThePane)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    shownPane()->findChild<QComboBox*>()->setFocus(Qt::TabFocusReason);
    QWidget* gitConfig = controller.toolbar()->widgetForAction(controller.toolbar()->actions().at(1));
    for (int press = 0; press < 40 && QApplication::focusWidget() != gitConfig; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QScrollArea*>(QApplication::focusWidget()), nullptr)
            << "Tab stopped on the page";
    }
    ASSERT_EQ(QApplication::focusWidget(), gitConfig);
    QTest::keyClick(gitConfig, Qt::Key_Space);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    EXPECT_EQ(window()->windowTitle(), "Git Config");
    EXPECT_EQ(shownPane()->objectName(), "gitConfigPane");
}

// A pane chosen with the pointer takes the keyboard's ring to its button: it stayed on the button the
// keyboard was on, so two buttons looked chosen.
TEST_F(PreferencesWindowTest, aPaneChosenWithThePointerTakesTheKeyboardToItsButton)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showGeneralTab();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    QWidget* general = controller.toolbar()->widgetForAction(controller.toolbar()->actions().at(0));
    QWidget* updates = controller.toolbar()->widgetForAction(controller.toolbar()->actions().at(5));
    general->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(general->hasFocus());
    QTest::mouseClick(updates, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    EXPECT_EQ(window()->windowTitle(), "Updates");
    EXPECT_TRUE(updates->hasFocus()) << (QApplication::focusWidget()
                                             ? QApplication::focusWidget()->objectName().toStdString()
                                             : "nothing");
}

// An entry point (File ▸ Git Identity…, a sheet's help) takes the keyboard's ring to its pane's
// button too: it stayed on General, the first stop, so two buttons looked chosen. A field being
// typed in keeps the keyboard.
TEST_F(PreferencesWindowTest, anEntryPointTakesTheKeyboardToItsPanesButtonUnlessAFieldHasIt)
{
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    const auto button = [&](int index) {
        return controller.toolbar()->widgetForAction(controller.toolbar()->actions().at(index));
    };
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                           : std::string("nothing");
    };
    controller.showGeneralTab();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    button(0)->setFocus(Qt::TabFocusReason);
    window()->hide();

    controller.showGitConfigTab();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QApplication::setActiveWindow(window());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    EXPECT_TRUE(button(1)->hasFocus()) << focusName();

    controller.showUpdatesTab();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    EXPECT_TRUE(button(5)->hasFocus()) << focusName();

    controller.showGitConfigTab();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane()->isVisible(); }));
    auto* name = shownPane()->findChild<QLineEdit*>(QStringLiteral("gitGlobalUsernameTextField"));
    ASSERT_TRUE(name);
    name->setFocus(Qt::MouseFocusReason);
    controller.showGitConfigTab();
    EXPECT_TRUE(name->hasFocus()) << focusName();
}
