/*
 * Shows a repository's Git LFS tracking patterns and turns the page's buttons into working tree
 * commands. Notifications and the page's appearance start a read through the manager; its answer
 * is brought to the main queue, stored in the entry list and error text, and followed by update().
 * The view state and the rows are then made from those two members without reading again. A
 * generation number and a shared alive flag decide whether a late answer may still touch the page.
 */
#include "VLRepositoryGitLFSSettingsViewController.h"

#include "Error.h"
#include "MainQueue.h"
#include "VLGitLFSManager.h"
#include "VLGitRepository.h"
#include "VLSettingsGitLFSTrackingEntryItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsWarningItem.h"
#include "VLWorkingTreeRepositoryCommands.h"

VLRepositoryGitLFSSettingsViewController::VLRepositoryGitLFSSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
    // The names registered here must match those given to the buttons in makeSettingsItems(),
    // which name this page as their target.
    registerAction(QStringLiteral("installGitLFS:"), [this](QObject*) {
        VLWorkingTreeRepositoryCommands::forRepository(this->repository()).installGitLFS();
    });
    registerAction(QStringLiteral("gitLFSCreateTrackingPattern:"), [this](QObject*) {
        VLWorkingTreeRepositoryCommands::forRepository(this->repository()).createTrackedFilePattern();
    });
    registerAction(QStringLiteral("openInEditor:"), [this](QObject*) {
        VLWorkingTreeRepositoryCommands::forRepository(this->repository()).openGitAttributesInEditor();
    });
    // One action serves the Remove button of every row; the row is found from the sender, and a
    // sender that leads to no tracking entry does nothing.
    registerAction(QStringLiteral("gitLFSUntrack:"), [this](QObject* sender) {
        if (const auto entry = itemForSender<VLSettingsGitLFSTrackingEntryItem>(sender))
            VLWorkingTreeRepositoryCommands::forRepository(this->repository())
                .removeTrackedFilePattern(entry->pattern());
    });
}

// Pending answers hold their own reference to the flag, so it outlives the page and tells them
// that their this pointer is no longer valid.
VLRepositoryGitLFSSettingsViewController::~VLRepositoryGitLFSSettingsViewController()
{
    *m_alive = false;
}

void VLRepositoryGitLFSSettingsViewController::reloadTrackingEntries()
{
    if (!repository()->isGitLFSEnabled())
        return;
    // Each read takes the next number. With reads 1 and 2 under way the member is 2, so the answer
    // to 1 is dropped even when it arrives last and cannot overwrite newer patterns.
    const quint64 generation = ++m_loadGeneration;
    VLGitLFSManager::managerWithRepository(repository())
        ->allTrackingEntries([this, generation, alive = m_alive](const QList<ZODivLFSTrackingEntry>& entries,
                                                                 const ErrorPtr& error) {
            // The outer callback touches no member, it just passes its captures on; the members
            // are read and written on the main queue. There the flag is tested first, because
            // reading m_loadGeneration already goes through this.
            MainQueue::async([this, generation, alive, entries, error] {
                if (!*alive || generation != m_loadGeneration)
                    return;
                // A failure empties the list, so patterns of an earlier read are not kept beside
                // the error.
                m_trackingEntries = error ? QList<ZODivLFSTrackingEntry>() : entries;
                // The failure reason is preferred and the description stands in when it is empty.
                // makeSettingsItems() recognises a failed read by this text, not by the error
                // object.
                m_loadError = error ? error->localizedFailureReason() : QString();
                if (m_loadError.isEmpty() && error)
                    m_loadError = error->localizedDescription();
                update();
            });
        });
}

void VLRepositoryGitLFSSettingsViewController::repositoryDidUpdate(const Notification&)
{
    // The read answers later; the update below shows at once what is already known, such as Git
    // LFS having been switched on, and the answer brings a second one.
    reloadTrackingEntries();
    update();
}

void VLRepositoryGitLFSSettingsViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    // No update here: the page follows when the answer arrives, and while Git LFS is disabled
    // nothing happens.
    reloadTrackingEntries();
}

void VLRepositoryGitLFSSettingsViewController::repositoryDidChangeWorkingTree(const Notification&)
{
    reloadTrackingEntries();
}

void VLRepositoryGitLFSSettingsViewController::viewDidAppear()
{
    VLSettingsPageViewController::viewDidAppear();
    reloadTrackingEntries();
}

void VLRepositoryGitLFSSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    // Pattern and file are joined into one string per entry, such as "*.psd", a newline and
    // ".gitattributes", so a pattern that moves to another file changes the state too.
    QStringList entries;
    for (const ZODivLFSTrackingEntry& entry : std::as_const(m_trackingEntries))
        entries.append(entry.pattern + QLatin1Char('\n') + entry.fileName);
    viewState().setObject(QStringLiteral("repositoryPath"), repository()->fileURL().toLocalFile());
    viewState().setObject(QStringLiteral("trackingEntries"), entries);
    viewState().setObject(QStringLiteral("trackingEntriesError"), m_loadError);
    viewState().setBool(QStringLiteral("gitLFSEnabled"), repository()->isGitLFSEnabled());
}

QList<std::shared_ptr<VLSettingsItem>> VLRepositoryGitLFSSettingsViewController::makeSettingsItems()
{
    const bool enabled = repository()->isGitLFSEnabled();
    auto group = std::make_shared<VLSettingsGroupItem>(tr("Tracking Patterns"));
    group->setAutomaticallyHidesActions(false);
    if (enabled) {
        group->addActionWithTitle(tr("Create Tracking Pattern"),
                                  QStringLiteral("gitLFSCreateTrackingPattern:"), this);
        group->addActionWithTitle(tr("Open in Editor"), QStringLiteral("openInEditor:"), this);
    } else {
        group->addActionWithTitle(tr("Enable Git LFS"), QStringLiteral("installGitLFS:"), this);
    }
    QList<std::shared_ptr<VLSettingsItem>> items{group};
    if (!enabled)
        return items;
    // A failed read would otherwise look like a repository without patterns.
    if (!m_loadError.isEmpty()) {
        items.append(std::make_shared<VLSettingsWarningItem>(
            tr("The patterns could not be read: %1").arg(m_loadError)));
        return items;
    }
    for (const ZODivLFSTrackingEntry& entry : std::as_const(m_trackingEntries)) {
        auto item = std::make_shared<VLSettingsGitLFSTrackingEntryItem>(entry.pattern, entry.fileName);
        item->addActionWithTitle(tr("Remove"), QStringLiteral("gitLFSUntrack:"), this);
        items.append(item);
    }
    return items;
}
