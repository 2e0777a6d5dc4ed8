#include "VLUserPreferencesWindowController.h"

#include "UserPreferencesTabViewController.h"
#include "VLImages.h"
#include "VLWindowCloseAndQuitActions.h"

#include <QAction>
#include <QActionGroup>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

VLUserPreferencesWindowController& VLUserPreferencesWindowController::shared()
{
    static VLUserPreferencesWindowController* controller = [] {
        auto* made = new VLUserPreferencesWindowController;
        // The window goes before the application object that its widgets need.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made,
                         [made] { made->window()->hide(); });
        return made;
    }();
    return *controller;
}

VLUserPreferencesWindowController::VLUserPreferencesWindowController()
    : KDWindowController(new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                  Qt::WindowMinimizeButtonHint))
    , m_tabViewController(new UserPreferencesTabViewController(this))
{
    QWidget* window = this->window();
    window->setObjectName(QStringLiteral("preferencesWindow"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(window);
    m_toolbar->setObjectName(QStringLiteral("com.kadrano.Velto3.Preferences.Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    layout->addWidget(m_toolbar);
    layout->addWidget(m_tabViewController->view());

    auto* group = new QActionGroup(m_toolbar);
    group->setExclusive(true);
    const QList<UserPreferencesTabViewController::Tab>& tabs = m_tabViewController->tabs();
    for (int index = 0; index < tabs.size(); ++index) {
        const UserPreferencesTabViewController::Tab& tab = tabs.at(index);
        QAction* item =
            m_toolbar->addAction(VLImages::themeIcon(tab.themeIconName, tab.imageName), tab.label);
        item->setObjectName(tab.identifier);
        item->setCheckable(true);
        group->addAction(item);
        // A pane's button is a stop of Tab, pressed with Space: otherwise only the pointer
        // reached the other panes.
        m_toolbar->widgetForAction(item)->setFocusPolicy(Qt::TabFocus);
        connect(item, &QAction::triggered, this, [this, index, item] {
            // The keyboard goes with the pane chosen by pointer: its ring stayed on the button it
            // was on, so two buttons looked chosen.
            if (QWidget* button = m_toolbar->widgetForAction(item))
                button->setFocus(Qt::OtherFocusReason);
            m_tabViewController->setSelectedTabIndex(index);
        });
    }
    m_tabViewController->didSelectTab = [this](const QString& label) {
        this->window()->setWindowTitle(label);
        for (QAction* item : m_toolbar->actions())
            item->setChecked(item->text() == label);
    };
    m_tabViewController->setSelectedTabIndex(0);

    // Escape closes it too: the panes hold nothing that Escape would cancel.
    addCloseAndQuitActions(window);
    addEscapeClosesWindow(window);
}

void VLUserPreferencesWindowController::showWindow()
{
    QWidget* window = this->window();
    if (QScreen* screen = window->screen()) {
        const QRect visible = screen->availableGeometry();
        const UserPreferencesTabViewController::Tab& first = m_tabViewController->tabs().first();
        // On a screen narrower than the panes (a large scale) it starts at the left edge, where
        // the settings' labels are, rather than past it.
        window->move(
            visible.x() +
                std::max(0, (visible.width() - UserPreferencesTabViewController::defaultTabWidth) / 2),
            visible.y() + std::max(0, (visible.height() - first.height) / 6));
    }
    KDWindowController::showWindow();
}

void VLUserPreferencesWindowController::showTab(int index)
{
    m_tabViewController->setSelectedTabIndex(index);
    QWidget* window = this->window();
    // The keyboard goes to the pane's button, as when the pane is chosen by pointer: left on
    // another button (General, the first stop), two buttons looked chosen. A field keeps it.
    const QWidget* focus = window->focusWidget();
    if (!focus || m_toolbar->isAncestorOf(focus))
        if (QWidget* button = m_toolbar->widgetForAction(m_toolbar->actions().value(index)))
            button->setFocus(Qt::OtherFocusReason);
    window->show();
    window->raise();
    window->activateWindow();
}

void VLUserPreferencesWindowController::showGeneralTab()
{
    showTab(0);
}

void VLUserPreferencesWindowController::showGitConfigTab()
{
    showTab(1);
}

void VLUserPreferencesWindowController::showFontsAndColorsTab()
{
    showTab(2);
}

void VLUserPreferencesWindowController::showUserProfilesTab()
{
    showTab(3);
}

void VLUserPreferencesWindowController::showIntegrationTab()
{
    showTab(4);
}

void VLUserPreferencesWindowController::showUpdatesTab()
{
    showTab(5);
}

void VLUserPreferencesWindowController::showAdvandedTab()
{
    showTab(6);
}
