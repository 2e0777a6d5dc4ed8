#include "VLTransferInitializer.h"

#include "VLBranchActionSenderValidator.h"
#include "VLGitAutoFetchController.h"
#include "VLGitBranch.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitErrorController.h"
#include "VLGitErrors.h"
#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitLFSActionSenderValidator.h"
#include "VLGitPullRemoteActionValidator.h"
#include "VLGitPullSource.h"
#include "VLGitPushActionValidator.h"
#include "VLGitPushTarget.h"
#include "VLGitQuickPullActionValidator.h"
#include "VLGitQuickPushActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTrackedRemoteBranchTransferController.h"
#include "VLMenuItem.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLTagActionSenderValidator.h"
#include "VLTransferRepositoryCommands.h"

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
    const auto source =
        head ? VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(repository) : std::nullopt;
    return source ? QCoreApplication::translate("VLTransferInitializer", "Quick Pull “%1” Into “%2”")
                        .arg(source->title(), head->revision())
                  : QString();
}

QString quickPushTitle(const VLGitRepository& repository)
{
    const auto head = trackingHeadBranch(repository);
    const auto target =
        head ? VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(repository) : std::nullopt;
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

// The branch the item carries, as a record or its name.
std::shared_ptr<VLGitBranch> carriedBranch(const VLGitRepository& repository, const QAction* item)
{
    auto branch = carriedRecord<VLGitBranch>(item);
    if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !branch && name)
        branch = repository.branchForRefName(*name);
    return branch;
}

// The branch the item carries, else the head branch.
std::shared_ptr<VLGitBranch> carriedBranchOrHead(const VLGitRepository& repository, QObject* sender)
{
    const auto branch = carriedBranch(repository, qobject_cast<QAction*>(sender));
    return branch ? branch : repository.headBranch();
}

// A command that acts on what its item carries, enabled by its validator.
template <class Validator>
void addSenderCommand(const char* action,
                      std::function<void(VLTransferRepositoryCommands&, const Repository&, QObject*)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {[perform = std::move(perform)](const Repository& repository, QObject* sender) {
             perform(VLTransferRepositoryCommands::forRepository(repository), repository, sender);
         },
         [](const VLGitRepository& repository) {
             return Validator(sharedRepository(repository)).validateBefore(nullptr);
         }});
}

// A command that acts on what its item carries, enabled as the window's validator of its group
// (branch or tag) decides, of that item.
void addGroupCommand(const char* action,
                     std::function<void(VLTransferRepositoryCommands&, const Repository&, QObject*)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {[perform = std::move(perform)](const Repository& repository, QObject* sender) {
             perform(VLTransferRepositoryCommands::forRepository(repository), repository, sender);
         },
         VLRepositoryActionSenderValidators::validationOfAction(QString::fromLatin1(action)),
         {},
         &VLRepositoryActionSenderValidators::validateItem});
}

// The window's branch, tag and Git LFS commands are decided by these, each of which checks what its
// transfers need.
void installValidators()
{
    using Validators = VLRepositoryActionSenderValidators;
    Validators::registerValidatorFactory(Validators::Group::Branch, [](const Repository& repository) {
        return VLBranchActionSenderValidator::validatorWithRepository(repository);
    });
    Validators::registerValidatorFactory(Validators::Group::Tag, [](const Repository& repository) {
        return VLTagActionSenderValidator::validatorWithRepository(repository);
    });
    Validators::registerValidatorFactory(Validators::Group::GitLFS, [](const Repository& repository) {
        return VLGitLFSActionSenderValidator::validatorWithRepository(repository);
    });
}

// The remote branch a refused push went to, by the remote and the branch name on it the refusal
// names; null when the records do not have it.
std::shared_ptr<VLGitRef> refusedRemoteBranch(const VLGitRepository& repository, const Error& refusal)
{
    const QVariantMap& userInfo = refusal.userInfo();
    const auto remote =
        repository.remoteForName(userInfo.value(QString::fromLatin1(VLGitRemoteNameErrorKey)).toString());
    const QString branchName = userInfo.value(QString::fromLatin1(VLGitRevisionErrorKey)).toString();
    if (!remote || branchName.isEmpty())
        return nullptr;
    for (const auto& remoteBranch : remote->allRemoteBranches())
        if (remoteBranch->localRefName() == branchName)
            return remoteBranch;
    return nullptr;
}

// The hooks of lower areas that reach the transfers: the Pull sheet beside a refused push, the
// report's push and pull places, the tracked remote branch of a deleted branch, the auto-fetch.
void installHooks()
{
    // The Pull sheet, offered beside a push refused for commits the branch does not have, set to
    // the branch the push went to: the head branch may track another remote's. Beside a pull that
    // could only have fast-forwarded, the refusal names no branch: the sheet offers its default.
    VLGitErrorController::setPuller([](const Repository& repository, const ErrorPtr& refusal) {
        VLTransferRepositoryCommands::forRepository(repository)
            .pullRemoteBranch(refusedRemoteBranch(*repository, *refusal));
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
    VLGitTrackedRemoteBranchTransferController::install();
    VLRepositoryViewController::setBackgroundWorkFactory(
        [](const Repository& repository) { return std::make_shared<VLGitAutoFetchController>(repository); });
}

void installFetchCommands()
{
    using Commands = VLTransferRepositoryCommands;
    // The fetch sheet opens on the remote (a record or its name) the item carries, else lets the
    // user choose: a remote's own menu sends "fetch:" with it.
    const auto fetchCarriedRemote = [](Commands& commands, const Repository& repository, QObject* sender) {
        const auto* item = qobject_cast<QAction*>(sender);
        auto remote = carriedRecord<VLGitRemote>(item);
        if (const std::optional<QString> name = VLMenuItem::revisionValue(item); !remote && name)
            remote = repository->remoteForName(*name);
        commands.fetchRemote(remote);
    };
    addSenderCommand<VLGitFetchRemoteActionValidator>("fetch:", fetchCarriedRemote);
    // A remote's own menu names the one remote it quick-fetches; the window's item fetches them all.
    addSenderCommand<VLGitFetchRemoteActionValidator>(
        "quickFetch:", [](Commands& commands, const Repository&, QObject* sender) {
            if (const auto remote = carriedRecord<VLGitRemote>(qobject_cast<QAction*>(sender)))
                commands.quickFetchRemote(remote);
            else
                commands.fetchAllRemotes();
        });
    addCommand<VLGitFetchRemoteActionValidator>("fetchAllRemotes:",
                                                [](Commands& commands) { commands.fetchAllRemotes(); });
    addSenderCommand<VLGitFetchRemoteActionValidator>("fetchRemote:", fetchCarriedRemote);
}

void installPullCommands()
{
    using Commands = VLTransferRepositoryCommands;
    addCommand<VLGitPullRemoteActionValidator>("pull:",
                                               [](Commands& commands) { commands.pullRemoteBranch(); });
    addCommand<VLGitQuickPullActionValidator>(
        "quickPull:", [](Commands& commands) { commands.quickPull(); }, quickPullTitle);
    addSenderCommand<VLGitFetchRemoteActionValidator>(
        "fastForwardBranch:", [](Commands& commands, const Repository&, QObject* sender) {
            commands.fastForwardBranch(carriedRecord<VLGitBranch>(qobject_cast<QAction*>(sender)));
        });
}

void installPushCommands()
{
    using Commands = VLTransferRepositoryCommands;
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
    addSenderCommand<VLGitPushActionValidator>(
        "pushRevision:", [](Commands& commands, const Repository& repository, QObject* sender) {
            const auto* item = qobject_cast<QAction*>(sender);
            QString revision = VLMenuItem::payloadValue(item).revision;
            if (revision.isEmpty())
                revision = VLMenuItem::revisionValue(item).value_or(QString());
            if (const auto head = repository->headBranch(); revision.isEmpty() && head)
                revision = head->commitHash();
            commands.pushRevision(revision);
        });
    // The branch and the remote branch the item carries, either may be missing; the sheet says what
    // keeps a choice from being pushed.
    addSenderCommand<VLGitFetchRemoteActionValidator>(
        "pushBranch:", [](Commands& commands, const Repository& repository, QObject* sender) {
            const auto* item = qobject_cast<QAction*>(sender);
            commands.pushBranch(carriedBranch(*repository, item), carriedRecord<VLGitRemoteBranch>(item));
        });
    // The branch of the item (a branch's menu), else the head branch.
    addGroupCommand(
        "forcePushWithLease:", [](Commands& commands, const Repository& repository, QObject* sender) {
            const auto head = repository->headBranch();
            const std::optional<QString> revision = VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
            commands.forcePushWithLeaseForRevision(revision.value_or(head ? head->revision() : QString()));
        });
}

void installPublishCommands()
{
    using Commands = VLTransferRepositoryCommands;
    // The branch and the remote the item carries, either may be missing.
    addGroupCommand("publishBranch:", [](Commands& commands, const Repository& repository, QObject* sender) {
        const auto* item = qobject_cast<QAction*>(sender);
        commands.publishBranch(carriedBranch(*repository, item), carriedRecord<VLGitRemote>(item));
    });
    addGroupCommand("publishTag:", [](Commands& commands, const Repository&, QObject* sender) {
        const auto* item = qobject_cast<QAction*>(sender);
        commands.publishTag(carriedRecord<VLGitTag>(item), carriedRecord<VLGitRemote>(item));
    });
}

// Git LFS transfers, decided by the window's Git LFS validator (LFS set up, a remote).
void installLFSCommands()
{
    for (const auto& [action, kind] : {std::pair{"gitLFSFetch:", ZODivLFSCommand::Kind::Fetch},
                                       std::pair{"gitLFSPull:", ZODivLFSCommand::Kind::Pull},
                                       std::pair{"gitLFSPush:", ZODivLFSCommand::Kind::Push}}) {
        VLRepositoryViewController::addRepositoryCommand(
            QString::fromLatin1(action),
            {[kind](const Repository& repository, QObject*) {
                 VLTransferRepositoryCommands::forRepository(repository).transferLFSObjects(kind);
             },
             VLRepositoryActionSenderValidators::validationOfAction(QString::fromLatin1(action))});
    }
}

// The branch the item carries, else the head branch, pushed for review.
void installGerritCommands()
{
    using Commands = VLTransferRepositoryCommands;
    addSenderCommand<VLGitPushActionValidator>(
        "pushToGerritRemote:", [](Commands& commands, const Repository& repository, QObject* sender) {
            commands.pushBranchToGerrit(carriedBranchOrHead(*repository, sender));
        });
    addSenderCommand<VLGitPushActionValidator>(
        "quickPushToGerritRemote:", [](Commands& commands, const Repository& repository, QObject* sender) {
            commands.quickPushBranchToGerrit(carriedBranchOrHead(*repository, sender));
        });
}

} // namespace

void VLTransferInitializer::install()
{
    installValidators();
    installHooks();
    installFetchCommands();
    installPullCommands();
    installPushCommands();
    installPublishCommands();
    installLFSCommands();
    installGerritCommands();
}
