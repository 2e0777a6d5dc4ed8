#include "VLTransferInitializer.h"

#include "VLGitAutoFetchController.h"
#include "VLGitBranch.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitDeleteRemoteBranchActionValidator.h"
#include "VLGitErrorController.h"
#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitLFSActionValidator.h"
#include "VLGitPublishBranchActionValidator.h"
#include "VLGitPullRemoteActionValidator.h"
#include "VLGitPullSource.h"
#include "VLGitPushActionValidator.h"
#include "VLGitPushTarget.h"
#include "VLGitQuickPullActionValidator.h"
#include "VLGitQuickPushActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTrackedRemoteBranchTransfers.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLValidator.h"

#include <QAction>
#include <QCoreApplication>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;

Repository sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

template <class Validator>
void addCommand(const char* action, std::function<void(VLTransferRepositoryCommands&)> perform,
                std::function<QString(const VLGitRepository&)> title = {})
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {[perform = std::move(perform)](const Repository& repository, QObject*) {
             perform(VLTransferRepositoryCommands::forRepository(repository));
         },
         [](const VLGitRepository& repository) {
             return Validator(sharedRepository(repository)).validateBefore(nullptr);
         },
         std::move(title)});
}

// The head branch as a quick pull or push names it: an attached branch that tracks a ref.
std::shared_ptr<VLGitBranch> trackingHeadBranch(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    return head && !head->isDetached() && head->isTracking() ? head : nullptr;
}

QString quickPullTitle(const VLGitRepository& repository)
{
    const auto head = trackingHeadBranch(repository);
    const auto source = head ? VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(repository) : std::nullopt;
    return source ? QCoreApplication::translate("VLTransferInitializer", "Quick Pull “%1” Into “%2”")
                        .arg(source->title(), head->revision())
                  : QString();
}

QString quickPushTitle(const VLGitRepository& repository)
{
    const auto head = trackingHeadBranch(repository);
    const auto target = head ? VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(repository) : std::nullopt;
    return target ? QCoreApplication::translate("VLTransferInitializer", "Quick Push “%1” to “%2”")
                        .arg(head->revision(), target->title())
                  : QString();
}

// The record of class T the sender carries, alone or in a list of records (a branch dropped on a
// remote carries both).
template <class T> std::shared_ptr<T> carriedRecord(const QAction* sender)
{
    if (auto record = VLMenuItem::valueForClass<T>(sender))
        return record;
    const QVariant data = sender ? sender->data() : QVariant();
    if (data.metaType() != QMetaType::fromType<VLMenuItemRecords>())
        return nullptr;
    for (const auto& record : data.value<VLMenuItemRecords>())
        if (auto found = std::dynamic_pointer_cast<T>(record))
            return found;
    return nullptr;
}

} // namespace

void VLTransferInitializer::install()
{
    // The Pull sheet, offered beside a push refused for commits the branch does not have.
    VLGitErrorController::setPuller([](const std::shared_ptr<VLGitRepository>& repository) {
        VLTransferRepositoryCommands::forRepository(repository).pullRemoteBranch();
    });
    // The diagnostic report's branches name where each would be pushed and pulled from.
    VLGitBranchReportCreator::setTransferPlaces(
        [](const VLGitBranch& branch) {
            QVariantList targets;
            for (const VLGitPushTarget& target :
                 VLGitPushTarget::allPushTargetsForBranch(*branch.repository(), branch))
                targets.append(target.dictionaryRepresentation());
            return targets;
        },
        [](const VLGitBranch& branch) {
            QVariantList sources;
            for (const VLGitPullSource& source :
                 VLGitPullSource::allPullSourcesForBranch(*branch.repository(), branch))
                sources.append(source.dictionaryRepresentation());
            return sources;
        });
    // Deleting a branch with its tracked remote branch, and the undo that publishes it again.
    VLGitTrackedRemoteBranchTransfers::install(
        [](const Repository& repository, const VLGitTrackedRemoteBranchTransfers::RemoteBranch& tracked,
           VLGitTrackedRemoteBranchTransfers::Completion completion) {
            const auto remote = repository->remoteForName(tracked.remoteName);
            const auto remoteBranch =
                remote ? remote->remoteBranchForFullRefName(tracked.fullRefName) : nullptr;
            const auto info = remoteBranch
                                  ? VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*remoteBranch)
                                  : std::nullopt;
            if (!info) {
                completion(VLValidator::makeValidationErrorWithMessage(
                    QCoreApplication::translate("VLTransferInitializer",
                                                "The remote branch “%1” is no longer known.")
                        .arg(tracked.fullRefName.mid(QStringLiteral("refs/remotes/").size()))));
                return;
            }
            VLGitDeleteRemoteBranchActionValidator validator(repository);
            validator.remoteBranch = remoteBranch;
            if (ErrorPtr refused; !validator.validateBefore(&refused)) {
                completion(refused); // a git-svn remote's branch, say
                return;
            }
            VLGitRemoteManager::managerWithRepository(repository)
                ->deleteRemoteBranch(*info, std::move(completion));
        },
        [](const Repository& repository, const QString& branchName,
           const VLGitTrackedRemoteBranchTransfers::RemoteBranch& tracked,
           VLGitTrackedRemoteBranchTransfers::Completion completion) {
            const auto remote = repository->remoteForName(tracked.remoteName);
            if (!remote) {
                completion(VLValidator::makeValidationErrorWithMessage(
                    QCoreApplication::translate("VLTransferInitializer",
                                                "The remote “%1” is no longer there.")
                        .arg(tracked.remoteName)));
                return;
            }
            VLGitRemoteTransferManager::managerWithRepository(repository)
                ->publishRef(VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                             QStringLiteral("refs/heads/") + branchName,
                             QStringLiteral("refs/heads/") + tracked.localRefName, 0, std::move(completion));
        });
    VLRepositoryViewController::setBackgroundWorkFactory(
        [](const Repository& repository) { return std::make_shared<VLGitAutoFetchController>(repository); });
    using Commands = VLTransferRepositoryCommands;
    addCommand<VLGitFetchRemoteActionValidator>("fetch:", [](Commands& commands) { commands.fetchRemote(); });
    addCommand<VLGitFetchRemoteActionValidator>("quickFetch:",
                                                [](Commands& commands) { commands.fetchAllRemotes(); });
    addCommand<VLGitFetchRemoteActionValidator>("fetchAllRemotes:",
                                                [](Commands& commands) { commands.fetchAllRemotes(); });
    addCommand<VLGitPullRemoteActionValidator>("pull:",
                                               [](Commands& commands) { commands.pullRemoteBranch(); });
    addCommand<VLGitQuickPullActionValidator>(
        "quickPull:", [](Commands& commands) { commands.quickPull(); }, quickPullTitle);
    // A repository without remotes is published instead, where a service account can take it.
    const auto publishes = [](const VLGitRepository& repository) {
        return repository.allRemotes().isEmpty() && VLRepositoryViewController::isRepositoryCommandEnabled(
                                                        QStringLiteral("publishRepository:"), repository);
    };
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("push:"),
        {[publishes](const Repository& repository, QObject* sender) {
             if (publishes(*repository))
                 VLRepositoryViewController::performRepositoryCommand(QStringLiteral("publishRepository:"),
                                                                      repository, sender);
             else
                 Commands::forRepository(repository).push();
         },
         [publishes](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr) ||
                    publishes(repository);
         }});
    addCommand<VLGitQuickPushActionValidator>(
        "quickPush:", [](Commands& commands) { commands.quickPush(); }, quickPushTitle);
    // The revision the item carries (a history row's, a ref's), else the head commit.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("pushRevision:"),
        {[](const Repository& repository, QObject* sender) {
             const auto* item = qobject_cast<QAction*>(sender);
             QString revision = VLMenuItem::payloadValue(item).revision;
             if (revision.isEmpty())
                 revision = VLMenuItem::revisionValue(item).value_or(QString());
             if (const auto head = repository->headBranch(); revision.isEmpty() && head)
                 revision = head->commitHash();
             Commands::forRepository(repository).pushRevision(revision);
         },
         [](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    // The remote (a record or its name) the item carries, else none.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("fetchRemote:"),
        {[](const Repository& repository, QObject* sender) {
             const auto* item = qobject_cast<QAction*>(sender);
             auto remote = carriedRecord<VLGitRemote>(item);
             if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !remote && name)
                 remote = repository->remoteForName(*name);
             Commands::forRepository(repository).fetchRemote(remote);
         },
         [](const VLGitRepository& repository) {
             return VLGitFetchRemoteActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    // The branch (a record or its name) and the remote branch the item carries, either may be
    // missing; the sheet says what keeps a choice from being pushed.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("pushBranch:"),
        {[](const Repository& repository, QObject* sender) {
             const auto* item = qobject_cast<QAction*>(sender);
             auto branch = carriedRecord<VLGitBranch>(item);
             if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !branch && name)
                 branch = repository->branchForRefName(*name);
             Commands::forRepository(repository).pushBranch(branch, carriedRecord<VLGitRemoteBranch>(item));
         },
         [](const VLGitRepository& repository) {
             return VLGitFetchRemoteActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    // The branch (a record or its name) and the remote the item carries, either may be missing.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("publishBranch:"),
        {[](const Repository& repository, QObject* sender) {
             const auto* item = qobject_cast<QAction*>(sender);
             auto branch = carriedRecord<VLGitBranch>(item);
             if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !branch && name)
                 branch = repository->branchForRefName(*name);
             Commands::forRepository(repository).publishBranch(branch, carriedRecord<VLGitRemote>(item));
         },
         [](const VLGitRepository& repository) {
             return VLGitPublishBranchActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("publishTag:"),
        {[](const Repository& repository, QObject* sender) {
             const auto* item = qobject_cast<QAction*>(sender);
             Commands::forRepository(repository)
                 .publishTag(carriedRecord<VLGitTag>(item), carriedRecord<VLGitRemote>(item));
         },
         // The same state as fetching needs: a remote.
         [](const VLGitRepository& repository) {
             return VLGitFetchRemoteActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    // The branch the item carries (a record or its name), else the head branch.
    const auto carriedBranch = [](const Repository& repository, QObject* sender) {
        const auto* item = qobject_cast<QAction*>(sender);
        auto branch = carriedRecord<VLGitBranch>(item);
        if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !branch && name)
            branch = repository->branchForRefName(*name);
        return branch ? branch : repository->headBranch();
    };
    // Git LFS transfers: LFS set up in a working copy with a remote.
    for (const auto& [action, kind] : {std::pair{"gitLFSFetch:", ZODivLFSCommand::Kind::Fetch},
                                       std::pair{"gitLFSPull:", ZODivLFSCommand::Kind::Pull},
                                       std::pair{"gitLFSPush:", ZODivLFSCommand::Kind::Push}}) {
        VLRepositoryViewController::addRepositoryCommand(
            QString::fromLatin1(action),
            {[kind](const Repository& repository, QObject*) {
                 Commands::forRepository(repository).transferLFSObjects(kind);
             },
             [](const VLGitRepository& repository) {
                 const Repository shared = sharedRepository(repository);
                 return VLGitLFSActionValidator(shared).validateBefore(nullptr) &&
                        VLGitFetchRemoteActionValidator(shared).validateBefore(nullptr);
             }});
    }
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("fastForwardBranch:"),
        {[](const Repository& repository, QObject* sender) {
             Commands::forRepository(repository)
                 .fastForwardBranch(carriedRecord<VLGitBranch>(qobject_cast<QAction*>(sender)));
         },
         [](const VLGitRepository& repository) {
             return VLGitFetchRemoteActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("pushToGerritRemote:"),
        {[carriedBranch](const Repository& repository, QObject* sender) {
             Commands::forRepository(repository).pushBranchToGerrit(carriedBranch(repository, sender));
         },
         [](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("quickPushToGerritRemote:"),
        {[carriedBranch](const Repository& repository, QObject* sender) {
             Commands::forRepository(repository).quickPushBranchToGerrit(carriedBranch(repository, sender));
         },
         [](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
    // The branch of the item (a branch's menu), else the head branch.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("forcePushWithLease:"),
        {[](const Repository& repository, QObject* sender) {
             const auto head = repository->headBranch();
             const std::optional<QString> revision =
                 VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
             Commands::forRepository(repository)
                 .forcePushWithLeaseForRevision(revision.value_or(head ? head->revision() : QString()));
         },
         [](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
}
