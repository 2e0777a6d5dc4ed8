#pragma once

#include "GitRunner.h"
#include "ZODivCommandProgress.h"
#include "ZODivRepository.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

// One git command that talks to a remote: fetch, pull, push or a submodule's clone. It reports the
// progress git draws on standard error, ends once with its error or none, and can be cancelled from
// any thread (the runner ends git's process group, so git removes its lock files). Remote and
// refspecs always follow "--end-of-options" (URLs and paths "--", for commands that take paths).
class ZODivCommand {
public:
    using ProgressHandler = std::function<void(const ZODivCommandProgress& progress)>;
    using CompletionHandler = std::function<void(ZODivCommand& command)>;

    virtual ~ZODivCommand();
    ZODivCommand(const ZODivCommand&) = delete;
    ZODivCommand& operator=(const ZODivCommand&) = delete;

    // "com.kadrano.velto.<components joined by '.'>".
    static QString fullCommandIdentifierWithComponents(const QStringList& components);

    // The git subcommand ("fetch", "pull", "push").
    const QString& gitCommand() const { return m_gitCommand; }
    QString identifier() const;
    void setIdentifier(const QString& identifier);

    void setProgressHandler(ProgressHandler handler);
    void setCompletionHandler(CompletionHandler handler);
    // One raw option, placed after the command's own options and before "--end-of-options".
    void addGitCommandOption(const QString& option);
    // Variables of the connection (askpass, SSH, proxy); added last to git's environment.
    void addEnvironment(const QMap<QString, QString>& environment);

    // Runs git to its end on the calling thread, calling the handlers on it; a command cancelled
    // before it starts runs nothing and ends with the cancellation error.
    void start();
    void cancel();
    // Shares a token that its owner cancels (an operation); before start.
    void setCancellationToken(std::shared_ptr<GitCancellationToken> token);
    bool isCancelled() const;

    ErrorPtr error() const;
    ZODivCommandProgress commandProgress() const;

protected:
    ZODivCommand(ZODivRepository repository, QString gitCommand);

    const ZODivRepository& repository() const { return m_repository; }
    // Configuration for this run alone ("-c" pairs before the subcommand).
    virtual QStringList configurationOptions() const { return {}; }
    // Options right after the subcommand, and what follows "--end-of-options".
    virtual QStringList commandOptions() const = 0;
    virtual QStringList positionalArguments() const = 0;
    // The positional arguments go after "--": for git's submodule script, which knows no
    // "--end-of-options".
    virtual bool passesPositionalArgumentsAsPaths() const { return false; }
    // Refuses input before anything runs; InvalidArgument errors.
    virtual ErrorPtr validationError() const { return nullptr; }
    // What must be on disk before git runs (a pull's record of the merge it makes); an error ends the
    // command before it runs.
    virtual ErrorPtr willRun() { return nullptr; }
    // git-lfs draws its meter on standard output: that output is read as progress too.
    virtual bool drawsProgressOnStandardOutput() const { return false; }
    // Reads the finished run: the default is the run's classified error, connection and
    // authentication failures recognised by what git printed. Called on the running thread.
    virtual ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result);
    void setUpdated(bool updated);
    // Whole lines the command itself shows after git's own, e.g. read from standard output.
    void appendProgressLines(const QByteArray& lines);

private:
    void finishWithError(const ErrorPtr& error);
    // Feeds the progress whole lines only.
    void appendProgressOutput(const QByteArray& chunk, QByteArray& pendingLine);
    void flushPendingProgressLine(QByteArray& pendingLine);

    const ZODivRepository m_repository;
    const QString m_gitCommand;
    std::shared_ptr<GitCancellationToken> m_cancellationToken = GitCancellationToken::make();
    mutable std::mutex m_mutex;
    QString m_identifier;
    ProgressHandler m_progressHandler;
    CompletionHandler m_completionHandler;
    QStringList m_options;
    QMap<QString, QString> m_environment;
    ZODivCommandProgress m_progress;
    ErrorPtr m_error;
    bool m_finished = false;
};
