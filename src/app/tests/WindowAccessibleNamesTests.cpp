#include "UserWorkWindowFixture.h"
#include "VLUserPreferencesWindowController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <algorithm>

namespace {

class WindowAccessibleNamesTest : public UserWorkWindowFixture {
public:
    VLRepositoryViewController* repository() const
    {
        return window->mainContentViewController().repositoryViewController();
    }

    // The buttons shown in the window that a screen reader would read out as nothing or as signs
    // alone ("plus", "minus sign", "midline horizontal ellipsis"): no word in their text,
    // accessible name or label. Each as its class, object name and tool tip.
    static std::string unnamedButtons(QWidget* root)
    {
        QStringList unnamed;
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(root))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
            if (std::none_of(name.cbegin(), name.cend(),
                             [](QChar character) { return character.isLetter(); }))
                unnamed.append(QStringLiteral("%1 %2 (tip \"%3\")")
                                   .arg(QString::fromLatin1(button->metaObject()->className()),
                                        button->objectName(), button->toolTip()));
        }
        return unnamed.join(QStringLiteral("; ")).toStdString();
    }
};

} // namespace

// Icon-only buttons are named by the words their tool tips show: the navigation bar's Services
// button, the search field's scopes, a commit's details toggle, the avatar of the Git pane and the
// theme's colour wells were read out as a bare "button"; the lists' "+", "−" and "⋯" buttons as
// those signs.
TEST_F(WindowAccessibleNamesTest, everyButtonShownInTheWindowAndInPreferencesHasAName)
{
    openUserWork();
    QApplication::setActiveWindow(window->window());
    for (const auto& [place, show] :
         {std::pair{"working copy", &VLRepositoryViewController::showWorkingCopy},
          std::pair{"history", &VLRepositoryViewController::showHistory},
          std::pair{"stashes", &VLRepositoryViewController::showStashes},
          std::pair{"settings", &VLRepositoryViewController::showRepositorySettings}}) {
        (repository()->*show)();
        settle();
        EXPECT_EQ(unnamedButtons(window->window()), "") << place;
    }
    for (const auto& [place, show] : {std::pair{"repositories", &VLMainWindowController::showBookmarks},
                                      std::pair{"services", &VLMainWindowController::showServices}}) {
        ((*window).*show)();
        settle();
        EXPECT_EQ(unnamedButtons(window->window()), "") << place;
    }
    VLUserPreferencesWindowController& preferences = VLUserPreferencesWindowController::shared();
    for (const auto& [pane, show] :
         {std::pair{"general", &VLUserPreferencesWindowController::showGeneralTab},
          std::pair{"git config", &VLUserPreferencesWindowController::showGitConfigTab},
          std::pair{"themes", &VLUserPreferencesWindowController::showFontsAndColorsTab},
          std::pair{"profiles", &VLUserPreferencesWindowController::showUserProfilesTab},
          std::pair{"integration", &VLUserPreferencesWindowController::showIntegrationTab},
          std::pair{"updates", &VLUserPreferencesWindowController::showUpdatesTab},
          std::pair{"advanced", &VLUserPreferencesWindowController::showAdvandedTab}}) {
        (preferences.*show)();
        const auto shownPane = [&]() -> QWidget* {
            auto* page = qobject_cast<QScrollArea*>(
                preferences.window()
                    ->findChild<QStackedWidget*>(QStringLiteral("preferencesPanes"))
                    ->currentWidget());
            return page && page->widget()->isVisible() ? page->widget() : nullptr;
        };
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownPane(); })) << pane;
        EXPECT_EQ(unnamedButtons(shownPane()), "") << pane;
    }
    preferences.window()->hide();
}
