/*
 * Builds the arguments of a git push and turns git's porcelain report into ref updates, a readable
 * report and a detailed error. Once git has run, errorForRun parses standard output into
 * m_refUpdates, which stays readable through refUpdates() until the next run replaces it. A
 * failure without a single ref line is examined as a possible hook refusal; any other goes to
 * errorForRefusedRefs. That method is static and reads the output back from the error's user info,
 * so it needs no command object and also serves pushes run elsewhere.
 */
#include "ZODivPushCommand.h"

#include "ZODivError.h"
#include "ZODivHash.h"

#include "Error.h"

#include <QCoreApplication>
#include <QRegularExpression>

ZODivPushCommand::ZODivPushCommand(const ZODivRepository& repository, QString remoteName,
                                   std::optional<ZODivRefSpec> refSpec)
    : ZODivCommand(repository, QStringLiteral("push"))
    , m_remoteName(std::move(remoteName))
    , m_refSpec(std::move(refSpec))
{
}

std::unique_ptr<ZODivPushCommand>
ZODivPushCommand::gitPushCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                               const std::optional<ZODivRefSpec>& refSpec)
{
    return std::unique_ptr<ZODivPushCommand>(new ZODivPushCommand(repository, remoteName, refSpec));
}

// Returns nullopt for lines that are not a ref's, which is how the callers drop text such as a
// closing "Done". The line must arrive untrimmed: a fast-forward's flag is itself a space, and
// trimming would remove that one-character first field. Without a colon the whole second field
// becomes the local name and the remote name stays empty; a deletion, ":refs/heads/old", gives the
// reverse.
std::optional<ZODivPushCommand::RefUpdate> ZODivPushCommand::refUpdateFromPorcelainLine(const QString& line)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() < 3 || fields.first().size() != 1)
        return std::nullopt;
    RefUpdate update;
    update.flag = fields.first().at(0).toLatin1();
    const qsizetype colon = fields.at(1).indexOf(u':');
    update.localRefName = colon < 0 ? fields.at(1) : fields.at(1).left(colon);
    update.remoteRefName = colon < 0 ? QString() : fields.at(1).mid(colon + 1);
    QString summary = fields.at(2);
    // For "[rejected] (fetch first)" the opening is found at 10 of 24 characters, so the reason is
    // the 24 - 10 - 3 = 11 characters from 12 on, "fetch first", and the summary is cut to
    // "[rejected]". The 3 stands for the space and both parentheses. The first " (" counts, so
    // parentheses inside a reason stay in it. The reason must be taken before the truncation.
    if (const qsizetype open = summary.indexOf(QLatin1String(" (")); open >= 0 && summary.endsWith(u')')) {
        update.reason = summary.mid(open + 2, summary.size() - open - 3);
        summary.truncate(open);
    }
    update.summary = summary;
    return update;
}

// The destination carries over from each "To " line to the ref lines after it, until the next "To
// " line. The same ref pushed to two URLs therefore gives two updates that differ in destination.
QList<ZODivPushCommand::RefUpdate> ZODivPushCommand::refUpdatesFromPorcelainOutput(const QByteArray& output)
{
    QList<RefUpdate> updates;
    QString destination;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("To ")) {
            destination = QString::fromUtf8(line.mid(3));
        } else if (std::optional<RefUpdate> update = refUpdateFromPorcelainLine(QString::fromUtf8(line))) {
            update->destination = destination;
            updates.append(*update);
        }
    }
    return updates;
}

QByteArray ZODivPushCommand::reportFromPorcelainOutput(const QByteArray& output)
{
    // git names each destination on a line of its own before its refs ("To <url>", its password
    // left out by git), a push to several push URLs once for each.
    QByteArray report;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("To "))
            report += line + '\n';
        else if (const std::optional<RefUpdate> update = refUpdateFromPorcelainLine(QString::fromUtf8(line)))
            report += update->displayLine().toUtf8() + '\n';
    }
    return report;
}

namespace {
// At most one prefix is removed; a name outside branches and tags, such as "refs/notes/commits",
// stays whole.
QString shortRefName(const QString& refName)
{
    for (const QLatin1String prefix : {QLatin1String("refs/heads/"), QLatin1String("refs/tags/")})
        if (refName.startsWith(prefix))
            return refName.mid(prefix.size());
    return refName;
}
} // namespace

QString ZODivPushCommand::RefUpdate::remoteShortName() const
{
    return shortRefName(remoteRefName);
}

QString ZODivPushCommand::RefUpdate::displayLine() const
{
    // A deletion has no local name and shows the remote one alone, without an arrow.
    const QString names = localRefName.isEmpty() ? shortRefName(remoteRefName)
                                                 : shortRefName(localRefName) + QLatin1String(" -> ") +
                                                       shortRefName(remoteRefName);
    // The negative width pads the summary on the right to 17 characters, so the names line up:
    // "1a2b3c4..5d6e7f8" has 16 and gets one space more. Longer summaries are not cut.
    QString line = QStringLiteral(" %1 %2 %3").arg(QChar::fromLatin1(flag)).arg(summary, -17).arg(names);
    if (!reason.isEmpty())
        line += QLatin1String(" (") + reason + u')';
    return line;
}

QStringList ZODivPushCommand::commandOptions() const
{
    QStringList options{QStringLiteral("--progress"), QStringLiteral("--porcelain")};
    if (m_pushesTags)
        options.append(QStringLiteral("--tags"));
    if (m_forcesPush)
        options.append(QStringLiteral("--force"));
    // The form with a hash reads m_refSpec without a test. It relies on validationError, which
    // refuses a hash when there is no refspec or the refspec names no remote ref.
    if (m_forcesPushWithLease) {
        // Always with the expected commit: a bare lease trusts the tracking ref, which every fetch
        // moves to whatever another clone pushed.
        options.append(m_leaseValueCommitHash.isEmpty()
                           ? QStringLiteral("--force-with-lease")
                           : QStringLiteral("--force-with-lease=%1:%2")
                                 .arg(m_refSpec->remoteRefName(), m_leaseValueCommitHash));
    }
    return options;
}

QStringList ZODivPushCommand::positionalArguments() const
{
    QStringList arguments{m_remoteName};
    if (m_refSpec)
        arguments.append(m_refSpec->stringValue());
    return arguments;
}

ErrorPtr ZODivPushCommand::validationError() const
{
    // A lease hash is examined only when a lease is asked for, and an empty one is accepted. A
    // hash that is given needs a refspec with a destination, because the option is written as
    // "<remote ref>:<hash>".
    const bool leaseIsValid = !m_forcesPushWithLease || m_leaseValueCommitHash.isEmpty() ||
                              (m_refSpec && !m_refSpec->remoteRefName().isEmpty() &&
                               ZODivValidateCommitHash(m_leaseValueCommitHash));
    // A remote name that begins with "-" would be read by git as an option. The refspec is parsed
    // again from its own text, the very text that positionalArguments passes to git.
    if (m_remoteName.isEmpty() || m_remoteName.startsWith(u'-') || !leaseIsValid ||
        (m_refSpec && !ZODivRefSpec::refSpecFromString(m_refSpec->stringValue())))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteName}});
    return nullptr;
}

namespace {
// Returns the error it was given unless the output fits a hook's refusal: git's summary line is
// there and no other line begins with "error: " or "fatal: ". Both streams are read, standard
// output first, and the hook's lines are kept in that order.
ErrorPtr prePushHookRefusal(const ErrorPtr& error, const GitRunResult& result)
{
    // A refusing pre-push hook ends the push before any ref is reported: git adds only its summary
    // line to what the hook printed, on either stream. Any other "error:" or "fatal:" line is git's
    // own failure.
    static const QByteArray summary = "error: failed to push some refs to ";
    bool summarized = false;
    QStringList hookLines;
    for (const QByteArray& line : result.standardOutput.split('\n') + result.standardError.split('\n')) {
        // This test has to come before the next one, since the summary itself begins with "error:
        // " and would otherwise pass for a failure of git's own.
        if (line.startsWith(summary)) {
            summarized = true;
            continue;
        }
        if (line.startsWith("error: ") || line.startsWith("fatal: "))
            return error;
        if (const QString text = QString::fromUtf8(line).trimmed(); !text.isEmpty())
            hookLines.append(text);
    }
    if (!summarized)
        return error;
    // Git LFS's hook sends the tracked files before git sends anything: its failed request is a
    // transfer that broke (a server down, a connection cut mid-upload), not a refusal.
    QStringList uploadFailures;
    for (const QString& line : hookLines)
        if (line.startsWith(QLatin1String("LFS: ")) || line.startsWith(QLatin1String("batch response: ")))
            uploadFailures.append(line);
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ZODivPushRejectionErrorKey), uploadFailures.isEmpty()
                                                                         ? QStringLiteral("pre-push hook")
                                                                         : QStringLiteral("lfs upload"));
    // For a broken upload the message keeps only the lines that tell of it; for a plain refusal it
    // keeps everything the hook printed that was not blank.
    if (!uploadFailures.isEmpty())
        hookLines = uploadFailures;
    if (!hookLines.isEmpty())
        userInfo.insert(QString::fromLatin1(ZODivPushHookMessageErrorKey), hookLines.join(u'\n'));
    return Error::make(error->domain(), int(ZODivErrorCode::PushRejected), userInfo);
}

} // namespace

ErrorPtr ZODivPushCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    // Set whether or not the push succeeded, so refUpdates() describes successful runs too. It
    // also decides below which explanation a failure gets: with no ref reported, the push ended
    // before git had an answer for any of them.
    m_refUpdates = refUpdatesFromPorcelainOutput(result.standardOutput);
    // --porcelain moves the report to standard output: the output shown keeps it.
    appendProgressLines(reportFromPorcelainOutput(result.standardOutput));
    const ErrorPtr error = ZODivCommand::errorForRun(request, result);
    if (error && m_refUpdates.isEmpty())
        return prePushHookRefusal(error, result);
    return errorForRefusedRefs(error);
}

// A null error, or one whose report holds no rejected ref, comes back unchanged. Otherwise a new
// error is built on a copy of the old user info, so the keys not replaced here survive, the
// standard output among them.
ErrorPtr ZODivPushCommand::errorForRefusedRefs(const ErrorPtr& error)
{
    if (!error)
        return error;
    const QList<RefUpdate> updates = refUpdatesFromPorcelainOutput(
        error->userInfo().value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey)).toString().toUtf8());
    QStringList rejections;
    QVariantList refusedRefs;
    QStringList pushedRefNames;
    for (const RefUpdate& update : updates) {
        // Refs that were already up to date ("=") are neither pushed nor rejected and appear in
        // neither list.
        if (update.isPushed())
            pushedRefNames.append(update.remoteShortName());
        if (!update.isRejected())
            continue;
        refusedRefs.append(QVariantMap{
            {QStringLiteral("name"), update.remoteShortName()},
            {QStringLiteral("reason"), update.reason.isEmpty() ? update.summary : update.reason}});
        // Only the message gets the translated sentence. The list of refused refs above and the
        // rejection key below keep git's own "stale info", so code can compare it in every
        // language.
        const QString reason = update.reason == QLatin1String("stale info")
                                   ? QCoreApplication::translate(
                                         "ZODivPushCommand",
                                         "the remote branch moved since it was last fetched; fetch and check "
                                         "what was pushed before forcing")
                                   : update.reason;
        rejections.append(
            QStringLiteral("%1: %2").arg(update.remoteRefName, reason.isEmpty() ? update.summary : reason));
    }
    if (rejections.isEmpty())
        return error;
    QStringList remoteLines;
    const QString errorOutput =
        error->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
    // The server's own "error: hook declined to update <ref>" repeats what the ref's "hook declined"
    // says; the hook's lines before it say why.
    static const QRegularExpression declined(QStringLiteral("^error: hook declined to update \\S+$"));
    for (const QString& line : errorOutput.split(u'\n')) {
        // Server text arrives behind "remote: ", 8 characters, and may be padded with spaces at
        // the end; the trim also lets the pattern's "$" match.
        if (!line.startsWith(QLatin1String("remote: ")))
            continue;
        const QString remoteLine = line.mid(8).trimmed();
        if (!declined.match(remoteLine).hasMatch())
            remoteLines.append(remoteLine);
    }
    QVariantMap userInfo = error->userInfo();
    QString message = rejections.join(u'\n');
    if (!remoteLines.isEmpty())
        message += u'\n' + remoteLines.join(u'\n');
    // Replaces git's whole error output by the short message, for instance "refs/heads/main: fetch
    // first" followed by the server's lines. The remote lines had to be collected from the old
    // value before this.
    userInfo.insert(QString::fromLatin1(ZODivCommandErrorOutputErrorKey), message);
    userInfo.insert(QString::fromLatin1(ZODivPushRefusedRefsErrorKey), refusedRefs);
    userInfo.insert(QString::fromLatin1(ZODivPushPushedRefNamesErrorKey), pushedRefNames);
    // git pushes to each push URL in turn: one may take a ref that another refuses.
    QStringList destinations;
    QStringList refusingURLs;
    QStringList takingURLs;
    for (const RefUpdate& update : updates) {
        // Adds the update's URL once, in order of first appearance. A URL that took one ref and
        // refused another ends up in both the refusing and the taking list.
        const auto note = [&update](QStringList& urls) {
            if (!urls.contains(update.destination))
                urls.append(update.destination);
        };
        note(destinations);
        if (update.isRejected())
            note(refusingURLs);
        if (update.isPushed())
            note(takingURLs);
    }
    // The URLs are told apart only when there are several and at least one took a ref. With a
    // single URL, or when none took anything, both keys stay unset.
    if (destinations.size() > 1 && !takingURLs.isEmpty()) {
        userInfo.insert(QString::fromLatin1(ZODivPushRefusingURLsErrorKey), refusingURLs);
        userInfo.insert(QString::fromLatin1(ZODivPushTakingURLsErrorKey), takingURLs);
    }
    // The branch the user's message names, and how it was refused: the first refused one.
    for (const RefUpdate& update : updates) {
        if (update.isRejected()) {
            QString name = update.remoteRefName;
            // "refs/heads/" is 11 characters, so "refs/heads/main" is stored as "main". Unlike
            // remoteShortName(), this leaves a tag's "refs/tags/" in place.
            userInfo.insert(QString::fromLatin1(ZODivRevisionErrorKey),
                            name.startsWith(QLatin1String("refs/heads/")) ? name.mid(11) : name);
            const bool isRemoteRefusal = update.summary == QLatin1String("[remote rejected]");
            // For a server's refusal the fixed words go under this key and git's reason under one
            // of its own; for a refusal such as "[rejected]" the reason itself goes here.
            userInfo.insert(QString::fromLatin1(ZODivPushRejectionErrorKey),
                            isRemoteRefusal ? QStringLiteral("remote rejected") : update.reason);
            if (isRemoteRefusal) {
                userInfo.insert(QString::fromLatin1(ZODivPushRejectionReasonErrorKey), update.reason);
                if (!remoteLines.isEmpty())
                    userInfo.insert(QString::fromLatin1(ZODivPushRemoteMessageErrorKey),
                                    remoteLines.join(u'\n'));
            }
            break;
        }
    }
    return Error::make(error->domain(), int(ZODivErrorCode::PushRejected), userInfo);
}
