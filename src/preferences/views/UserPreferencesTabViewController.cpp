#include "UserPreferencesTabViewController.h"

#include "VLUserPreferencesAdvancedViewController.h"
#include "VLUserPreferencesGeneralViewController.h"
#include "VLUserPreferencesGitConfigViewController.h"
#include "VLUserPreferencesIntegrationViewController.h"
#include "VLUserPreferencesProfilesViewController.h"
#include "VLUserPreferencesThemesViewController.h"
#include "VLUserPreferencesUpdatesViewController.h"

#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

UserPreferencesTabViewController::UserPreferencesTabViewController(QObject* parent)
    : KDViewController(parent)
{
    m_tabs = {
        {QStringLiteral("general"), QStringLiteral("General"), QStringLiteral("preferences_general"),
         QStringLiteral("preferences-system"), 547, new VLUserPreferencesGeneralViewController(this)},
        {QStringLiteral("gitConfig"), QStringLiteral("Git Config"), QStringLiteral("preferences_git_config"),
         QStringLiteral("vcs-normal"), 513, new VLUserPreferencesGitConfigViewController(this)},
        {QStringLiteral("themes"), QStringLiteral("Themes"), QStringLiteral("preferences_themes"),
         QStringLiteral("preferences-desktop-theme"), 377, new VLUserPreferencesThemesViewController(this)},
        {QStringLiteral("profiles"), QStringLiteral("User Profiles"),
         QStringLiteral("preferences_user_profiles"), QStringLiteral("system-users"), 381,
         new VLUserPreferencesProfilesViewController(this)},
        {QStringLiteral("integration"), QStringLiteral("Integration"),
         QStringLiteral("preferences_integration"), QStringLiteral("utilities-terminal"), 299,
         new VLUserPreferencesIntegrationViewController(this)},
        {QStringLiteral("updates"), QStringLiteral("Updates"), QStringLiteral("preferences_updates"),
         QStringLiteral("system-software-update"), 186, new VLUserPreferencesUpdatesViewController(this)},
        {QStringLiteral("advanced"), QStringLiteral("Advanced"), QStringLiteral("preferences_advanced"),
         QStringLiteral("preferences-other"), 424, new VLUserPreferencesAdvancedViewController(this)},
    };
}

QWidget* UserPreferencesTabViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(view);
    m_stack->setObjectName(QStringLiteral("preferencesPanes"));
    for (const Tab& tab : m_tabs) {
        QWidget* pane = tab.paneViewController->view();
        pane->setObjectName(tab.identifier + QStringLiteral("Pane"));
        m_stack->addWidget(pane);
    }
    layout->addWidget(m_stack);
    return view;
}

void UserPreferencesTabViewController::setSelectedTabIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selectedTabIndex)
        return;
    loadViewIfNeeded();
    m_selectedTabIndex = index;
    transitionToTab(index);
    if (didSelectTab)
        didSelectTab(m_tabs.at(index).label);
}

void UserPreferencesTabViewController::transitionToTab(int index)
{
    QWidget* window = view()->window();
    const QSize content(defaultTabWidth, m_tabs.at(index).height);
    if (!window->isVisible()) {
        m_stack->setCurrentIndex(index);
        view()->setFixedSize(content);
        window->setFixedSize(window->sizeHint());
        return;
    }
    // The window's frame grows or shrinks below its top edge, as a sheet of paper unrolls.
    const QRect from = window->geometry();
    const QRect to(from.x(), from.y(), from.width(), from.height() - view()->height() + content.height());
    view()->hide();
    m_stack->setCurrentIndex(index);
    view()->setFixedSize(content);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* animation = new QPropertyAnimation(window, "geometry", view());
    animation->setDuration(200);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, view(), [this, window, to] {
        window->setGeometry(to);
        window->setFixedSize(to.size());
        view()->show();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
