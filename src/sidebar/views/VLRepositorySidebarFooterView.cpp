/*
 * Stacks an activity container above an action bar and keeps the two in step. Each entry of the
 * add menu carries its command in its object name: choosing the entry sends that command along the
 * window's responder chain, and opening the menu asks the chain which entries are on.
 * m_activityViewExpanded records whether the list is shown, and the container's visibility and the
 * activity button's check mark change together with it.
 */
#include "VLRepositorySidebarFooterView.h"

#include "KDResponderChain.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

VLRepositorySidebarFooterView::VLRepositorySidebarFooterView(std::function<bool()> hasRepository,
                                                             QWidget* parent)
    : QWidget(parent)
    , m_hasRepository(std::move(hasRepository))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_activityContainer = new QWidget(this);
    auto* activityLayout = new QVBoxLayout(m_activityContainer);
    activityLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_activityContainer);
    layout->addWidget(makeActionBar());
}

// The container becomes the view's parent, so it deletes the view with itself and hiding the
// container hides the view.
void VLRepositorySidebarFooterView::setActivityView(QWidget* view)
{
    m_activityContainer->layout()->addWidget(view);
}

QWidget* VLRepositorySidebarFooterView::makeActionBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sidebarActionBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    m_addButton = new QToolButton(bar);
    m_addButton->setObjectName(QStringLiteral("sidebarAddButton"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(tr("Add a branch, a tag, a remote or a submodule"));
    // The button shows just "+", so screen readers get the tooltip's sentence instead.
    m_addButton->setAccessibleName(m_addButton->toolTip());
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    m_addButton->setAutoRaise(true);
    auto* menu = new QMenu(m_addButton);
    menu->setObjectName(QStringLiteral("sidebarAddMenu"));
    for (const auto& [title, action] :
         {std::pair{tr("Create New Branch…"), "createNewBranch:"},
          std::pair{tr("Create New Tag…"), "createNewTag:"}, std::pair{tr("Add Remote…"), "addRemote:"},
          std::pair{tr("Add Submodule…"), "addSubmodule:"}}) {
        QAction* item = menu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        // Answered by the areas of each, through the window's chain.
        connect(item, &QAction::triggered, this,
                [this, item] { KDResponderChain::sendAction(item->objectName(), item, window()); });
    }
    // Checked at every opening, because the repository and the chain can change in between;
    // window() is also looked up then, as the view may not be in its final window while it is
    // being built.
    connect(menu, &QMenu::aboutToShow, this, [this] { validateAddMenu(); });
    m_addButton->setMenu(menu);
    layout->addWidget(m_addButton);
    layout->addStretch();
    m_activityButton = new QToolButton(bar);
    m_activityButton->setObjectName(QStringLiteral("sidebarActivityButton"));
    m_activityButton->setText(tr("Activities"));
    m_activityButton->setToolTip(tr("Show or hide the remote activities"));
    m_activityButton->setCheckable(true);
    m_activityButton->setChecked(m_activityViewExpanded);
    m_activityButton->setAutoRaise(true);
    // Connected to clicked, not toggled: setChecked() emits toggled but not clicked, so
    // setActivityViewExpanded() cannot call itself through the button. A click on the checked
    // button unchecks it first; the flag then goes from true to false and setChecked(false)
    // changes nothing more.
    connect(m_activityButton, &QToolButton::clicked, this, [this] { toggleActivityView(); });
    layout->addWidget(m_activityButton);
    return bar;
}

void VLRepositorySidebarFooterView::validateAddMenu()
{
    // Without a repository the && stops before the chain is asked, and every entry is off.
    const bool hasRepository = m_hasRepository();
    for (QAction* item : m_addButton->menu()->actions())
        item->setEnabled(hasRepository && KDResponderChain::validateItem(item, window()));
}

void VLRepositorySidebarFooterView::toggleActivityView()
{
    setActivityViewExpanded(!m_activityViewExpanded);
}

void VLRepositorySidebarFooterView::setActivityViewExpanded(bool isExpanded)
{
    m_activityViewExpanded = isExpanded;
    m_activityContainer->setVisible(isExpanded);
    m_activityButton->setChecked(isExpanded);
}
