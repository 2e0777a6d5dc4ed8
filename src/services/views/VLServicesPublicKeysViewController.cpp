/*
 * Shows the public keys of one service account as a searchable table with commands to create and
 * delete them. Observers, the search and the key controller's reloads all end in reloadRows, which
 * rebuilds the whole table from the account's current state through makeSettingsItems. Observation
 * and search registration last only while the view is visible: viewDidAppear starts them and
 * viewWillDisappear ends them. The key controller and the account observer belong to the current
 * account and are dropped when it changes.
 */
#include "VLServicesPublicKeysViewController.h"

#include "KDStringAdditions.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceAccountObserver.h"
#include "VLServicePublicKey.h"
#include "VLServicePublicKeyController.h"
#include "VLServicePublicKeysSearchScopeConfiguration.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesObserver.h"
#include "VLServicesPublicKeyItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsWarningItem.h"
#include "VLWindowObserver.h"

#include <QPointer>
#include <QVBoxLayout>

VLServicesPublicKeysViewController::VLServicesPublicKeysViewController(QObject* parent)
    : VLViewController(parent)
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
    registerCommands();
}

VLServicesPublicKeysViewController::~VLServicesPublicKeysViewController()
{
    m_servicesObserver->stopObserving();
}

QWidget* VLServicesPublicKeysViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesPublicKeysView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("servicesPublicKeysTableView"));
    layout->addWidget(m_tableView);
    return view;
}

void VLServicesPublicKeysViewController::setServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    if (account == m_serviceAccount)
        return;
    m_serviceAccount = std::move(account);
    // Both objects are tied to the previous account. The observer is replaced below, the key
    // controller when it is next asked for.
    m_servicePublicKeyController.reset();
    m_serviceAccountObserver.reset();
    if (m_serviceAccount) {
        m_serviceAccountObserver =
            std::make_unique<VLServiceAccountObserver>(m_serviceAccount->objectID(), this);
        // For a view not yet visible, viewDidAppear does this later; starting here as well covers
        // a change of account while the page is open.
        if (isViewAppeared()) {
            m_serviceAccountObserver->startObserving();
            reloadServicePublicKeys();
        }
    }
    reloadRows();
}

VLServicePublicKeyController* VLServicesPublicKeysViewController::servicePublicKeyController()
{
    // Created on first use and null without an account, so callers must test the result.
    if (!m_servicePublicKeyController && m_serviceAccount)
        m_servicePublicKeyController = std::make_unique<VLServicePublicKeyController>(m_serviceAccount);
    // The window is passed on at every call, since the controller may have been created before the
    // view appeared.
    if (m_servicePublicKeyController && isViewAppeared())
        m_servicePublicKeyController->setWindow(view()->window());
    return m_servicePublicKeyController.get();
}

void VLServicesPublicKeysViewController::setSearchPattern(const QString& pattern)
{
    m_searchPattern = pattern;
    reloadRows();
}

void VLServicesPublicKeysViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_serviceAccountController->setWindow(view()->window());
    m_servicesObserver->startObserving();
    if (m_serviceAccountObserver)
        m_serviceAccountObserver->startObserving();
    m_searchController =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        // The configuration is made once and registered again each time the view appears.
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLServicePublicKeysSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    // Asks for fresh keys, while the rows built next show those already known; the reload's
    // callback builds them again.
    reloadServicePublicKeys();
    reloadRows();
}

void VLServicesPublicKeysViewController::windowDidBecomeMain(const Notification&)
{
    // A key added or deleted on the service's web pages meanwhile.
    reloadServicePublicKeys();
}

void VLServicesPublicKeysViewController::viewWillDisappear()
{
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    m_servicesObserver->stopObserving();
    if (m_serviceAccountObserver)
        m_serviceAccountObserver->stopObserving();
    // Needs the search controller, so it must come before the pointer is cleared.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    // Clears the filter without rebuilding the rows, because viewDidAppear builds them again.
    m_searchPattern.clear();
    VLViewController::viewWillDisappear();
}

void VLServicesPublicKeysViewController::searchControllerDidUpdate()
{
    // Only the first search token is used as the pattern; no token, or no controller, means no
    // filter.
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    setSearchPattern(search.isEmpty() ? QString() : search.first().searchText.trimmed());
}

void VLServicesPublicKeysViewController::searchControllerDidEndSearching()
{
    setSearchPattern({});
}

QWidget* VLServicesPublicKeysViewController::searchControllerKeyView()
{
    return m_tableView;
}

void VLServicesPublicKeysViewController::reloadServicePublicKeys()
{
    // Records whether this request went out with a valid account, so that serviceAccountsDidUpdate
    // can tell if it has to be repeated.
    m_askedWithValidAccount = m_serviceAccount && m_serviceAccount->isValid();
    if (auto* controller = servicePublicKeyController())
        controller->reload([self = QPointer<VLServicesPublicKeysViewController>(this)] {
            if (self)
                self->reloadRows();
        });
}

void VLServicesPublicKeysViewController::servicePublicKeysDidUpdate(const Notification&)
{
    if (m_serviceAccount && !m_serviceAccount->isMarkedForDeletion())
        reloadRows();
}

// Reloads the keys only on the change from invalid to valid. The reload sets
// m_askedWithValidAccount, so further updates of a valid account rebuild the rows without sending
// another request. The rows are rebuilt in either case, since the warning at the top depends on
// the account's state.
void VLServicesPublicKeysViewController::serviceAccountsDidUpdate(const Notification&)
{
    // A reload or new credentials made the account valid again: until now the page kept the keys
    // of before the refusal, or none, for a reload sent with it had asked nothing.
    if (!m_askedWithValidAccount && m_serviceAccount && !m_serviceAccount->isMarkedForDeletion() &&
        m_serviceAccount->isValid())
        reloadServicePublicKeys();
    reloadRows();
}

// Binds the action names to their handlers. The rows in makeSettingsItems refer to these actions
// by the same strings, so a name must be changed in both places.
void VLServicesPublicKeysViewController::registerCommands()
{
    registerAction(QStringLiteral("createServicePublicKey:"), [this](QObject*) {
        if (auto* controller = servicePublicKeyController())
            controller->createPublicKey();
    });
    registerAction(QStringLiteral("deleteServicePublicKey:"), [this](QObject* sender) {
        // The sender is a view in the table, from which the table finds its row. A row that is not
        // a public key fails the cast, and nothing is deleted.
        const auto* view = qobject_cast<const QWidget*>(sender);
        const auto item =
            view && m_tableView
                ? std::dynamic_pointer_cast<VLServicesPublicKeyItem>(m_tableView->itemForView(view))
                : nullptr;
        if (auto* controller = servicePublicKeyController(); item && controller)
            controller->deletePublicKey(item->servicePublicKey());
    });
    registerAction(QStringLiteral("editServiceAccount:"),
                   [this](QObject*) { m_serviceAccountController->editServiceAccount(m_serviceAccount); });
}

void VLServicesPublicKeysViewController::reloadRows()
{
    // There is no table before loadView; the account and pattern are kept and used by the next
    // rebuild.
    if (m_tableView)
        m_tableView->reloadWithItems(makeSettingsItems());
}

QList<std::shared_ptr<VLSettingsItem>> VLServicesPublicKeysViewController::makeSettingsItems() const
{
    QList<std::shared_ptr<VLSettingsItem>> items;
    if (!m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return items;
    // Reads the member directly because this method is const and must not create a controller;
    // without one there is no error to report.
    const ErrorPtr reloadError =
        m_servicePublicKeyController ? m_servicePublicKeyController->lastReloadError() : nullptr;
    // At most one warning is shown, the first that applies: refused credentials, then offline,
    // then a failed reload. An account that is both invalid and offline thus shows only the
    // credentials warning.
    if (!m_serviceAccount->isValid()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(
            VLServicesLabelViewHelper::authenticationErrorText(*m_serviceAccount));
        warning->setAutomaticallyHidesActions(false);
        // The warning offers the edit action only if the account can be edited; otherwise it is
        // text alone.
        if (m_serviceAccountController->canEditServiceAccount(m_serviceAccount))
            warning->addActionWithTitle(tr("Edit Account Credentials"),
                                        QStringLiteral("editServiceAccount:"));
        items.append(warning);
    } else if (m_serviceAccount->isOffline()) {
        items.append(std::make_shared<VLSettingsWarningItem>(tr("This account is offline.")));
    } else if (reloadError) {
        // Prefers the failure reason and falls back to the general description when the reason is
        // empty.
        const QString reason = reloadError->localizedFailureReason().isEmpty()
                                   ? reloadError->localizedDescription()
                                   : reloadError->localizedFailureReason();
        items.append(std::make_shared<VLSettingsWarningItem>(
            tr("The public keys could not be reloaded: %1").arg(reason)));
    }
    auto group = std::make_shared<VLSettingsGroupItem>(tr("Public Keys"));
    group->setAutomaticallyHidesActions(false);
    group->addActionWithTitle(tr("Create Public Key"), QStringLiteral("createServicePublicKey:"));
    items.append(group);
    bool any = false;
    for (const auto& key : m_serviceAccount->allPublicKeys()) {
        // A key stays if any of the three tests matches. The name is matched loosely, whereas
        // fingerprint and content must contain the pattern as typed, including its case. An empty
        // pattern keeps every key.
        if (!m_searchPattern.isEmpty() && !KDFuzzyMatches(m_searchPattern, key->name()) &&
            !key->fingerprint().contains(m_searchPattern) && !key->content().contains(m_searchPattern))
            continue;
        auto item = std::make_shared<VLServicesPublicKeyItem>(key);
        item->addActionWithTitle(tr("Delete…"), QStringLiteral("deleteServicePublicKey:"));
        items.append(item);
        any = true;
    }
    // Also reached when the account has keys but the search pattern hides them all. The group with
    // its create action stays above this disabled row.
    if (!any) {
        auto none = std::make_shared<VLSettingsTextValueItem>(QString());
        none->setStringValue(tr("No public keys"));
        none->setEnabled(false);
        items.append(none);
    }
    return items;
}
