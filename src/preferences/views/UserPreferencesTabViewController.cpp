#include "UserPreferencesTabViewController.h"

#include "VLUserPreferencesAdvancedViewController.h"
#include "VLUserPreferencesGeneralViewController.h"
#include "VLUserPreferencesGitConfigViewController.h"
#include "VLUserPreferencesIntegrationViewController.h"
#include "VLUserPreferencesProfilesViewController.h"
#include "VLUserPreferencesThemesViewController.h"
#include "VLUserPreferencesUpdatesViewController.h"

#include <QLayout>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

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
        // A pane taller than the screen leaves (a large scale, a small screen) scrolls, at its own
        // height, rather than running past the screen's edge with its last settings out of reach.
        pane->setMinimumHeight(tab.height);
        auto* page = new QScrollArea(m_stack);
        page->setFrameShape(QFrame::NoFrame);
        page->setWidgetResizable(true);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Not a stop of Tab, where it showed nothing: the keyboard goes to the settings, which
        // the page scrolls into sight.
        page->setFocusPolicy(Qt::NoFocus);
        page->setWidget(pane);
        m_stack->addWidget(page);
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
    const QSize content = shownSize(m_tabs.at(index).height);
    // A switch before the last one ended goes on from where that one was going: measured from the
    // frame between the two, the window ended as much too short or too tall as the pane of the
    // switch cut short differed from the one before it, and that switch's end showed the content
    // while the window still moved.
    std::optional<int> pendingHeight;
    if (m_transition) {
        pendingHeight = m_transition->endValue().toRect().height();
        m_transition->stop();
    }
    if (!window->isVisible()) {
        m_stack->setCurrentIndex(index);
        view()->setFixedSize(content);
        view()->show();
        window->setFixedSize(window->sizeHint());
        return;
    }
    // The window's frame grows or shrinks below its top edge, as a sheet of paper unrolls.
    const QRect from = window->geometry();
    const QRect to(from.x(), from.y(), from.width(),
                   pendingHeight.value_or(from.height()) - view()->height() + content.height());
    view()->hide();
    m_stack->setCurrentIndex(index);
    view()->setFixedSize(content);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* animation = new QPropertyAnimation(window, "geometry", view());
    m_transition = animation;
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

QSize UserPreferencesTabViewController::shownSize(int paneHeight)
{
    const QWidget* window = view()->window();
    const QScreen* screen = window->screen();
    if (!screen || !window->layout())
        return QSize(defaultTabWidth, paneHeight);
    // Before the first showing the frame is not known; the style's title bar stands in for it.
    int frame = window->frameGeometry().height() - window->geometry().height();
    if (frame <= 0)
        frame = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int around = 0; // the toolbar above the panes
    for (int item = 0; item < window->layout()->count(); ++item) {
        if (window->layout()->itemAt(item)->widget() != view())
            around += window->layout()->itemAt(item)->sizeHint().height();
    }
    const int room = screen->availableGeometry().height() - frame - around;
    if (paneHeight <= room)
        return QSize(defaultTabWidth, paneHeight);
    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QSize(defaultTabWidth + scrollBar, std::max(room, 0));
}
