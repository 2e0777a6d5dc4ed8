#include "ZODivErrorClassifier.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitOutputText.h"
#include "GitRunner.h"
#include "VLSecretRedactor.h"
#include "ZODivCommandEnvironment.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <optional>

namespace {

ErrorPtr makeError(ZODivErrorCode code, QVariantMap userInfo)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code), std::move(userInfo));
}

bool contains(const QString& text, const char* fragment)
{
    return text.contains(QLatin1String(fragment), Qt::CaseInsensitive);
}

// The revision quoted by git in "ambiguous argument 'x'", "bad revision 'x'" and alike. git log
// reports a revision that looks like an option, given after --end-of-options with no paths, as
// "option 'x' must come before non-option arguments": our options always come first.
std::optional<QString> quotedRevision(const QString& errorOutput)
{
    static const QRegularExpression expression(
        QStringLiteral("(?:ambiguous argument|bad revision|invalid object name|not a valid object name|"
                       "option):? '([^'\\n]*)'"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool isUnknownRevision(const QString& errorOutput)
{
    return contains(errorOutput, "unknown revision") || contains(errorOutput, "bad revision") ||
           contains(errorOutput, "Needed a single revision") || contains(errorOutput, "ambiguous argument") ||
           contains(errorOutput, "invalid object name") || contains(errorOutput, "not a valid object name") ||
           contains(errorOutput, "must come before non-option arguments");
}

// What git, ssh and curl print when a remote cannot be reached or refuses the credentials. Checked
// in this order: ssh ends a refused key with "Could not read from remote repository" too.
std::optional<ZODivErrorCode> remoteFailure(const QString& errorOutput)
{
    for (const char* text : {"Authentication failed", "could not read Username", "could not read Password",
                             "Permission denied (publickey", "Permission denied, please try again",
                             "Invalid username or password", "HTTP Basic: Access denied"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteAuthentication;
    for (const char* text : {"Repository not found", "does not appear to be a git repository"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteRepositoryNotFound;
    // A clone from a path on this machine (a submodule's relative URL resolved against a fork's).
    if (errorOutput.contains(
            QRegularExpression(QStringLiteral("repository '[^']*' (not found|does not exist)"))))
        return ZODivErrorCode::RemoteRepositoryNotFound;
    // ssh's "Connection closed by remote host" before the server's greeting is no session lost:
    // none was made.
    if (ZODivErrorClassifier::reportsConnectionClosedBeforeAnswer(errorOutput))
        return ZODivErrorCode::RemoteConnection;
    // The connection was made and broke later: an http request after the first failed ("RPC
    // failed", curl then naming the refused reconnection too), the server's report or pack ended
    // early, or ssh lost a session it had. A push may be done on the server, in part or whole.
    for (const char* text : {"RPC failed", "unexpected disconnect while reading sideband packet", "early EOF",
                             "closed by remote host"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteSynchronization;
    for (const char* text : {"Host key verification failed", "Connection refused", "Could not resolve host",
                             "Could not resolve hostname", "Connection timed out", "Failed to connect to",
                             "Network is unreachable", "No route to host", "SSL certificate problem",
                             "Could not read from remote repository", "unable to access"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteConnection;
    return std::nullopt;
}

// The path git names in "'<path>' does not appear to be a git repository" (or a clone's own check). Over ssh
// the other side's git says the same of its own path, after a connection was made: only a git that reached no
// server (no ssh command in its environment) looked for it on this machine.
std::optional<QString> missingLocalRepositoryPath(const QString& errorOutput,
                                                  const QMap<QString, QString>& environment)
{
    // A clone checks a local path itself, whatever ssh is set: "repository '<path>' does not exist".
    static const QRegularExpression cloned(QStringLiteral("^fatal: repository '([^'\\n]+)' does not exist$"),
                                           QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch match = cloned.match(errorOutput); match.hasMatch())
        return match.captured(1);
    if (environment.contains(QStringLiteral("GIT_SSH")) ||
        environment.contains(QStringLiteral("GIT_SSH_COMMAND")))
        return std::nullopt;
    static const QRegularExpression expression(
        QStringLiteral("^fatal: '([^'\\n]+)' does not appear to be a git repository$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// A progress meter redraws its line after a carriage return: as on a terminal, its last drawing
// stays. A drawing that only begins the line leaves it: git draws a remote's "\r\n" as the line,
// then its bare "remote: " prefix over it.
QString shownDrawing(const QString& line)
{
    QString shown;
    for (const QString& drawing : line.split(QLatin1Char('\r')))
        if (!shown.startsWith(drawing))
            shown = drawing;
    return shown;
}

// A server may colour what it prints (ESC "[" … letter): the codes would show as garbage.
QString withoutTerminalEscapes(const QString& output)
{
    static const QRegularExpression escape(QStringLiteral("\x1b\\[[0-?]*[ -/]*[@-~]"));
    return QString(output).remove(escape);
}

// ssh's "\r\n" line ends are left as they are.
QString withoutRedrawnMeters(const QString& output)
{
    QStringList lines = output.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool endsWithReturn = line.endsWith(QLatin1Char('\r'));
        const QString drawn = endsWithReturn ? line.chopped(1) : line;
        if (drawn.contains(QLatin1Char('\r')))
            line = shownDrawing(drawn) + (endsWithReturn ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

constexpr const char* SubversionErrorHeading = "ERROR from SVN:";

// git-svn dies with "Unable to connect to a repository at URL '…': <Subversion's reason>" whatever
// went wrong; the reason tells a missing repository and refused credentials from an unreachable host.
// A session refused later (a dcommit's write) comes under "ERROR from SVN:" instead.
std::optional<ZODivErrorCode> subversionSessionFailure(const QString& errorOutput)
{
    const bool sessionFailed = contains(errorOutput, "Unable to connect to a repository at URL");
    if (!sessionFailed && !contains(errorOutput, SubversionErrorHeading))
        return std::nullopt;
    for (const char* text : {"Authentication error from server", "SASL authentication error",
                             "Authorization failed", "Authentication failed"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteAuthentication;
    // A web server without Subversion answers "The requested feature is not supported".
    for (const char* text : {"No repository found in", "Unable to open repository",
                             "The requested feature is not supported", "path not found"})
        if (contains(errorOutput, text))
            return ZODivErrorCode::RemoteRepositoryNotFound;
    if (sessionFailed)
        return ZODivErrorCode::RemoteConnection;
    return std::nullopt;
}

// perl's die adds where it died (" at /usr/share/perl5/Git/SVN.pm line 148."): nothing a user can use.
QString withoutPerlLocation(const QString& line)
{
    static const QRegularExpression location(QStringLiteral("\\s+at /\\S+ line \\d+\\.?$"));
    return QString(line).remove(location);
}

// Subversion's own reason, on the line after git-svn's heading; what comes before it is the
// credential prompts' echo and perl's warnings about unanswered ones. A hook that refused a commit
// is named on that line ("... with output:") and gives its own words on the lines after, up to a
// blank line: they say why. A session that could not be opened (a refused password, no such
// repository, no server) has no heading: git-svn's one line that says so is the reason, not the
// "Authentication realm" echoed before each prompt.
QString subversionReason(const QString& errorOutput)
{
    const qsizetype heading = errorOutput.indexOf(QLatin1String(SubversionErrorHeading));
    if (heading < 0) {
        for (const QString& line : errorOutput.split(QLatin1Char('\n')))
            if (contains(line, "Unable to connect to a repository at URL"))
                return withoutPerlLocation(line.trimmed());
        return {};
    }
    const qsizetype start = errorOutput.indexOf(QLatin1Char('\n'), heading);
    if (start < 0)
        return {};
    const QStringList lines = errorOutput.mid(start + 1).split(QLatin1Char('\n'));
    QString reason = withoutPerlLocation(lines.first().trimmed());
    if (!reason.endsWith(QLatin1String("with output:")))
        return reason;
    for (const QString& line : lines.mid(1)) {
        if (line.trimmed().isEmpty())
            break;
        reason += QLatin1Char('\n') + line.trimmed();
    }
    return reason;
}

// The words git adds to a refusal that say nothing of its cause.
bool isBareConclusion(const QString& reason)
{
    return reason.compare(QLatin1String("Aborting"), Qt::CaseInsensitive) == 0 ||
           reason.compare(QLatin1String("Aborting."), Qt::CaseInsensitive) == 0;
}

// What git adds once the other side is gone, whatever the cause: the reason only when git says
// nothing else (ssh's refusal, a submodule check, come before it unprefixed).
bool isConsequence(const QString& reason)
{
    return reason == QLatin1String("the remote end hung up unexpectedly") ||
           reason == QLatin1String("Could not read from remote repository.");
}

// What git tells of its progress or suggests, never why it failed. A push that recurses into a
// submodule names it and tells that nothing was left to push there; a checkout before a hook or a
// git-flow step names the branch it switched to.
bool isNarration(const QString& line)
{
    for (const char* prefix : {"Cloning into ", "hint:", "remote: ", "warning: ", "Pushing submodule '",
                               "Everything up-to-date", "Switched to branch '", "Switched to a new branch '",
                               "Already on '", "Delta compression using up to "})
        if (line.startsWith(QLatin1String(prefix)))
            return true;
    // A meter's last drawing ("Receiving objects: 100% (32/32), 7.81 KiB | 7.81 MiB/s, done.",
    // "Enumerating objects: 4, done.") and a pack's summary ("Total 3 (delta 1), reused 0 …").
    static const QRegularExpression progress(
        QStringLiteral("^(?:[A-Z][a-z]+(?: [a-z]+)*: +(?:\\d+% \\(\\d+/\\d+\\)(?:, .*)?|\\d+, done\\.)|"
                       "Total \\d+ \\(delta \\d+\\), reused .*)$"));
    return progress.match(line).hasMatch();
}

// What a stopped rebase, cherry-pick or revert tells the user to type next: it follows git's reason
// without a blank line, and Velto has often undone the stop by the time the reason is shown.
bool beginsInstructions(const QString& line)
{
    for (const char* prefix :
         {"You can amend the commit now", "Once you are satisfied with your changes",
          "Resolve all conflicts manually", "You can instead skip this commit",
          "To abort and get back to the state before", "When you have resolved this problem"})
        if (line.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// git names a submodule whose ".git" leads nowhere by its path in the working tree
// ("not a git repository: lib/../.git/modules/lib"); the repository it runs in is there. Its own
// Git directory it names by an absolute path, or as ".git".
bool namesSubmoduleWithoutGitDirectory(const QString& errorOutput)
{
    static const QRegularExpression named(QStringLiteral("not a git repository: '?([^'\\n]+)'?$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = named.match(errorOutput);
    if (!match.hasMatch())
        return false;
    const QString path = match.captured(1);
    const QString first = path.section(QLatin1Char('/'), 0, 0);
    return !path.startsWith(QLatin1Char('/')) && !first.isEmpty() && first != QLatin1String(".") &&
           first != QLatin1String("..") && first != QLatin1String(".git");
}

} // namespace

QString ZODivErrorClassifier::reasonInErrorOutput(const QString& errorOutput)
{
    if (const QString subversion = subversionReason(errorOutput); !subversion.isEmpty())
        return subversion;
    QStringList reasons;
    QStringList consequences;
    QStringList paragraph;
    bool paragraphEnded = false;
    // A progress meter redraws its line with a carriage return; only the last drawing counts. A git
    // that dies mid-transfer writes its "fatal:" right after the meter, on the meter's line.
    static const QRegularExpression afterMeter(
        QStringLiteral("(?:\\(\\d+/\\d+\\)|\\d+%)[^:]*?((?:fatal|error):.*)$"));
    // A reason that ends in a colon introduces a list git indents under it, with a tab ("would be
    // overwritten by checkout:") or, for a merge refused over staged changes, two spaces: its first
    // items complete the sentence.
    constexpr int listedItemLimit = 5;
    QStringList* listingReasons = nullptr;
    int listedItems = 0;
    for (const QString& rawLine : errorOutput.split(QLatin1Char('\n'))) {
        // ssh ends its lines with "\r\n": that carriage return redraws nothing.
        QString line = rawLine.endsWith(QLatin1Char('\r')) ? rawLine.chopped(1) : rawLine;
        if (listingReasons && (line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1String("  "))) &&
            !line.trimmed().isEmpty()) {
            QString& listing = listingReasons->last();
            if (listedItems < listedItemLimit)
                listing += (listedItems == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + line.trimmed();
            else if (listedItems == listedItemLimit)
                listing += QStringLiteral(", …");
            ++listedItems;
            continue;
        }
        listingReasons = nullptr;
        line = withoutPerlLocation(line.section(QLatin1Char('\r'), -1).trimmed());
        if (!line.startsWith(QLatin1String("fatal:")) && !line.startsWith(QLatin1String("error:")))
            if (const QRegularExpressionMatch meter = afterMeter.match(line); meter.hasMatch())
                line = meter.captured(1);
        bool isPrefixed = false;
        for (const QLatin1String prefix :
             {QLatin1String("fatal:"), QLatin1String("error:"), QLatin1String("Fatal:")}) {
            if (line.startsWith(prefix)) {
                isPrefixed = true;
                const QString reason = line.mid(prefix.size()).trimmed();
                QStringList& kept = isConsequence(reason) ? consequences : reasons;
                if (!reason.isEmpty() && !isBareConclusion(reason) && !kept.contains(reason)) {
                    kept.append(reason);
                    if (reason.endsWith(QLatin1Char(':'))) {
                        listingReasons = &kept;
                        listedItems = 0;
                    }
                }
            }
        }
        if (isPrefixed || isNarration(line))
            continue;
        if (line.isEmpty() || beginsInstructions(line))
            paragraphEnded = paragraphEnded || !paragraph.isEmpty();
        else if (!paragraphEnded)
            paragraph.append(line);
    }
    // git-flow names only the hook that stopped it ("Hook command <path> ended with exit code 1."):
    // the hook's own words before that line say why.
    static const QRegularExpression hookEnded(
        QStringLiteral("^Hook command (.+) ended with exit code \\d+\\.?$"));
    for (QString& reason : reasons)
        if (const QRegularExpressionMatch match = hookEnded.match(reason);
            match.hasMatch() && !paragraph.isEmpty())
            reason = QStringLiteral("The “%1” hook refused: %2")
                         .arg(QFileInfo(match.captured(1)).fileName(), paragraph.join(QLatin1Char(' ')));
    // git-flow refuses a branch its remote has moved on from in two lines, the first of which says
    // "diverged" also when the branch is only behind: what is wrong and what to do, in one.
    static const QRegularExpression movedOnRemote(
        QStringLiteral("^Branches '(.+)' and '(.+)' have diverged\\.$"), QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch moved = movedOnRemote.match(errorOutput); moved.hasMatch())
        for (QString& reason : reasons) {
            if (reason == QStringLiteral("And branch '%1' may be fast-forwarded.").arg(moved.captured(1)))
                reason = QStringLiteral("“%1” is behind “%2”. Check out “%1” and pull, then try again.")
                             .arg(moved.captured(1), moved.captured(2));
            else if (reason == QLatin1String("Branches need merging first."))
                reason = QStringLiteral("“%1” and “%2” have diverged. Check out “%1” and pull to merge "
                                        "them, then try again.")
                             .arg(moved.captured(1), moved.captured(2));
        }
    if (!reasons.isEmpty())
        return reasons.join(QLatin1Char('\n'));
    return paragraph.isEmpty() ? consequences.join(QLatin1Char('\n')) : paragraph.join(QLatin1Char(' '));
}

QString ZODivErrorClassifier::reasonInToolRunOutput(const QString& errorOutput)
{
    QStringList lines;
    for (const QString& rawLine : errorOutput.split(QLatin1Char('\n'))) {
        // A line ended with "\r\n" keeps its text; a meter redrawn with "\r" its last drawing.
        QString line =
            shownDrawing(rawLine.endsWith(QLatin1Char('\r')) ? rawLine.chopped(1) : rawLine).trimmed();
        for (const QLatin1String prefix : {QLatin1String("fatal:"), QLatin1String("error:")})
            if (line.startsWith(prefix))
                line = line.mid(prefix.size()).trimmed();
        if (!line.isEmpty() && !isNarration(line))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> ZODivErrorClassifier::refusingHookWords(const QString& errorOutput)
{
    QStringList rawLines = errorOutput.split(QLatin1Char('\n'));
    while (!rawLines.isEmpty() && rawLines.constLast().trimmed().isEmpty())
        rawLines.removeLast();
    if (rawLines.isEmpty())
        return std::nullopt;
    // "Not committing merge" tells the terminal's user to commit; the stop says what to do here.
    const QString conclusion = rawLines.takeLast().trimmed();
    const bool namesHook = conclusion == QLatin1String("fatal: The pre-rebase hook refused to rebase.");
    if (!namesHook &&
        conclusion != QLatin1String("Not committing merge; use 'git commit' to complete the merge."))
        return std::nullopt;
    // " <flag> <summary> <from> -> <to>", under "From <url>": what the pull fetched.
    static const QRegularExpression fetchedRef(QStringLiteral("^ [ +\\-t*=!] \\S.* -> "));
    QStringList words;
    for (const QString& rawLine : rawLines) {
        const QString drawn =
            shownDrawing(rawLine.endsWith(QLatin1Char('\r')) ? rawLine.chopped(1) : rawLine);
        if (drawn.startsWith(QLatin1String("From ")) || fetchedRef.match(drawn).hasMatch()) {
            words.clear();
            continue;
        }
        const QString line = drawn.trimmed();
        if (!line.isEmpty() && !isNarration(line))
            words.append(line);
    }
    if (namesHook)
        words.append(conclusion.mid(int(qstrlen("fatal:"))).trimmed());
    return words.join(QLatin1Char('\n'));
}

namespace {

// A proxy as curl reads it: without a scheme it is http, without a port on 1080 (an https proxy on
// 443).
QUrl proxyURL(QString value)
{
    if (!value.contains(QLatin1String("://")))
        value.prepend(QLatin1String("http://"));
    return QUrl(value);
}

bool isProxyAt(const QString& value, const QString& host, int port)
{
    const QUrl proxy = proxyURL(value);
    return !value.isEmpty() && proxy.host().compare(host, Qt::CaseInsensitive) == 0 &&
           proxy.port(proxy.scheme() == QLatin1String("https") ? 443 : 1080) == port;
}

// Whether curl's proxy for the run, from the variables it reads (the run's own, else those git
// inherits from Velto), is at that host and port.
bool namesProxyAt(const QVariantMap& runEnvironment, const QString& host, int port)
{
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"}) {
        const QString variable = QString::fromLatin1(name);
        if (isProxyAt(runEnvironment.contains(variable) ? runEnvironment.value(variable).toString()
                                                        : qEnvironmentVariable(name),
                      host, port))
            return true;
    }
    return false;
}

// curl's "Failed to connect to <host> port <port>" under git's "unable to access '<url>'".
struct FailedConnection {
    QUrl url;
    QString host;
    int port = 0;
};

std::optional<FailedConnection> failedConnection(const QString& errorOutput)
{
    static const QRegularExpression expression(
        QStringLiteral("unable to access '([^']+)': Failed to connect to (\\S+) port (\\d+)"));
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return FailedConnection{QUrl(match.captured(1)), match.captured(2), match.captured(3).toInt()};
}

// The proxy git's configuration gives the URL of a connection curl could not make to another port
// of the URL's own host (http.proxy, http.<url>.proxy), without its user: curl names a proxy's
// address as it names the server's, and the run's environment does not show git's configuration.
// Read only then, after the run, with the configuration the run read.
QString configuredProxyOfFailedConnection(const GitRunRequest& request, const QString& errorOutput)
{
    const std::optional<FailedConnection> connection = failedConnection(errorOutput);
    if (!connection || connection->host.compare(connection->url.host(), Qt::CaseInsensitive) != 0 ||
        connection->port ==
            connection->url.port(connection->url.scheme() == QLatin1String("https") ? 443 : 80))
        return {};
    GitRunRequest lookup = ZODivRepositoryCommand::requestOutsideRepositories(
        GitArguments{QStringLiteral("config"), QStringLiteral("--get-urlmatch"), QStringLiteral("--"),
                     QStringLiteral("http.proxy")}
            .add(connection->url.toString(QUrl::FullyEncoded)));
    if (!request.workingDirectoryPath.isEmpty())
        lookup.workingDirectoryPath = request.workingDirectoryPath;
    // The configuration's own variables only: the run's askpass variables would make this run one
    // of its own, whose end decides what is remembered of the answers.
    for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it)
        if (it.key().startsWith(QLatin1String("GIT_CONFIG")) ||
            GitRunner::isRepositoryPinningVariable(it.key()) || it.key() == QLatin1String("HOME") ||
            it.key() == QLatin1String("XDG_CONFIG_HOME"))
            lookup.environment.insert(it.key(), it.value());
    lookup.isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(lookup);
    if (!result.succeeded())
        return {};
    return proxyURL(QString::fromUtf8(result.standardOutput.trimmed())).toString(QUrl::RemoveUserInfo);
}

} // namespace

ErrorPtr ZODivErrorClassifier::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    if (result.succeeded())
        return nullptr;

    QString errorOutput = withoutRedrawnMeters(withoutTerminalEscapes(
        VLSecretRedactor::redactedString(GitOutputText::decoded(result.standardError))));
    // A git ended by a signal (killed, out of memory) often had no time to say anything itself.
    if (result.terminationSignal != 0)
        errorOutput +=
            QStringLiteral("%1git was ended by signal %2 before it finished.")
                .arg(errorOutput.isEmpty() || errorOutput.endsWith(u'\n') ? QString() : QStringLiteral("\n"))
                .arg(result.terminationSignal);
    // git names no hook that refused without a word of its own.
    if (result.failedHook && errorOutput.trimmed().isEmpty())
        errorOutput =
            QStringLiteral("The “%1” hook refused without giving a reason: it ended with exit status %2.")
                .arg(result.failedHook->name)
                .arg(result.failedHook->exitStatus);
    // A git that never started said nothing; the error names what could not be run.
    if (result.startFailure == GitStartFailure::ExecutableNotFound) {
        const QString executable =
            request.executablePath.isEmpty() ? GitRunner::settings().executablePath : request.executablePath;
        errorOutput = executable.isEmpty()
                          ? QStringLiteral("No Git executable was found.")
                          : QStringLiteral("The Git executable “%1” cannot be run: it is missing or not "
                                           "executable.")
                                .arg(executable);
    }
    QStringList arguments;
    for (const QString& argument : request.arguments)
        arguments.append(VLSecretRedactor::redactedString(argument));
    QVariantMap userInfo{
        {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), errorOutput},
        {QString::fromLatin1(ZODivCommandStandardOutputErrorKey),
         VLSecretRedactor::redactedString(QString::fromUtf8(result.standardOutput))},
        {QString::fromLatin1(ZODivCommandArgumentsErrorKey), arguments},
        {QString::fromLatin1(ZODivCommandExitStatusErrorKey), result.exitStatus},
    };
    QMap<QString, QString> environment = GitRunner::settings().environment;
    environment.insert(request.environment);
    userInfo.insert(QString::fromLatin1(ZODivCommandEnvironmentErrorKey),
                    ZODivCommandEnvironment::environmentWithoutSecrets(environment));
    if (const QString proxy = configuredProxyOfFailedConnection(request, errorOutput); !proxy.isEmpty())
        userInfo.insert(QString::fromLatin1(ZODivConfiguredProxyErrorKey), proxy);
    const QString repositoryPathKey = QString::fromLatin1(ZODivRepositoryPathErrorKey);

    if (result.cancelled)
        return makeError(ZODivErrorCode::Cancelled, userInfo);
    switch (result.startFailure) {
    case GitStartFailure::None:
        break;
    case GitStartFailure::ExecutableNotFound:
        return makeError(ZODivErrorCode::ExecutableNotFound, userInfo);
    case GitStartFailure::WorkingDirectoryNotFound:
        userInfo.insert(repositoryPathKey, request.workingDirectoryPath);
        return makeError(ZODivErrorCode::InvalidRepository, userInfo);
    case GitStartFailure::SystemError:
        return makeError(ZODivErrorCode::CommandFailed, userInfo);
    }

    if (contains(errorOutput, "not a git repository") && !namesSubmoduleWithoutGitDirectory(errorOutput)) {
        userInfo.insert(repositoryPathKey, request.workingDirectoryPath);
        return makeError(ZODivErrorCode::InvalidRepository, userInfo);
    }
    if (contains(errorOutput, "index.lock") && contains(errorOutput, "File exists")) {
        userInfo.insert(repositoryPathKey, request.workingDirectoryPath);
        return makeError(ZODivErrorCode::IndexLocked, userInfo);
    }
    // A merge, a cherry-pick or a stash apply that left conflicts names them on standard output.
    if (result.standardOutput.contains("\nCONFLICT (") || result.standardOutput.startsWith("CONFLICT ("))
        return makeError(ZODivErrorCode::MergeConflict, userInfo);
    // git says no more of a failed signature (no such key, a refused passphrase, a gpg that
    // failed) and keeps gpg's own words to itself; "cannot run" before it: no such program.
    if (contains(errorOutput, "gpg failed to sign the data"))
        return makeError(contains(errorOutput, "cannot run ") ? ZODivErrorCode::GPGBinaryNotFound
                                                              : ZODivErrorCode::GPGSigningFailed,
                         userInfo);
    // "git branch -d" of a branch whose commits are nowhere else; the caller names the branches.
    if (contains(errorOutput, "is not fully merged"))
        return makeError(ZODivErrorCode::DeleteUnmergedBranch, userInfo);
    // The git in use has no git-svn (a distribution's separate package): the user installs it.
    if (contains(errorOutput, "'svn' is not a git command"))
        return makeError(ZODivErrorCode::SVNUnavailable, userInfo);
    if (const std::optional<ZODivErrorCode> subversion = subversionSessionFailure(errorOutput))
        return makeError(*subversion, userInfo);
    if (const std::optional<ZODivErrorCode> remote = remoteFailure(errorOutput)) {
        if (*remote == ZODivErrorCode::RemoteRepositoryNotFound)
            if (const std::optional<QString> path = missingLocalRepositoryPath(errorOutput, environment))
                userInfo.insert(QString::fromLatin1(ZODivRemoteRepositoryPathErrorKey), *path);
        if (*remote == ZODivErrorCode::RemoteConnection &&
            contains(errorOutput, "REMOTE HOST IDENTIFICATION HAS CHANGED"))
            userInfo.insert(QString::fromLatin1(ZODivRemoteHostKeyChangedErrorKey), true);
        return makeError(*remote, userInfo);
    }
    // With gpg.format=ssh git passes on ssh-keygen's words alone (after the remote failures, whose
    // ssh says the same of a key it could not load): a key whose passphrase cannot be asked for
    // without a terminal, a key file that is not there.
    if (contains(errorOutput, "incorrect passphrase supplied to decrypt private key") ||
        contains(errorOutput, "Couldn't load public key") || contains(errorOutput, "No private key found")) {
        userInfo.insert(QString::fromLatin1(ZODivSSHSigningErrorKey), true);
        return makeError(ZODivErrorCode::GPGSigningFailed, userInfo);
    }
    if (isUnknownRevision(errorOutput)) {
        if (const std::optional<QString> revision = quotedRevision(errorOutput))
            userInfo.insert(QString::fromLatin1(ZODivRevisionErrorKey), *revision);
        return makeError(ZODivErrorCode::UnknownRevision, userInfo);
    }
    return makeError(ZODivErrorCode::CommandFailed, userInfo);
}

bool ZODivErrorClassifier::reportsMissingIdentity(const QString& errorOutput)
{
    // git asks this before each of its identity errors ("unable to auto-detect email address", "no
    // email was given and auto-detection is disabled").
    return errorOutput.contains(QLatin1String("Please tell me who you are"));
}

bool ZODivErrorClassifier::reportsRefusedFileTransport(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("transport 'file' not allowed"));
}

bool ZODivErrorClassifier::reportsImpossibleFastForward(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("fatal: Not possible to fast-forward, aborting."));
}

bool ZODivErrorClassifier::reportsFullDisk(const QString& errorOutput)
{
    // The C library's words for ENOSPC, EDQUOT and EFBIG, which git passes on.
    for (const char* said : {"No space left on device", "Disk quota exceeded", "File too large"})
        if (errorOutput.contains(QLatin1String(said)))
            return true;
    return false;
}

bool ZODivErrorClassifier::reportsMissingGitLFS(const QString& errorOutput)
{
    // dash and bash name the missing program each in their own words.
    for (const char* said : {"'lfs' is not a git command", "git-lfs: not found", "git-lfs: command not found",
                             "'git-lfs' was not found on your path"})
        if (errorOutput.contains(QLatin1String(said)))
            return true;
    return false;
}

bool ZODivErrorClassifier::reportsMissingLFSObject(const QString& errorOutput, QString* filePath)
{
    // A remote on this machine, then a server's answer.
    if (!errorOutput.contains(QLatin1String("remote missing object")) &&
        !errorOutput.contains(QLatin1String("Object does not exist on the server")))
        return false;
    static const QRegularExpression smudge(
        QStringLiteral("^Error downloading object: (.+) \\([0-9a-f]{7}\\): "),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = smudge.match(errorOutput);
    if (filePath)
        *filePath = match.hasMatch() ? match.captured(1) : QString();
    return true;
}

bool ZODivErrorClassifier::reportsUnstagedChangesAtContinue(const QString& standardOutput)
{
    // git's continue says this of any unstaged change, conflicts or none, on its standard output.
    return standardOutput.contains(QLatin1String("You must edit all merge conflicts and then"));
}

bool ZODivErrorClassifier::reportsNothingToCommit(const QString& standardOutput)
{
    // git's status, on its standard output: "nothing to commit", or "nothing added to commit" when
    // untracked files lie about.
    return standardOutput.contains(QLatin1String("nothing to commit")) ||
           standardOutput.contains(QLatin1String("nothing added to commit"));
}

bool ZODivErrorClassifier::reportsEmptyAmend(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("You asked to amend the most recent commit, but doing so would make"));
}

bool ZODivErrorClassifier::reportsEmptyPick(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("The previous cherry-pick is now empty"));
}

bool ZODivErrorClassifier::reportsStashIndexNotRestorable(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("Try without --index"));
}

bool ZODivErrorClassifier::reportsStashSaveWithNothingToTakeBack(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("No valid patches in input"));
}

QStringList ZODivErrorClassifier::untrackedFilesInTheWayOfStash(const QString& errorOutput)
{
    if (!errorOutput.contains(QLatin1String("could not restore untracked files from stash")))
        return {};
    static const QRegularExpression expression(QStringLiteral("^(.+) already exists, no checkout$"),
                                               QRegularExpression::MultilineOption);
    QStringList paths;
    for (const QRegularExpressionMatch& match : expression.globalMatch(errorOutput))
        paths.append(match.captured(1));
    return paths;
}

QStringList ZODivErrorClassifier::tagsKeptFromClobbering(const QString& errorOutput)
{
    static const QRegularExpression expression(
        QStringLiteral("^ ! \\[rejected\\] +\\S+ +-> +(\\S+) +\\(would clobber existing tag\\)$"),
        QRegularExpression::MultilineOption);
    QStringList tags;
    for (const QRegularExpressionMatch& match : expression.globalMatch(errorOutput))
        tags.append(match.captured(1));
    return tags;
}

std::optional<QString> ZODivErrorClassifier::unresolvedHost(const QString& errorOutput)
{
    static const QRegularExpression expression(
        QStringLiteral("Could not resolve host(?:name)?:? ([^\\s:']+)"));
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool ZODivErrorClassifier::reportsUnansweredConnection(const QString& errorOutput)
{
    // curl's words through git's http transport, then ssh's.
    for (const char* said : {"Couldn't connect to server", "Connection refused", "Network is unreachable",
                             "No route to host", "Connection timed out", "Operation timed out"})
        if (errorOutput.contains(QLatin1String(said)))
            return true;
    return false;
}

bool ZODivErrorClassifier::reportsConnectionClosedBeforeAnswer(const QString& errorOutput)
{
    // A request after the first that failed ("RPC failed") broke a connection that had answered.
    if (errorOutput.contains(QLatin1String("RPC failed")))
        return false;
    // ssh's words (older ones "ssh_exchange_identification"), then curl's at git's first request.
    for (const char* said : {"kex_exchange_identification:", "ssh_exchange_identification:",
                             "Empty reply from server", "Recv failure: Connection reset by peer"})
        if (errorOutput.contains(QLatin1String(said)))
            return true;
    return false;
}

bool ZODivErrorClassifier::reportsUnconfirmedHostKey(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("Host key verification failed")) &&
           !errorOutput.contains(QLatin1String("REMOTE HOST IDENTIFICATION HAS CHANGED"));
}

std::optional<ZODivErrorClassifier::UnreachedProxy>
ZODivErrorClassifier::unreachedProxy(const QString& errorOutput, const QVariantMap& runEnvironment,
                                     const QString& configuredProxy)
{
    static const QRegularExpression unresolved(QStringLiteral("Could not resolve proxy:? ([^\\s:']+)"));
    if (const QRegularExpressionMatch match = unresolved.match(errorOutput); match.hasMatch())
        return UnreachedProxy{match.captured(1), false};
    const std::optional<FailedConnection> connection = failedConnection(errorOutput);
    if (!connection)
        return std::nullopt;
    // Another port of the same host is the server's too (a redirect from http to https), unless
    // the run's proxy is there.
    if (connection->host.compare(connection->url.host(), Qt::CaseInsensitive) == 0 &&
        !isProxyAt(configuredProxy, connection->host, connection->port) &&
        !namesProxyAt(runEnvironment, connection->host, connection->port))
        return std::nullopt;
    return UnreachedProxy{connection->host + QLatin1Char(':') + QString::number(connection->port), true};
}

bool ZODivErrorClassifier::reportsStalledTransfer(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("Operation too slow"));
}

bool ZODivErrorClassifier::reportsUnfetchedPromisedObject(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("from promisor remote"));
}

bool ZODivErrorClassifier::reportsDubiousOwnership(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("detected dubious ownership in repository at"));
}

std::optional<QString> ZODivErrorClassifier::unparsableConfigFile(const QString& errorOutput)
{
    static const QRegularExpression expression(QStringLiteral("^fatal: bad config line \\d+ in file (.+)$"),
                                               QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> ZODivErrorClassifier::fileNotFittingPatch(const QString& errorOutput)
{
    static const QRegularExpression expression(QStringLiteral("^error: (.+): patch does not apply$"),
                                               QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> ZODivErrorClassifier::submoduleNotCloned(const QString& errorOutput)
{
    static const QRegularExpression expression(
        QStringLiteral("^Failed to clone '(.+)' a second time, aborting$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> ZODivErrorClassifier::missingRemoteRef(const QString& errorOutput)
{
    static const QRegularExpression expression(QStringLiteral("^fatal: couldn't find remote ref (\\S+)$"),
                                               QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(errorOutput);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}
