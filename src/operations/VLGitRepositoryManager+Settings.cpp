/*
 * Turns each settings command for one repository into a factory and hands it to
 * runRepositoryCommand or enqueueRepositoryCommand. The factory holds copies of the command's
 * values; the manager calls it with a new context and the checked repository to get the operation.
 * Overloads that end in an ErrorPtr* block and return success, those that take a CompletionHandler
 * return at once. Description, identity and signing commands post DidChange, while the diff and
 * merge tool commands post nothing.
 */
#include "VLGitRepositoryManager.h"

#include "VLGitConfigureDiffToolOperation.h"
#include "VLGitConfigureMergeToolOperation.h"
#include "VLGitReplacedDescription.h"
#include "VLGitRestoreRepositoryDescriptionOperation.h"
#include "VLGitSetRepositoryDescriptionOperation.h"
#include "VLGitSetRepositoryGPGSigningEnabledOperation.h"
#include "VLGitSetRepositoryUserOperation.h"

namespace {

// Builds the operation once the manager has checked the repository: the same for both variants.
template <class Operation, class... Arguments> auto operationWith(Arguments... arguments)
{
    // The arguments are deduced by value, so the lambda owns plain copies even when a caller
    // passes const references. Only Operation has to be named at the call.
    return [arguments...](const std::shared_ptr<ManagedObjectContext>& context,
                          const std::shared_ptr<VLGitRepository>& repository) {
        // The constructor must take the context, the repository and then the arguments in the
        // given order: operationWith<VLGitConfigureMergeToolOperation>(name, command) ends as a
        // construction from (context, repository, name, command). The result must convert to a
        // VLGitRepositoryOperation pointer, or the factory will not compile.
        return std::make_shared<Operation>(context, repository, arguments...);
    };
}

// Separate from operationWith because the flag goes in through a setter and not through the
// constructor.
auto diffToolOperation(const QString& name, const QString& command, bool supportsDiffChangeset)
{
    // Capturing by value copies the strings behind the two reference parameters, not the
    // references.
    return [=](const std::shared_ptr<ManagedObjectContext>& context,
               const std::shared_ptr<VLGitRepository>& repository) {
        auto operation =
            std::make_shared<VLGitConfigureDiffToolOperation>(context, repository, name, command);
        // Set before the operation is returned, and so before the manager can queue it; no worker
        // runs it without the flag.
        operation->setSupportsDiffChangeset(supportsDiffChangeset);
        return operation;
    };
}

} // namespace

// Passes no VLGitReplacedDescription, so a caller who wants to undo the write later needs the
// asynchronous overload.
bool VLGitRepositoryManager::setUserDescription(const std::optional<QString>& userDescription,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                ErrorPtr* error)
{
    return runRepositoryCommand(repository,
                                operationWith<VLGitSetRepositoryDescriptionOperation>(userDescription),
                                RepositoryAnnouncement::DidChange, error);
}

// The caller and the operation share the `replaced` object. The caller keeps its pointer and can
// give it to restoreUserDescription after this command has ended; with the default null there is
// nothing to hand on.
void VLGitRepositoryManager::setUserDescription(const std::optional<QString>& userDescription,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                CompletionHandler completionHandler,
                                                std::shared_ptr<VLGitReplacedDescription> replaced)
{
    enqueueRepositoryCommand(repository,
                             operationWith<VLGitSetRepositoryDescriptionOperation>(userDescription, replaced),
                             RepositoryAnnouncement::DidChange, std::move(completionHandler));
}

// Expects the object that an earlier setUserDescription was given. It is taken as pointer to
// const, so a restore reads the kept state without changing it through this pointer.
void VLGitRepositoryManager::restoreUserDescription(std::shared_ptr<const VLGitReplacedDescription> replaced,
                                                    const std::shared_ptr<VLGitRepository>& repository,
                                                    CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository, operationWith<VLGitRestoreRepositoryDescriptionOperation>(replaced),
                             RepositoryAnnouncement::DidChange, std::move(completionHandler));
}

// Leaves the signing key alone: setUserName(name, nullopt, repository, error) reaches the
// operation as (name, nullopt, nullopt), so the name is the one value given.
bool VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error)
{
    return setUserName(userName, userEmail, std::nullopt, repository, error);
}

// A literal nullptr as last argument selects the blocking overload instead of this one, since a
// pointer conversion ranks above a conversion to std::function.
void VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         CompletionHandler completionHandler)
{
    setUserName(userName, userEmail, std::nullopt, repository, std::move(completionHandler));
}

// The full form that the shorter synchronous overload ends in. Absent and empty values are passed
// on unchanged, because the operation treats them differently.
bool VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::optional<QString>& userGPGKey,
                                         const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error)
{
    return runRepositoryCommand(
        repository, operationWith<VLGitSetRepositoryUserOperation>(userName, userEmail, userGPGKey),
        RepositoryAnnouncement::DidChange, error);
}

// The operation is built from the three values on the calling thread, before this returns; only
// its execution is left to the repository's queue.
void VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::optional<QString>& userGPGKey,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository,
                             operationWith<VLGitSetRepositoryUserOperation>(userName, userEmail, userGPGKey),
                             RepositoryAnnouncement::DidChange, std::move(completionHandler));
}

// Three states travel through here: true, false and none. Testing the optional itself tells
// whether a value is given, so an explicit false counts as given and must not be folded into none.
bool VLGitRepositoryManager::setGPGSigningEnabled(std::optional<bool> gpgSigningEnabled,
                                                  const std::shared_ptr<VLGitRepository>& repository,
                                                  ErrorPtr* error)
{
    return runRepositoryCommand(
        repository, operationWith<VLGitSetRepositoryGPGSigningEnabledOperation>(gpgSigningEnabled),
        RepositoryAnnouncement::DidChange, error);
}

void VLGitRepositoryManager::setGPGSigningEnabled(std::optional<bool> gpgSigningEnabled,
                                                  const std::shared_ptr<VLGitRepository>& repository,
                                                  CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository,
                             operationWith<VLGitSetRepositoryGPGSigningEnabledOperation>(gpgSigningEnabled),
                             RepositoryAnnouncement::DidChange, std::move(completionHandler));
}

// With None the announcement is an empty function and is skipped, so the outcome reaches just the
// caller, through the return value and `error`.
bool VLGitRepositoryManager::configureGitDiffToolWithName(const QString& name, const QString& command,
                                                          bool supportsDiffChangeset,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          ErrorPtr* error)
{
    return runRepositoryCommand(repository, diffToolOperation(name, command, supportsDiffChangeset),
                                RepositoryAnnouncement::None, error);
}

// As nothing is posted, the completion handler is the one signal from here that the configuration
// command has ended.
void VLGitRepositoryManager::configureGitDiffToolWithName(const QString& name, const QString& command,
                                                          bool supportsDiffChangeset,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository, diffToolOperation(name, command, supportsDiffChangeset),
                             RepositoryAnnouncement::None, std::move(completionHandler));
}

// Both values are constructor arguments, so the generic operationWith is enough here, unlike for
// the diff tool.
bool VLGitRepositoryManager::configureGitMergeToolWithName(const QString& name, const QString& command,
                                                           const std::shared_ptr<VLGitRepository>& repository,
                                                           ErrorPtr* error)
{
    return runRepositoryCommand(repository, operationWith<VLGitConfigureMergeToolOperation>(name, command),
                                RepositoryAnnouncement::None, error);
}

void VLGitRepositoryManager::configureGitMergeToolWithName(const QString& name, const QString& command,
                                                           const std::shared_ptr<VLGitRepository>& repository,
                                                           CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository, operationWith<VLGitConfigureMergeToolOperation>(name, command),
                             RepositoryAnnouncement::None, std::move(completionHandler));
}
