/*
 * Runs one git command from start to end on the calling thread: start() validates, builds the
 * arguments from what the subclass supplies, runs git and feeds its output to the progress. Each
 * way out of start() goes through finishWithError, which records the error and calls the
 * completion handler. The mutex guards what setters and readers share, and it is released before a
 * handler is called, so a handler may read error() or commandProgress() without deadlock.
 */
#include "ZODivCommand.h"

#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include "Error.h"

#include <algorithm>
#include <utility>

ZODivCommand::ZODivCommand(ZODivRepository repository, QString gitCommand)
    : m_repository(std::move(repository))
    , m_gitCommand(std::move(gitCommand))
{
}

ZODivCommand::~ZODivCommand() = default;

QString ZODivCommand::fullCommandIdentifierWithComponents(const QStringList& components)
{
    return QStringLiteral("com.kadrano.velto.%1").arg(components.join(u'.'));
}

QString ZODivCommand::identifier() const
{
    std::lock_guard lock(m_mutex);
    return m_identifier;
}

void ZODivCommand::setIdentifier(const QString& identifier)
{
    std::lock_guard lock(m_mutex);
    m_identifier = identifier;
}

void ZODivCommand::setProgressHandler(ProgressHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_progressHandler = std::move(handler);
}

void ZODivCommand::setCompletionHandler(CompletionHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_completionHandler = std::move(handler);
}

void ZODivCommand::addGitCommandOption(const QString& option)
{
    std::lock_guard lock(m_mutex);
    m_options.append(option);
}

void ZODivCommand::addEnvironment(const QMap<QString, QString>& environment)
{
    std::lock_guard lock(m_mutex);
    // A name added twice keeps the later value, as inserting a map overwrites equal keys.
    m_environment.insert(environment);
}

void ZODivCommand::start()
{
    // Checked before cancellation, so a command that is both invalid and cancelled ends with the
    // validation error.
    if (const ErrorPtr invalid = validationError()) {
        finishWithError(invalid);
        return;
    }
    // A cancelled command skips willRun, so it leaves nothing on disk, but still goes on to the
    // runner, which gets the cancelled token.
    if (const ErrorPtr unprepared = isCancelled() ? nullptr : willRun()) {
        finishWithError(unprepared);
        return;
    }
    GitArguments arguments{};
    // The order matters: git takes "-c" pairs only before the subcommand, and options must precede
    // the positional arguments, as in "-c a=b fetch --progress --end-of-options origin".
    arguments.add(configurationOptions()).add(m_gitCommand).add(commandOptions());
    QMap<QString, QString> environment;
    {
        // Copies what the run needs and unlocks before git starts; the output handlers take this
        // mutex during the run. Options or variables added later do not reach this run.
        std::lock_guard lock(m_mutex);
        arguments.add(m_options);
        environment = m_environment;
    }
    if (passesPositionalArgumentsAsPaths())
        arguments.addPaths(positionalArguments());
    else
        arguments.addRevisions(positionalArguments());
    ErrorPtr error;
    const auto scope = m_repository.isBare() ? ZODivRepositoryCommand::Scope::GitDirectory
                                             : ZODivRepositoryCommand::Scope::WorkingTree;
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(m_repository, arguments, scope, &error);
    if (!request) {
        finishWithError(error);
        return;
    }
    request->environment.insert(environment);
    request->cancellationToken = m_cancellationToken;
    // Each stream has its own buffer for an unfinished line, so halves of lines from the two never
    // join. "Receiving objects:  4" followed by "5%\r" reaches the progress as one line showing
    // 45%.
    QByteArray pendingErrorLine;
    request->standardErrorHandler = [this, &pendingErrorLine](const QByteArray& chunk) {
        appendProgressOutput(chunk, pendingErrorLine);
    };
    QByteArray standardOutput;
    QByteArray pendingOutputLine;
    if (drawsProgressOnStandardOutput())
        request->standardOutputHandler = [this, &standardOutput,
                                          &pendingOutputLine](const QByteArray& chunk) {
            standardOutput.append(chunk);
            appendProgressOutput(chunk, pendingOutputLine);
        };
    GitRunResult result = GitRunner::run(*request);
    // A last line without a line break is still in its buffer here; it must go out before the
    // completion handler runs.
    flushPendingProgressLine(pendingOutputLine);
    flushPendingProgressLine(pendingErrorLine);
    // Puts the output gathered by the handler back into the result, so that errorForRun can read
    // all of it.
    if (drawsProgressOnStandardOutput())
        result.standardOutput = standardOutput;
    finishWithError(errorForRun(*request, result));
}

void ZODivCommand::appendProgressOutput(const QByteArray& chunk, QByteArray& pendingLine)
{
    // With "x" pending, the chunk "a\nb" passes on "xa\n" and leaves "b" pending. A chunk without
    // a break passes on nothing, and the progress handler is not called.
    QByteArray lines = ZODivCommandProgress::takeWholeLines(chunk, pendingLine);
    flushPendingProgressLine(lines);
}

void ZODivCommand::appendProgressLines(const QByteArray& lines)
{
    // Copied because the flush empties the array it is given.
    QByteArray wholeLines = lines;
    flushPendingProgressLine(wholeLines);
}

void ZODivCommand::flushPendingProgressLine(QByteArray& pendingLine)
{
    if (pendingLine.isEmpty())
        return;
    // Takes the text and empties the buffer in one step, so flushing again adds nothing.
    const QByteArray chunk = std::exchange(pendingLine, QByteArray());
    ProgressHandler handler;
    ZODivCommandProgress progress;
    {
        std::lock_guard lock(m_mutex);
        m_progress.appendOutput(chunk);
        handler = m_progressHandler;
        progress = m_progress;
    }
    if (handler)
        handler(progress);
}

void ZODivCommand::setCancellationToken(std::shared_ptr<GitCancellationToken> token)
{
    // start() copies this pointer into the request, so a token set after that would not stop the
    // running git.
    m_cancellationToken = std::move(token);
}

void ZODivCommand::cancel()
{
    m_cancellationToken->cancel();
}

bool ZODivCommand::isCancelled() const
{
    return m_cancellationToken->isCancelled();
}

ErrorPtr ZODivCommand::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

ZODivCommandProgress ZODivCommand::commandProgress() const
{
    std::lock_guard lock(m_mutex);
    return m_progress;
}

ErrorPtr ZODivCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    return ZODivErrorClassifier::errorForRun(request, result);
}

void ZODivCommand::setUpdated(bool updated)
{
    std::lock_guard lock(m_mutex);
    m_progress.setUpdated(updated);
}

void ZODivCommand::finishWithError(const ErrorPtr& error)
{
    CompletionHandler handler;
    {
        std::lock_guard lock(m_mutex);
        // The first end wins: a later call neither replaces the error nor calls the handler again.
        if (m_finished)
            return;
        m_finished = true;
        m_error = error;
        // Moved out, so the command no longer holds what the handler captured once it has run.
        handler = std::move(m_completionHandler);
    }
    if (handler)
        handler(*this);
}
