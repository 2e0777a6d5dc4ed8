/*
 * Makes the rows for one remote's URLs, refspecs and fetch option, and ties their buttons to the
 * remotes' commands. The constructor registers a handler for each selector; makeSettingsItems puts
 * the same selectors on the rows, so a click comes back to the handler with the clicked view as
 * sender. Refspec handlers find their text through the represented object of that row. The
 * commands do the editing, and the rows are made again when the remotes have been reloaded.
 */
#include "VLRemoteGeneralSettingsViewController.h"

#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLSettingsCheckboxValueCellView.h"
#include "VLSettingsCheckboxValueItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"

#include <QPointer>

namespace {

const char RemoteNameKey[] = "remoteName";

} // namespace

VLRemoteGeneralSettingsViewController::VLRemoteGeneralSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
    // The handlers read m_remote when they run, not when they are registered, so they act on the
    // remote last set and do nothing while there is none.
    registerAction(QStringLiteral("editFetchURL:"), [this](QObject*) {
        if (m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository()).editFetchURLForRemote(m_remote);
    });
    registerAction(QStringLiteral("editPushURL:"), [this](QObject*) {
        if (m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository()).editPushURLForRemote(m_remote);
    });
    registerAction(QStringLiteral("unsetPushURL:"), [this](QObject*) {
        if (m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository())
                .confirmUnsetPushURLForRemote(m_remote);
    });
    // By the time this runs the cell's item holds the clicked state, so its value is written as it
    // is and not inverted.
    registerAction(QStringLiteral("toggleFetchOption:"), [this](QObject* sender) {
        const auto* cell = qobject_cast<VLSettingsCheckboxValueCellView*>(sender);
        if (!cell || !cell->checkboxItem() || !m_remote)
            return;
        // A refused write leaves the checkbox as clicked: the rows show the configuration again.
        VLRemotesRepositoryCommands::forRepository(this->repository())
            .setSkipsFetchAll(cell->checkboxItem()->value(), VLGitRemoteInfo::remoteInfoWithRemote(*m_remote),
                              [page = QPointer(this)] {
                                  // The write can finish after the page has been destroyed; the
                                  // QPointer is null by then and the callback does nothing.
                                  if (page && page->isViewLoaded())
                                      page->updateSettingsItems();
                              });
    });
    // The selectors here and those in makeSettingsItems are tied only by their text: a new name
    // has to be changed in both places.
    registerRefSpecActions(VLGitRefSpecType::Fetch, QStringLiteral("addFetchRefSpec:"),
                           QStringLiteral("editFetchRefSpec:"), QStringLiteral("deleteFetchRefSpec:"));
    registerRefSpecActions(VLGitRefSpecType::Push, QStringLiteral("addPushRefSpec:"),
                           QStringLiteral("editPushRefSpec:"), QStringLiteral("deletePushRefSpec:"));
    registerRefSpecActions(VLGitRefSpecType::SVNFetch, QStringLiteral("addSVNTrunkRefSpec:"),
                           QStringLiteral("editSVNTrunkRefSpec:"), QStringLiteral("deleteSVNTrunkRefSpec:"));
    registerRefSpecActions(VLGitRefSpecType::SVNBranches, QStringLiteral("addSVNBranchesRefSpec:"),
                           QStringLiteral("editSVNBranchesRefSpec:"),
                           QStringLiteral("deleteSVNBranchesRefSpec:"));
    registerRefSpecActions(VLGitRefSpecType::SVNTags, QStringLiteral("addSVNTagsRefSpec:"),
                           QStringLiteral("editSVNTagsRefSpec:"), QStringLiteral("deleteSVNTagsRefSpec:"));
}

// Binds one refspec type to its three selectors. The type is captured by value because the
// handlers outlive this call, and it is the handler, not the row, that tells the command which
// kind of refspec is meant. That is why each type needs selectors of its own.
void VLRemoteGeneralSettingsViewController::registerRefSpecActions(VLGitRefSpecType type,
                                                                   const QString& addSelector,
                                                                   const QString& editSelector,
                                                                   const QString& deleteSelector)
{
    registerAction(addSelector, [this, type](QObject*) {
        if (m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository())
                .addRefSpecForRemote(m_remote, type);
    });
    registerAction(editSelector, [this, type](QObject* sender) {
        // Edit and delete act on the text stored in the clicked row, and do nothing when the
        // sender leads to no refspec row.
        if (const auto refSpec = refSpecFromSender(sender); refSpec && m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository())
                .editRefSpecForRemote(m_remote, type, *refSpec);
    });
    registerAction(deleteSelector, [this, type](QObject* sender) {
        if (const auto refSpec = refSpecFromSender(sender); refSpec && m_remote)
            VLRemotesRepositoryCommands::forRepository(this->repository())
                .confirmDeleteRefSpecForRemote(m_remote, type, *refSpec);
    });
}

void VLRemoteGeneralSettingsViewController::repositoryDidUpdateRemotes(const Notification&)
{
    // The rows show the remote's values, which the reload may have changed under the same name.
    if (isViewLoaded())
        updateSettingsItems();
}

QStringList VLRemoteGeneralSettingsViewController::settingsItemsKeys() const
{
    // Naming the remote's name as a key covers the case where the page is given another remote;
    // values that change under the same name are handled in repositoryDidUpdateRemotes.
    return {QString::fromLatin1(RemoteNameKey)};
}

void VLRemoteGeneralSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    // No remote is recorded as an empty name.
    viewState().setObject(QString::fromLatin1(RemoteNameKey), m_remote ? m_remote->name() : QString());
}

std::optional<QString> VLRemoteGeneralSettingsViewController::refSpecFromSender(QObject* sender) const
{
    const auto item = itemForSender<VLSettingsTextValueItem>(sender);
    // The type is checked because toString turns an unset variant into an empty string, which the
    // callers would take for a refspec. With nullopt they stop instead.
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return std::nullopt;
    return item->representedObject().toString();
}

// Appends one row for each refspec of the type, in the remote's order. It uses m_remote unchecked,
// so it may be called only after the null check in makeSettingsItems. With no refspecs it appends
// nothing, not even the title.
void VLRemoteGeneralSettingsViewController::addRefSpecItems(QList<std::shared_ptr<VLSettingsItem>>& items,
                                                            VLGitRefSpecType type, const QString& title,
                                                            const QString& editSelector,
                                                            const QString& deleteSelector)
{
    bool first = true;
    for (const std::shared_ptr<VLGitRefSpec>& refSpec : m_remote->refSpecs(type)) {
        // Only the first row carries the title, so that the rows read as one block: three fetch
        // refspecs give the titles "Fetch Refspecs", "" and "".
        auto item = std::make_shared<VLSettingsTextValueItem>(first ? title : QString());
        item->setStringValue(refSpec->stringValue());
        // refSpecFromSender reads this back when a button is clicked; without it Edit and Delete
        // would do nothing.
        item->setRepresentedObject(refSpec->stringValue());
        item->addActionWithTitle(tr("Edit"), editSelector, this);
        item->addActionWithTitle(tr("Delete"), deleteSelector, this);
        items.append(item);
        first = false;
    }
}

// Makes the whole list anew from the remote's present values, in the order of the page: fetch,
// push, then the directory layout for an SVN remote. Nothing is carried over from earlier rows, so
// calling it again is enough to undo what a control shows.
QList<std::shared_ptr<VLSettingsItem>> VLRemoteGeneralSettingsViewController::makeSettingsItems()
{
    if (!m_remote)
        return {};
    const bool isSVN = m_remote->isSVNRemote();
    QList<std::shared_ptr<VLSettingsItem>> items;

    auto fetch = std::make_shared<VLSettingsGroupItem>(tr("Fetch"));
    fetch->setAutomaticallyHidesActions(false);
    // An SVN remote gets its add buttons in the directory layout group further down.
    if (!isSVN)
        fetch->addActionWithTitle(tr("Add Refspec"), QStringLiteral("addFetchRefSpec:"), this);
    items.append(fetch);

    auto fetchURL = std::make_shared<VLSettingsTextValueItem>(tr("Fetch URL"));
    fetchURL->setStringValue(m_remote->url());
    fetchURL->addActionWithTitle(tr("Edit"), QStringLiteral("editFetchURL:"), this);
    items.append(fetchURL);

    auto options = std::make_shared<VLSettingsCheckboxValueItem>(tr("Options"));
    options->setTextValue(tr("Skip on “Auto-Fetch” and “Fetch All”"));
    // The box shows what the configuration says, which is how a refused change disappears when the
    // rows are made again.
    options->setValue(m_remote->skipsFetchAll());
    options->setTarget(this, QStringLiteral("toggleFetchOption:"));
    items.append(options);

    // Fetch refspecs that exist are listed for an SVN remote too, with Edit and Delete; only the
    // button to add one is withheld.
    addRefSpecItems(items, VLGitRefSpecType::Fetch, tr("Fetch Refspecs"), QStringLiteral("editFetchRefSpec:"),
                    QStringLiteral("deleteFetchRefSpec:"));

    auto push = std::make_shared<VLSettingsGroupItem>(tr("Push"));
    push->setAutomaticallyHidesActions(false);
    if (!isSVN)
        push->addActionWithTitle(tr("Add Refspec"), QStringLiteral("addPushRefSpec:"), this);
    items.append(push);

    auto pushURL = std::make_shared<VLSettingsTextValueItem>(tr("Push URL"));
    // An own push URL can be edited or unset. Without one the row shows the fetch URL, and there
    // is nothing to unset.
    if (!m_remote->pushURL().isEmpty()) {
        pushURL->setStringValue(m_remote->pushURL());
        if (!isSVN) {
            pushURL->addActionWithTitle(tr("Edit"), QStringLiteral("editPushURL:"), this);
            pushURL->addActionWithTitle(tr("Unset"), QStringLiteral("unsetPushURL:"), this);
        }
    } else {
        // Pushes go to the fetch URL.
        pushURL->setStringValue(m_remote->url());
        pushURL->setEnabled(false);
        // Set and Edit share the selector editPushURL:, so the same command gives the remote its
        // first push URL and changes a later one.
        if (!isSVN)
            pushURL->addActionWithTitle(tr("Set"), QStringLiteral("editPushURL:"), this);
    }
    items.append(pushURL);

    addRefSpecItems(items, VLGitRefSpecType::Push, tr("Push Refspecs"), QStringLiteral("editPushRefSpec:"),
                    QStringLiteral("deletePushRefSpec:"));

    // Trunk, branches and tags are separate refspec types, each with its own add, edit and delete
    // selectors. The add buttons sit on the group, so they are there even when no row follows.
    if (isSVN) {
        auto layout = std::make_shared<VLSettingsGroupItem>(tr("SVN Directory Layout"));
        layout->setAutomaticallyHidesActions(false);
        layout->addActionWithTitle(tr("Add Trunk"), QStringLiteral("addSVNTrunkRefSpec:"), this);
        layout->addActionWithTitle(tr("Add Branches"), QStringLiteral("addSVNBranchesRefSpec:"), this);
        layout->addActionWithTitle(tr("Add Tags"), QStringLiteral("addSVNTagsRefSpec:"), this);
        items.append(layout);
        addRefSpecItems(items, VLGitRefSpecType::SVNFetch, tr("Trunk"),
                        QStringLiteral("editSVNTrunkRefSpec:"), QStringLiteral("deleteSVNTrunkRefSpec:"));
        addRefSpecItems(items, VLGitRefSpecType::SVNBranches, tr("Branches"),
                        QStringLiteral("editSVNBranchesRefSpec:"),
                        QStringLiteral("deleteSVNBranchesRefSpec:"));
        addRefSpecItems(items, VLGitRefSpecType::SVNTags, tr("Tags"), QStringLiteral("editSVNTagsRefSpec:"),
                        QStringLiteral("deleteSVNTagsRefSpec:"));
    }
    return items;
}
