/*
 * Builds and runs one `git push` that deletes a remote branch or, given a new name, creates that
 * name and deletes the old one. Commit hashes become leases, which tie the push to the state the
 * caller knew. After a successful rename the upstreams of local branches are moved; after a
 * failure the porcelain output decides which message goes to finishWithError.
 */
#include "VLGitPushRemoteBranchOperation.h"

#include "GitArguments.h"
#include "VLGitRemoteActivity.h"
#include "VLLog.h"
#include "ZODivBranchCommands.h"
#include "ZODivError.h"
#include "ZODivPushCommand.h"

#include <QCoreApplication>
#include <algorithm>

// The base gets a copy of the remote's snapshot before the branch snapshot is moved into its
// member. m_leaseCommitHash reads that member, not the moved-from parameter, which works because
// it is declared after m_remoteBranchInfo.
VLGitPushRemoteBranchOperation::VLGitPushRemoteBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteBranchInfo remoteBranchInfo,
    QString theNewRefName)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, remoteBranchInfo.remoteInfo,
                           {.title = QStringLiteral("Push"),
                            .type = VLGitRepositoryOperationType::Remotes,
                            .isWriteOperation = false,
                            .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_remoteBranchInfo(std::move(remoteBranchInfo))
    , m_theNewRefName(std::move(theNewRefName))
    , m_leaseCommitHash(m_remoteBranchInfo.commitHash)
{
}

VLGitRemoteOperationType VLGitPushRemoteBranchOperation::remoteOperationType() const
{
    return VLGitRemoteOperationType::Push;
}

// Describes the push as text: deleting origin/main gives ":refs/heads/main", renaming it to trunk
// gives "refs/remotes/origin/main:refs/heads/trunk :refs/heads/main". The command in execute()
// names the commit hash as the source instead of the tracking ref.
QString VLGitPushRemoteBranchOperation::refSpec() const
{
    const QString deletion = u':' + m_remoteBranchInfo.localFullRefName();
    if (m_theNewRefName.isEmpty())
        return deletion;
    return QStringLiteral("%1:refs/heads/%2 %3")
        .arg(m_remoteBranchInfo.fullRefName(), m_theNewRefName, deletion);
}

void VLGitPushRemoteBranchOperation::execute()
{
    if (!takeRemoteConnection(VLGitRemoteConnectionType::Upstream))
        return;
    const QString oldRefName = m_remoteBranchInfo.localFullRefName();
    // --porcelain prints one parseable line per ref on standard output, which the error handling
    // below reads.
    GitArguments arguments{QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("--porcelain")};
    QStringList refSpecs;
    // A rename is leased on the snapshot's hash; setLeaseCommitHash affects a deletion only. A
    // deletion with an empty hash gets no lease option, because an empty expected value would
    // demand that the branch be absent.
    if (!m_theNewRefName.isEmpty()) {
        const QString newRefName = QStringLiteral("refs/heads/") + m_theNewRefName;
        // A lease with nothing after the colon: the new name must not exist on the remote yet.
        arguments.add(
            {QStringLiteral("--atomic"),
             QStringLiteral("--force-with-lease=%1:%2").arg(oldRefName, m_remoteBranchInfo.commitHash),
             QStringLiteral("--force-with-lease=%1:").arg(newRefName)});
        // The source is the same hash the lease names, so the new branch starts at that commit
        // even if the tracking ref moves meanwhile.
        refSpecs.append(QStringLiteral("%1:%2").arg(m_remoteBranchInfo.commitHash, newRefName));
    } else if (!m_leaseCommitHash.isEmpty())
        arguments.add(QStringLiteral("--force-with-lease=%1:%2").arg(oldRefName, m_leaseCommitHash));
    // An empty source deletes the destination; a rename needs this as its second half.
    refSpecs.append(u':' + oldRefName);
    arguments.add(QStringLiteral("--")).add(remoteName()).add(refSpecs);
    ErrorPtr error;
    if (runGitRemoteCommand(arguments, &error)) {
        // Must wait for success: until then the old name is still the valid upstream.
        if (!m_theNewRefName.isEmpty())
            moveUpstreamsToTheNewName();
        return;
    }
    // Git names only the first ref of a refused atomic push, with a status number; say what it means.
    const QString outputKey = QString::fromLatin1(ZODivCommandErrorOutputErrorKey);
    // The failed command's standard output travels in the error's userInfo. Without an error the
    // list stays empty and no refusal matches below.
    const QList<ZODivPushCommand::RefUpdate> updates =
        error ? ZODivPushCommand::refUpdatesFromPorcelainOutput(
                    error->userInfo()
                        .value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey))
                        .toString()
                        .toUtf8())
              : QList<ZODivPushCommand::RefUpdate>();
    const auto isRefusedAs = [&updates](QLatin1String reason) {
        return std::any_of(updates.cbegin(), updates.cend(),
                           [reason](const ZODivPushCommand::RefUpdate& update) {
                               return update.isRejected() && update.reason == reason;
                           });
    };
    // git gives this reason to a ref it held back because another ref of the same atomic push was
    // refused, so it can stand for either lease.
    if (error && !m_theNewRefName.isEmpty() && isRefusedAs(QLatin1String("atomic push failed"))) {
        QVariantMap userInfo = error->userInfo();
        userInfo.insert(outputKey,
                        QCoreApplication::translate("VLGitPushRemoteBranchOperation",
                                                    "“%1” moved on “%2” since it was last fetched, or "
                                                    "“%3” exists there already: nothing was renamed. "
                                                    "Fetch, then rename again.")
                            .arg(m_remoteBranchInfo.localRefName(), remoteName(), m_theNewRefName));
        // Domain, code and the other userInfo entries are kept; only the output text is replaced.
        error = Error::make(error->domain(), error->code(), userInfo);
    } else if (error && m_theNewRefName.isEmpty() && !m_leaseCommitHash.isEmpty() &&
               isRefusedAs(QLatin1String("stale info"))) {
        // `stale info` is git's reason for a lease whose expected commit does not match the remote
        // branch.
        QVariantMap userInfo = error->userInfo();
        userInfo.insert(outputKey, QCoreApplication::translate(
                                       "VLGitPushRemoteBranchOperation",
                                       "“%1” moved on “%2” since it was last fetched: it was kept. "
                                       "Fetch, then delete again.")
                                       .arg(m_remoteBranchInfo.localRefName(), remoteName()));
        error = Error::make(error->domain(), error->code(), userInfo);
    } else {
        // A server that refused (a hook, a protected branch) reads as for any refused push: the
        // branch, the server's reason and its own lines.
        error = ZODivPushCommand::errorForRefusedRefs(error);
    }
    finishWithError(error);
}

void VLGitPushRemoteBranchOperation::moveUpstreamsToTheNewName()
{
    // The push left the old remote-tracking branch deleted and the new one made; a local branch
    // that tracked the old name would otherwise read its upstream as gone. Failing here leaves
    // that branch as the push alone would have: the rename itself is done.
    ErrorPtr error;
    // For remote origin and new name trunk this is refs/remotes/origin/trunk.
    const QString newFullRefName =
        QStringLiteral("refs/remotes/%1/%2").arg(m_remoteBranchInfo.remoteInfo.name, m_theNewRefName);
    if (!ZODivBranchCommands::moveUpstreams(gitRepository(), m_remoteBranchInfo.fullRefName(), newFullRefName,
                                            &error))
        VLLog::write(VLLog::Category::Operation,
                     QStringLiteral("Kept the upstreams of %1: %2")
                         .arg(m_remoteBranchInfo.name, error ? error->localizedDescription() : QString()));
}
