/*
 * Builds the arguments for git-svn runs and turns their output into a result or a more telling
 * error. A factory fixes the kind, which decides the options, the positional arguments, what is
 * validated and which failures are reworded. When a run ends, errorForRun notes whether revisions
 * moved, takes the base class's error and, for rebase and dcommit, searches git-svn's text for a
 * cause it can name. A reworded error keeps the domain and user info of the base one, adds to that
 * info and carries another code.
 */
#include "ZODivSVNCommand.h"

#include "ZODivError.h"
#include "ZODivPushCommand.h"

#include "Error.h"

#include <QRegularExpression>

ZODivSVNCommand::ZODivSVNCommand(const ZODivRepository& repository, Kind kind, QString remoteName,
                                 QString refName, QString startingPoint)
    : ZODivCommand(repository, QStringLiteral("svn"))
    , m_kind(kind)
    , m_remoteName(std::move(remoteName))
    , m_refName(std::move(refName))
    , m_startingPoint(std::move(startingPoint))
{
}

std::unique_ptr<ZODivSVNCommand>
ZODivSVNCommand::gitSVNFetchCommandWithRepository(const ZODivRepository& repository,
                                                  const QString& remoteName)
{
    // The constructor is private, so std::make_unique could not reach it. The ref name and
    // starting point stay empty for this kind.
    return std::unique_ptr<ZODivSVNCommand>(new ZODivSVNCommand(repository, Kind::Fetch, remoteName));
}

std::unique_ptr<ZODivSVNCommand>
ZODivSVNCommand::gitSVNRebaseCommandWithRepository(const ZODivRepository& repository,
                                                   const QString& remoteName)
{
    return std::unique_ptr<ZODivSVNCommand>(new ZODivSVNCommand(repository, Kind::Rebase, remoteName));
}

std::unique_ptr<ZODivSVNCommand>
ZODivSVNCommand::gitSVNDCommitCommandWithRepository(const ZODivRepository& repository,
                                                    const QString& remoteName)
{
    return std::unique_ptr<ZODivSVNCommand>(new ZODivSVNCommand(repository, Kind::DCommit, remoteName));
}

std::unique_ptr<ZODivSVNCommand>
ZODivSVNCommand::gitSVNBranchCommandWithRepository(const ZODivRepository& repository,
                                                   const QString& remoteName, const QString& refName,
                                                   const QString& startingPoint)
{
    return std::unique_ptr<ZODivSVNCommand>(
        new ZODivSVNCommand(repository, Kind::Branch, remoteName, refName, startingPoint));
}

std::unique_ptr<ZODivSVNCommand>
ZODivSVNCommand::gitSVNTagCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                                const QString& refName, const QString& startingPoint)
{
    return std::unique_ptr<ZODivSVNCommand>(
        new ZODivSVNCommand(repository, Kind::Tag, remoteName, refName, startingPoint));
}

bool ZODivSVNCommand::isUpdatedFromOutput(const QByteArray& standardOutput)
{
    // Multiline mode lets ^ match at the start of any line, so one revision line among other
    // output is enough: "r12 = 3fa9c1 (refs/remotes/trunk)" matches, "r12" alone does not.
    static const QRegularExpression revisionLine(QStringLiteral("^r\\d+ = [0-9a-f]+ \\("),
                                                 QRegularExpression::MultilineOption);
    return revisionLine.match(QString::fromUtf8(standardOutput)).hasMatch();
}

QStringList ZODivSVNCommand::commandOptions() const
{
    QStringList options;
    switch (m_kind) {
    case Kind::Fetch:
        options = {QStringLiteral("fetch"), QStringLiteral("--svn-remote=") + m_remoteName};
        break;
    // Rebase and dcommit follow the SVN branch the head branch is based on.
    case Kind::Rebase:
        options = {QStringLiteral("rebase")};
        break;
    case Kind::DCommit:
        options = {QStringLiteral("dcommit")};
        break;
    case Kind::Branch:
        options = {QStringLiteral("branch"), QStringLiteral("--message=Create branch ") + m_refName};
        break;
    case Kind::Tag:
        options = {QStringLiteral("tag"), QStringLiteral("--message=Create tag ") + m_refName};
        break;
    }
    // Applies to any kind; without a name the option is left out rather than passed blank.
    if (!m_userName.isEmpty())
        options.append(QStringLiteral("--username=") + m_userName);
    return options;
}

QStringList ZODivSVNCommand::positionalArguments() const
{
    if (m_kind != Kind::Branch && m_kind != Kind::Tag)
        return {};
    // The new ref's name comes first, then the commit to start from. HEAD is spelled out when no
    // starting point was given, so the list has two entries either way.
    return {m_refName, m_startingPoint.isEmpty() ? QStringLiteral("HEAD") : m_startingPoint};
}

ErrorPtr ZODivSVNCommand::validationError() const
{
    const bool createsRef = m_kind == Kind::Branch || m_kind == Kind::Tag;
    // An empty string does not start with "-", so a missing starting point passes the check below
    // and becomes HEAD in positionalArguments().
    const auto isOption = [](const QString& value) { return value.startsWith(u'-'); };
    if (m_remoteName.isEmpty() || isOption(m_remoteName) ||
        (createsRef && (m_refName.isEmpty() || isOption(m_refName) || isOption(m_startingPoint))))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteName}});
    return nullptr;
}

// Subversion refuses a commit onto a file someone else changed since the last fetch ("Transaction is
// out of date: File '/trunk/a.txt' is out of date"): as a Git push refused for commits fetched first,
// the answer is to pull them in and commit again. The refusal names the folder committed to. When
// git-svn had fetched those commits already it rebases onto them at once, and a conflict leaves the
// rebase stopped: the pull is then done, and what is left is to resolve it.
ErrorPtr ZODivSVNCommand::outOfDateRefusal(const ErrorPtr& error, const GitRunResult& result) const
{
    const QString errorOutput = QString::fromUtf8(result.standardError);
    const qsizetype heading = errorOutput.indexOf(QLatin1String("ERROR from SVN:"));
    // Section 0 is the heading's own line and section 1 the one right after it, so only the first
    // line of Subversion's message is looked at; "out of date" elsewhere in the output does not
    // count.
    if (heading < 0 || !errorOutput.mid(heading).section(u'\n', 1, 1).contains(QLatin1String("out of date")))
        return nullptr;
    static const QRegularExpression committingTo(QStringLiteral("^Committing to (\\S+) \\.\\.\\.$"),
                                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = committingTo.match(QString::fromUtf8(result.standardOutput));
    // The last non-empty part of the URL: one ending in "/repo/trunk/" gives "trunk", as
    // SectionSkipEmpty ignores the trailing slash. When no such line was printed, the remote's
    // name stands in.
    const QString folder =
        match.hasMatch() ? match.captured(1).section(u'/', -1, -1, QString::SectionSkipEmpty) : m_remoteName;
    // The error must not be null here; errorForRun calls this only once it has one.
    QVariantMap userInfo = error->userInfo();
    const bool rebaseStopped = result.standardError.contains("could not apply");
    userInfo.insert(QString::fromLatin1(ZODivPushRejectionErrorKey),
                    rebaseStopped ? QStringLiteral("rebase stopped") : QStringLiteral("fetch first"));
    userInfo.insert(QString::fromLatin1(ZODivRevisionErrorKey), folder);
    return Error::make(error->domain(), int(ZODivErrorCode::PushRejected), userInfo);
}

ErrorPtr ZODivSVNCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    // A failed run counts as not updated, even if it printed revision lines before it failed.
    setUpdated(result.succeeded() && isUpdatedFromOutput(result.standardOutput));
    const ErrorPtr error = ZODivCommand::errorForRun(request, result);
    // Null from outOfDateRefusal means the dcommit failed for some other reason, and the check for
    // local changes below still gets its turn.
    if (error && m_kind == Kind::DCommit)
        if (ErrorPtr refusal = outOfDateRefusal(error, result))
            return refusal;
    // git-svn refuses to rebase or dcommit over local changes, before it talks to Subversion, saying
    // only that its index refresh failed; the refresh listed the files on standard output.
    if (!error || (m_kind != Kind::Rebase && m_kind != Kind::DCommit) ||
        !result.standardError.contains("update-index --refresh: command returned error"))
        return error;
    static const QRegularExpression changedFile(QStringLiteral("^(.+): needs update$"),
                                                QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = changedFile.globalMatch(QString::fromUtf8(result.standardOutput)); match.hasNext();)
        names.append(match.next().captured(1));
    // Without a file to name, the reworded reason would have a gap, so the base class's error goes
    // out as it is.
    if (names.isEmpty())
        return error;
    QVariantMap userInfo = error->userInfo();
    const QString reason =
        m_kind == Kind::DCommit
            ? QStringLiteral("Subversion takes commits only from a working copy without changes, and %1 %2 "
                             "changes that are not committed. Nothing was sent: commit or stash them first.")
            : QStringLiteral("Subversion's commits are taken in only on a working copy without changes, and "
                             "%1 %2 changes that are not committed. Nothing was changed: commit or stash them "
                             "first.");
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside a file name is not replaced. "a.txt" alone gives "a.txt has changes"; with "b.txt" it
    // becomes "a.txt, b.txt have changes".
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    reason.arg(names.join(QStringLiteral(", ")),
                               names.size() == 1 ? QStringLiteral("has") : QStringLiteral("have")));
    return Error::make(error->domain(), int(ZODivErrorCode::LocalChangesInTheWay), userInfo);
}
