/*
 * Ties the base controller's view life cycle to one table of rows. While the view is shown the
 * repository observer runs, and each pass through updateViewComponents decides whether the row
 * list is made again. The list is kept here, apart from the table, so it can be built before
 * loadView has made one.
 */
#include "VLSettingsPageViewController.h"

#include "VLGitRepositoryController.h"
#include "VLGitRepositoryObserver.h"
#include "VLSettingsItem.h"
#include "VLSettingsTableView.h"

#include <QVBoxLayout>

VLSettingsPageViewController::VLSettingsPageViewController(std::shared_ptr<VLGitRepository> repository,
                                                           QObject* parent)
    : VLRepositoryBaseViewController(std::move(repository), parent)
{
}

VLSettingsPageViewController::~VLSettingsPageViewController() = default;

void VLSettingsPageViewController::updateSettingsItems()
{
    m_settingsItems = makeSettingsItems();
    // Set even when the new list is empty, so a page without rows is not rebuilt on every update.
    m_hasRows = true;
    // Null until loadView has run, and null again once the table is destroyed.
    if (m_tableView)
        m_tableView->reloadWithItems(m_settingsItems);
}

VLGitRepositoryController& VLSettingsPageViewController::repositoryController() const
{
    return *VLGitRepositoryController::sharedControllerForRepository(repository());
}

VLSettingsTableView* VLSettingsPageViewController::tableView() const
{
    return m_tableView;
}

QWidget* VLSettingsPageViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(identifier());
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new VLSettingsTableView(view);
    layout->addWidget(m_tableView);
    return view;
}

void VLSettingsPageViewController::updateViewComponents()
{
    VLRepositoryBaseViewController::updateViewComponents();
    const QStringList keys = settingsItemsKeys();
    // The first pass builds the rows even if none of the keys changed.
    if (!m_hasRows || keys.isEmpty() || viewState().hasChangedValuesForKeys(keys))
        updateSettingsItems();
}

void VLSettingsPageViewController::viewDidAppear()
{
    VLRepositoryBaseViewController::viewDidAppear();
    repositoryObserver().startObserving();
    // Nothing was observed while the page was hidden, so an update is asked for on return.
    update();
}

void VLSettingsPageViewController::viewWillDisappear()
{
    VLRepositoryBaseViewController::viewWillDisappear();
    repositoryObserver().stopObserving();
}

std::shared_ptr<VLSettingsItem> VLSettingsPageViewController::settingsItemForSender(QObject* sender) const
{
    // A null sender, or one that is not a widget, gives null here and so a null item, which
    // itemForSender passes on as null.
    const auto* view = qobject_cast<QWidget*>(sender);
    return view && m_tableView ? m_tableView->itemForView(view) : nullptr;
}
