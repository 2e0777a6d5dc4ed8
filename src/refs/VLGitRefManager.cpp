/*
 * Lists, creates and deletes refs by wrapping each request in an operation that is either queued
 * with a completion handler or run at once with its outcome returned and an ErrorPtr to fill. A
 * query passes its operation together with the getter that reads the result from it; a command
 * passes no getter, since only success or failure matters. Each operation is newly made with this
 * manager's background context and repository, and the manager keeps no results between calls.
 */
#include "VLGitRefManager.h"

#include "Assert.h"
#include "VLGitCreateRefOperation.h"
#include "VLGitDeleteRefsOperation.h"
#include "VLGitLoadRefNamesOperation.h"

namespace {

// The trailing slash belongs to the prefix: "refs/pullrequests/7" begins with it,
// "refs/pullrequests-old/7" does not.
constexpr char PullRequestForkRefPrefix[] = "refs/pullrequests/";

// Each command builds its operation in one place, which both of its forms run.
VLGitRepositoryOperationPtr createRefOperation(const VLGitManager& manager, const QString& fullRefName,
                                               const QString& commitHash)
{
    // Both forms of the command pass through these checks before an operation exists, so an empty
    // argument is caught in the caller and not later in the queue.
    VL_PARAMETER_ASSERT(!fullRefName.isEmpty(), "fullRefName");
    VL_PARAMETER_ASSERT(!commitHash.isEmpty(), "commitHash");
    return std::make_shared<VLGitCreateRefOperation>(manager.backgroundContext(), manager.repository(),
                                                     fullRefName, commitHash);
}

VLGitRepositoryOperationPtr deleteRefsOperation(const VLGitManager& manager, const QStringList& fullRefNames)
{
    return std::make_shared<VLGitDeleteRefsOperation>(manager.backgroundContext(), manager.repository(),
                                                      fullRefNames);
}

} // namespace

VLGitRefManager::VLGitRefManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitRefManager>
VLGitRefManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRefManager>(repository);
}

void VLGitRefManager::loadAllRefNamesWithCompletionHandler(RefNamesCompletionHandler completionHandler)
{
    // Calling an empty std::function throws, so a missing handler is caught here, before the
    // listing is queued.
    VL_PARAMETER_ASSERT(completionHandler, "completionHandler");
    enqueueQuery(std::make_shared<VLGitLoadRefNamesOperation>(backgroundContext(), repository()),
                 &VLGitLoadRefNamesOperation::refNames, std::move(completionHandler));
}

std::optional<QStringList> VLGitRefManager::loadAllRefNames(ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadRefNamesOperation>(backgroundContext(), repository()),
                    &VLGitLoadRefNamesOperation::refNames, error);
}

void VLGitRefManager::loadAllPullRequestForkRefNames(RefHashesCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(completionHandler, "completionHandler");
    // Same operation as the plain listing, but read through the getter for the map, whose type is
    // the one the deleteRefsWithFullNames overload for old hashes takes.
    enqueueQuery(std::make_shared<VLGitLoadRefNamesOperation>(backgroundContext(), repository(),
                                                              QString::fromLatin1(PullRequestForkRefPrefix)),
                 &VLGitLoadRefNamesOperation::objectHashesByRefName, std::move(completionHandler));
}

void VLGitRefManager::createRefWithFullName(const QString& fullRefName, const QString& commitHash,
                                            CompletionHandler completionHandler)
{
    enqueueCommand(createRefOperation(*this, fullRefName, commitHash), nullptr, std::move(completionHandler));
}

bool VLGitRefManager::createRefWithFullName(const QString& fullRefName, const QString& commitHash,
                                            ErrorPtr* error)
{
    return runOperation(createRefOperation(*this, fullRefName, commitHash), error);
}

void VLGitRefManager::deleteRefsWithFullNames(const QStringList& fullRefNames,
                                              CompletionHandler completionHandler)
{
    enqueueCommand(deleteRefsOperation(*this, fullRefNames), nullptr, std::move(completionHandler));
}

bool VLGitRefManager::deleteRefsWithFullNames(const QStringList& fullRefNames, ErrorPtr* error)
{
    return runOperation(deleteRefsOperation(*this, fullRefNames), error);
}

void VLGitRefManager::deleteRefsWithFullNames(const QMap<QString, QString>& oldObjectHashesByFullRefName,
                                              CompletionHandler completionHandler)
{
    // Built in place and not by a helper because this deletion has no blocking form to share it
    // with.
    enqueueCommand(std::make_shared<VLGitDeleteRefsOperation>(backgroundContext(), repository(),
                                                              oldObjectHashesByFullRefName),
                   nullptr, std::move(completionHandler));
}

void VLGitRefManager::deleteRefWithFullName(const QString& fullRefName, CompletionHandler completionHandler)
{
    // Naming the QStringList type picks the overload for names over the one for a map, so a single
    // ref is deleted as a list of one.
    deleteRefsWithFullNames(QStringList{fullRefName}, std::move(completionHandler));
}

bool VLGitRefManager::deleteRefWithFullName(const QString& fullRefName, ErrorPtr* error)
{
    return deleteRefsWithFullNames(QStringList{fullRefName}, error);
}
