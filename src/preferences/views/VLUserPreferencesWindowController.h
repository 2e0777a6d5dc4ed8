#pragma once

#include "KDWindowController.h"

#include <QToolBar>

#include <QPointer>

class UserPreferencesTabViewController;

// The one preferences window: a toolbar of the seven panes above the selected pane, titled after
// it. Made on first use and kept for the run; closing it only hides it, so the tab chosen last is
// shown again.
class VLUserPreferencesWindowController : public KDWindowController {
    Q_OBJECT
public:
    static VLUserPreferencesWindowController& shared();

    UserPreferencesTabViewController& tabViewController() const { return *m_tabViewController; }
    QToolBar* toolbar() const { return m_toolbar; }

    // Centred on its screen, its top edge a sixth of the spare height below the top.
    void showWindow();
    void showGeneralTab();
    void showGitConfigTab();
    void showFontsAndColorsTab();
    void showUserProfilesTab();
    void showIntegrationTab();
    void showUpdatesTab();
    void showAdvandedTab();

private:
    VLUserPreferencesWindowController();
    void showTab(int index);

    UserPreferencesTabViewController* m_tabViewController;
    QPointer<QToolBar> m_toolbar;
};
