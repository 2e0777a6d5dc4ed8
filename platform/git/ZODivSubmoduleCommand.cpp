/*
 * Runs `git submodule add` and `git submodule update` and rewrites git's refusals as errors that
 * name the submodule and say what to do next. The factories fix kind, URL and paths;
 * commandOptions reads the flags when the command line is built, so they must be set before the
 * run. errorForRun starts from the base class's error and passes git's output through the
 * translating functions below. A translator whose pattern does not match returns the very pointer
 * it was given, and errorForRun compares pointers to decide whether to try the next. The patterns
 * are git's English wording, so translated messages would fall through to the plain error.
 */
#include "ZODivSubmoduleCommand.h"

#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivWorkingTreeManager.h"

#include "Error.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The entries of `underlying` are merged over `userInfo`, so for a key in both the underlying
// error's value wins. The pointer itself goes in last, or an underlying error that `underlying`
// carries would keep that place.
ErrorPtr makeError(ZODivErrorCode code, const QVariantMap& userInfo, const ErrorPtr& underlying = nullptr)
{
    QVariantMap info = userInfo;
    if (underlying) {
        info.insert(underlying->userInfo());
        info.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(underlying));
    }
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code), info);
}

// git's account of a checkout it refused names the files, one a line after a tab, and then the
// submodule it stopped in; the rest of git's words name no submodule and tell to switch branches.
ErrorPtr localChangesErrorForUpdate(const QString& output, const ErrorPtr& error)
{
    // Group 1 takes part for untracked files, group 2 holds the tabbed file lines and group 3 the
    // submodule's path. The lazy middle skips git's advice up to the first fatal line after the
    // list. With the lines "\ta.c" and "\tb.c" and a fatal line for 'lib', the files are a.c and
    // b.c and the submodule is lib.
    static const QRegularExpression refusedCheckout(QStringLiteral(
        "(untracked working tree files )?would be overwritten by checkout:\\n((?:\\t[^\\n]*\\n)+)"
        "(?:.*\\n)*?fatal: Unable to checkout '[^']*' in submodule path '([^\\n]*)'\\n"));
    const QRegularExpressionMatch match = refusedCheckout.match(output);
    if (!match.hasMatch())
        return error;
    // A group that took no part in the match has length 0.
    const bool untracked = match.capturedLength(1) > 0;
    QStringList files = match.captured(2).split(u'\n', Qt::SkipEmptyParts);
    // The lines still begin with git's tab, which mid(1) drops: "\ta.c" becomes “a.c”.
    for (QString& file : files)
        file = QStringLiteral("“%1”").arg(file.mid(1));
    const QString submodule = match.captured(3);
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(error));
    userInfo.insert(QString::fromLatin1(ZODivSubmodulePathErrorKey), submodule);
    // A stash leaves untracked files where they are, so they get advice of their own.
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    (untracked
                         ? QStringLiteral("The submodule “%1” has untracked files where the update would "
                                          "check out its own: %2. It was left as it is: move or remove "
                                          "those files in “%1”, then update again.")
                         : QStringLiteral("The submodule “%1” has local changes to %2, which the update "
                                          "would overwrite. It was left as it is: commit, stash or "
                                          "discard those changes in “%1”, then update again."))
                        .arg(submodule, files.join(QStringLiteral(", "))));
    // No `underlying` is passed, since the map already holds it and makeError's merge would put an
    // old failure reason back over the new one.
    return makeError(ZODivErrorCode::LocalChangesInTheWay, userInfo);
}

// A submodule whose update is to merge or rebase: git's last line names the mode, the recorded
// commit and the submodule, and the submodule's index tells whether it stopped on conflicts there.
ErrorPtr stoppedMergeOrRebaseErrorForUpdate(const ZODivRepository& superproject, const QString& output,
                                            const ErrorPtr& error)
{
    // Multiline, so that ^ and $ find git's line among the other output. "fatal: Unable to rebase
    // '0123456789' in submodule path 'lib'" gives the mode rebase, the commit shortened to 0123456
    // and the submodule lib.
    static const QRegularExpression unable(
        QStringLiteral("^fatal: Unable to (merge|rebase) '([0-9a-f]+)' in submodule path '([^\\n]*)'$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = unable.match(output);
    if (!match.hasMatch())
        return error;
    const bool merges = match.captured(1) == QLatin1String("merge");
    const QString commit = match.captured(2).left(7);
    const QString submodule = match.captured(3);
    const ZODivRepository own =
        ZODivRepository::repositoryAtPath(QDir(superproject.workingTreeDirectoryPath()).filePath(submodule));
    // Stays empty when the submodule cannot be opened or its index cannot be read, as when there
    // are no conflicts; the reason then quotes git instead of telling to resolve anything.
    QStringList conflicted;
    if (own.isValid())
        if (const auto paths =
                ZODivWorkingTreeManager::workingTreeManagerWithRepository(own).unmergedFilePaths(nullptr))
            for (const QByteArray& path : *paths)
                conflicted.append(QStringLiteral("“%1”").arg(QString::fromUtf8(path)));
    // The texts share their placeholders: %1 is the submodule, %2 the short commit, %3 the
    // conflicted files or git's own words. The arguments go in with one call to arg(), so a "%2"
    // inside a file name is not replaced in turn.
    QString reason;
    if (!conflicted.isEmpty() && merges)
        reason =
            QStringLiteral("Merging the recorded commit %2 into the submodule “%1” stopped on conflicts in "
                           "%3. Open “%1”, resolve them and commit the merge there, or abort the merge to "
                           "put “%1” back as it was.")
                .arg(submodule, commit, conflicted.join(QStringLiteral(", ")));
    else if (!conflicted.isEmpty())
        reason =
            QStringLiteral("Rebasing the commits of the submodule “%1” onto the recorded commit %2 stopped "
                           "on conflicts in %3. Open “%1”, resolve them and continue the rebase there, or "
                           "abort the rebase to put “%1” back as it was.")
                .arg(submodule, commit, conflicted.join(QStringLiteral(", ")));
    else
        reason =
            (merges ? QStringLiteral("The submodule “%1” was not merged with the recorded commit %2 and "
                                     "was left as it is. Git said: %3")
                    : QStringLiteral("The submodule “%1” was not rebased onto the recorded commit %2 and "
                                     "was left as it is. Git said: %3"))
                .arg(submodule, commit, ZODivErrorClassifier::reasonInErrorOutput(output));
    return makeError(ZODivErrorCode::SubmoduleUpdateStopped,
                     {{QString::fromLatin1(ZODivSubmodulePathErrorKey), submodule},
                      {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// git refuses, before it updates anything, an update strategy .gitmodules sets that it takes from
// there only as checkout, rebase, merge or none (a command, "!…", never: it would run what a project
// ships), and a word it does not know in the user's own configuration.
ErrorPtr refusedStrategyErrorForUpdate(const QString& output, const QStringList& paths, const ErrorPtr& error)
{
    // The greedy group keeps dots that belong to the name: 'submodule.a.b.update' gives "a.b".
    static const QRegularExpression shared(
        QStringLiteral("^fatal: invalid value for 'submodule\\.(.*)\\.update'$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression local(
        QStringLiteral("^fatal: Invalid update mode '(.*)' configured for submodule path '(.*)'$"),
        QRegularExpression::MultilineOption);
    QString submodule;
    QString reason;
    if (const QRegularExpressionMatch match = shared.match(output); match.hasMatch()) {
        // This message names the submodule by its name in .gitmodules, not by its path. With one
        // requested path that path must be the one meant; with several, the name has to stand in
        // for it under the path key.
        submodule = paths.size() == 1 ? paths.constFirst() : match.captured(1);
        reason =
            QStringLiteral("Git does not take the update strategy that .gitmodules sets for the submodule "
                           "“%1”: there it must be checkout, rebase, merge or none, and git runs a "
                           "command (“!…”) only from your own configuration. Nothing was updated: "
                           "choose the strategy in the submodule's settings, then update again.")
                .arg(match.captured(1));
    } else if (const QRegularExpressionMatch match = local.match(output); match.hasMatch()) {
        // Here git gives the path itself, after the strategy it did not know.
        submodule = match.captured(2);
        reason = QStringLiteral("Git does not know the update strategy “%1” that .git/config sets for the "
                                "submodule “%2”: it must be checkout, rebase, merge, none or a command "
                                "(“!…”). Nothing was updated: choose the strategy in the submodule's "
                                "settings, then update again.")
                     .arg(match.captured(1), submodule);
    } else {
        // The same pointer back tells errorForRun that neither message was found.
        return error;
    }
    return makeError(ZODivErrorCode::SubmoduleUpdateStopped,
                     {{QString::fromLatin1(ZODivSubmodulePathErrorKey), submodule},
                      {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

ZODivSubmoduleCommand::ZODivSubmoduleCommand(const ZODivRepository& repository, Kind kind, QString remoteURL,
                                             QStringList paths)
    : ZODivCommand(repository, QStringLiteral("submodule"))
    , m_kind(kind)
    , m_remoteURL(std::move(remoteURL))
    , m_paths(std::move(paths))
{
}

std::unique_ptr<ZODivSubmoduleCommand>
ZODivSubmoduleCommand::gitSubmoduleAddCommandWithRepository(const ZODivRepository& repository,
                                                            const QString& path, const QString& remoteURL)
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ZODivSubmoduleCommand>(
        new ZODivSubmoduleCommand(repository, Kind::Add, remoteURL, QStringList{path}));
}

std::unique_ptr<ZODivSubmoduleCommand>
ZODivSubmoduleCommand::gitSubmoduleUpdateCommandWithRepository(const ZODivRepository& repository,
                                                               const QStringList& filePaths)
{
    // An update has no URL of its own; validationError checks the URL for an add alone.
    return std::unique_ptr<ZODivSubmoduleCommand>(
        new ZODivSubmoduleCommand(repository, Kind::Update, QString(), filePaths));
}

bool ZODivSubmoduleCommand::isAcceptableRemoteURL(const QString& remoteURL)
{
    // Surrounding white space is refused rather than trimmed, so the URL that was checked is the
    // URL git gets. "ext::" is compared without regard to case, which refuses "EXT::" too.
    const QString url = remoteURL.trimmed();
    return !url.isEmpty() && url == remoteURL && !url.startsWith(u'-') &&
           !url.startsWith(QLatin1String("ext::"), Qt::CaseInsensitive) && !url.contains(QChar(u'\0')) &&
           !url.contains(u'\n');
}

bool ZODivSubmoduleCommand::isAcceptablePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'-') || QDir::isAbsolutePath(path) ||
        path.contains(QChar(u'\0')) || path.contains(u'\n'))
        return false;
    // Cleaned first, so that ".." steps inside the path count: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused, and "a/.." becomes ".", the working tree itself.
    // A name such as "..a" passes, since it does not start with "../".
    const QString clean = QDir::cleanPath(path);
    return clean != QLatin1String(".") && clean != QLatin1String("..") &&
           !clean.startsWith(QLatin1String("../"));
}

QStringList ZODivSubmoduleCommand::commandOptions() const
{
    // The subcommand has to come first, because what follows are its options. `add` knows neither
    // --init nor --recursive, so those flags have no effect on it, while --force goes to both. An
    // update with the three flags set gives update --progress --force --init --recursive.
    QStringList options{m_kind == Kind::Add ? QStringLiteral("add") : QStringLiteral("update"),
                        QStringLiteral("--progress")};
    if (m_usesForce)
        options.append(QStringLiteral("--force"));
    if (m_kind == Kind::Update && m_initializesSubmodules)
        options.append(QStringLiteral("--init"));
    if (m_kind == Kind::Update && m_recursesSubmodules)
        options.append(QStringLiteral("--recursive"));
    return options;
}

QStringList ZODivSubmoduleCommand::positionalArguments() const
{
    // git's order for an add is the URL and then the folder.
    return m_kind == Kind::Add ? QStringList{m_remoteURL} + m_paths : m_paths;
}

ErrorPtr ZODivSubmoduleCommand::validationError() const
{
    if (m_kind == Kind::Add && !isAcceptableRemoteURL(m_remoteURL))
        return makeError(ZODivErrorCode::InvalidArgument,
                         {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteURL}});
    // An update without paths would be taken by git as one of the whole set of submodules, so an
    // empty list is an error and not a shorthand.
    if (m_paths.isEmpty())
        return makeError(ZODivErrorCode::InvalidArgument, {});
    for (const QString& path : m_paths)
        if (!isAcceptablePath(path))
            return makeError(ZODivErrorCode::InvalidArgument,
                             {{QString::fromLatin1(ZODivSubmodulePathErrorKey), path}});
    return nullptr;
}

ErrorPtr ZODivSubmoduleCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    // Success, which is a null error, and a cancelled run are passed on as they are; git's output
    // is not searched for them.
    const ErrorPtr error = ZODivCommand::errorForRun(request, result);
    if (!error || error->code() == int(ZODivErrorCode::Cancelled))
        return error;
    const QString output = QString::fromUtf8(result.standardError);
    if (m_kind == Kind::Update) {
        // A refused strategy is looked for first, as git stops on it before updating anything. A
        // refused checkout comes next, and the stopped merge or rebase last, whose function hands
        // `error` back when it does not match either.
        if (const ErrorPtr refused = refusedStrategyErrorForUpdate(output, m_paths, error); refused != error)
            return refused;
        const ErrorPtr localChanges = localChangesErrorForUpdate(output, error);
        return localChanges != error ? localChanges
                                     : stoppedMergeOrRebaseErrorForUpdate(repository(), output, error);
    }
    // git's own words, which it prints for no other failure of an add.
    static const QRegularExpression gitDirectoryExists(
        QStringLiteral("A git directory for '(.*)' is found locally"));
    // The plain error goes along as `underlying` here, so its entries stay available beside the
    // submodule's name. The quoted text is the name, not the path.
    if (const QRegularExpressionMatch match = gitDirectoryExists.match(output); match.hasMatch())
        return makeError(ZODivErrorCode::SubmoduleGitDirectoryExists,
                         {{QString::fromLatin1(ZODivSubmoduleNameErrorKey), match.captured(1)}}, error);
    // An add is built with exactly one path, so value(0) is the folder asked for.
    if (output.contains(QLatin1String("already exists in the index")) ||
        output.contains(QLatin1String("already exists and is not a valid git repo")))
        return makeError(ZODivErrorCode::SubmodulePathExists,
                         {{QString::fromLatin1(ZODivSubmodulePathErrorKey), m_paths.value(0)}}, error);
    return error;
}
