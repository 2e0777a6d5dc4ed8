/*
 * Turns Git-layer commits into application commits, tells full hashes from other revisions, and
 * orders hashes for replaying. The commitFromGitCommit overload that takes a ZODivRepository finds
 * the record by its folder, then hands over to the one that takes the record. Cherry-pick and
 * revert share one ordering method, so a change there affects both.
 */
#include "VLGitCommitHelpers.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivHash.h"
#include "ZODivRepository.h"

#include <QRegularExpression>
#include <QUrl>

VLGitCommit VLGitCommitHelpers::commitFromGitCommit(const ZODivCommit& gitCommit,
                                                    const ZODivRepository& gitRepository)
{
    // The main context and the record fetched from it are used here, so the thread is checked
    // before either is touched.
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    // A null commit or a missing main context gives a null VLGitCommit, so callers test isNull()
    // on the result.
    if (gitCommit.isNull() || !context)
        return {};
    const auto repository = VLGitRepository::fetchRepositoryWithFileURL(
        QUrl::fromLocalFile(gitRepository.path()), *context, nullptr);
    return repository ? commitFromGitCommit(gitCommit, repository) : VLGitCommit();
}

VLGitCommit VLGitCommitHelpers::commitFromGitCommit(const ZODivCommit& gitCommit,
                                                    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    // Only a descriptor built from the record goes into the commit, not the shared pointer. The
    // record is dereferenced here, so it must not be null.
    return VLGitCommit::commitWithGitCommit(gitCommit, VLGitRepositoryDescriptor(*repository));
}

bool VLGitCommitHelpers::isCommitHash(const QString& revision)
{
    // The expression is built once and kept. Its two alternatives allow exactly 40 or 64 hex
    // digits, so an abbreviated hash such as "abc1234" or a length in between, say 50, does not
    // match.
    static const QRegularExpression expression(QStringLiteral("^(?:[a-f0-9]{40}|[a-f0-9]{64})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression.match(revision).hasMatch();
}

QString VLGitCommitHelpers::shortRevisionFromRevision(const QString& revision)
{
    // A branch name such as "main" passes through whole, because cutting it like a hash would make
    // it name something else.
    return isCommitHash(revision) ? shortCommitHashFromCommitHash(revision) : revision;
}

QString VLGitCommitHelpers::shortCommitHashFromCommitHash(const QString& commitHash)
{
    return ZODivShortenHash(commitHash);
}

QStringList VLGitCommitHelpers::reversedRevisionsForCherryPickFromCommits(const QList<VLGitCommit>& commits)
{
    return reversedRevisionsByTopoOrderAndCommitterDateFromCommits(commits);
}

QStringList VLGitCommitHelpers::reversedRevisionsForRevertFromCommits(const QList<VLGitCommit>& commits)
{
    return reversedRevisionsByTopoOrderAndCommitterDateFromCommits(commits);
}

QStringList
VLGitCommitHelpers::reversedRevisionsByTopoOrderAndCommitterDateFromCommits(const QList<VLGitCommit>& commits)
{
    // The list position is the topological order and positions are unique, so the oldest (lowest
    // in the list) goes first. Callers hand the commits in list order, never in selection order.
    QStringList hashes;
    hashes.reserve(commits.size());
    // Reading from the back leaves the caller's list untouched: commits listed as C, B, A give the
    // hashes of A, B, C. An empty list gives an empty result.
    for (auto commit = commits.crbegin(); commit != commits.crend(); ++commit)
        hashes.append(commit->commitHash());
    return hashes;
}
