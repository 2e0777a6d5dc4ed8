#include "ZODivBranchCommands.h"

#include "Error.h"
#include "ZODivConstants.h"
#include "ZODivError.h"
#include "ZODivForEachRef.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QRegularExpression>

namespace {

// Ref names cannot hold NUL or newlines.
const QStringList BranchFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(HEAD)"),
    QStringLiteral("%(upstream)"),
    QStringLiteral("%(upstream:remotename)"),
    QStringLiteral("%(upstream:track,nobracket)"),
};

// "ahead 2, behind 1", "ahead 2", "behind 1", "gone", or empty when in step or untracked.
void readTrack(const QString& track, ZODivBranch& branch)
{
    if (track == QLatin1String("gone")) {
        branch.isUpstreamGone = true;
        return;
    }
    static const QRegularExpression ahead(QStringLiteral("ahead (\\d+)"));
    static const QRegularExpression behind(QStringLiteral("behind (\\d+)"));
    if (const auto match = ahead.match(track); match.hasMatch())
        branch.commitsAhead = match.captured(1).toULongLong();
    if (const auto match = behind.match(track); match.hasMatch())
        branch.commitsBehind = match.captured(1).toULongLong();
}

QList<ZODivBranch> branchesFromRecords(const QList<QList<QByteArray>>& records)
{
    QList<ZODivBranch> branches;
    branches.reserve(records.size());
    for (const QList<QByteArray>& fields : records) {
        const auto field = [&](qsizetype i) { return QString::fromUtf8(fields[i]); };
        ZODivBranch branch;
        branch.fullRefName = field(0);
        branch.refName = branch.fullRefName.mid(int(qstrlen("refs/heads/")));
        branch.commitHash = field(1);
        branch.isHead = field(2) == QLatin1String("*");
        const QString upstream = field(3);
        if (!upstream.isEmpty()) {
            const QString remoteName = field(4);
            // An upstream of this repository has the remote "."; one without a remote is local too.
            branch.trackedRemoteName =
                remoteName.isEmpty() ? QString::fromLatin1(ZODivLocalRemoteName) : remoteName;
            branch.trackedRefNames = {upstream};
            readTrack(field(5), branch);
        }
        branches.append(branch);
    }
    return branches;
}

} // namespace

namespace ZODivBranchCommands {

std::optional<QList<ZODivBranch>> allBranches(const ZODivRepository& repository, ErrorPtr* error)
{
    const auto records =
        ZODivForEachRef::records(repository, BranchFields, QStringLiteral("refs/heads/"), error);
    if (!records)
        return std::nullopt;
    QList<ZODivBranch> branches = branchesFromRecords(*records);
    if (std::any_of(branches.cbegin(), branches.cend(), [](const ZODivBranch& b) { return b.isHead; }))
        return branches;
    // HEAD on no listed branch: detached at a commit, or unborn (no commit to record).
    ErrorPtr headError;
    const std::optional<QString> head = ZODivRepositoryCommand::commitHashForRevision(
        repository, QString::fromLatin1(ZODivHEADRevision), &headError);
    if (!head && !headError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision))) {
        setError(error, headError);
        return std::nullopt;
    }
    if (head) {
        ZODivBranch detached;
        detached.commitHash = *head;
        detached.isHead = true;
        branches.append(detached);
    }
    return branches;
}

} // namespace ZODivBranchCommands
