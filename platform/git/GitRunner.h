#pragma once

#include "GitCancellationToken.h"
#include "ZODivHookTraceParser.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

struct GitRunRequest {
    QStringList arguments;                   // after "git"; never interpreted by a shell
    QList<QByteArray> trailingArgumentBytes; // after those, exactly these bytes: paths need not be UTF-8
    QString workingDirectoryPath;
    std::optional<QByteArray> standardInput; // absent: the child reads /dev/null
    QMap<QString, QString> environment;      // added last; may set variables that are otherwise removed
    // Status and other reads made behind the user's back: they must not take index.lock.
    bool isBackgroundRead = false;
    // The paths carry git's ":(literal)" magic: as under --literal-pathspecs, a pathspec setting the
    // user exported (GIT_ICASE_PATHSPECS) does not reach git.
    bool takesPathsLiterally = false;
    std::shared_ptr<GitCancellationToken> cancellationToken;
    // When set, a run still going after this long is ended as a cancelled one.
    std::optional<std::chrono::milliseconds> timeLimit;
    // When set, standard output goes here in chunks as it arrives instead of into the result.
    std::function<void(const QByteArray&)> standardOutputHandler;
    // When set, also sees standard error in chunks as it arrives (progress); the result keeps it all.
    std::function<void(const QByteArray&)> standardErrorHandler;
    // Runs this executable instead of the process-wide default (ZODivBinary), without its settings.
    QString executablePath;
    // When set, the child writes its standard output and error to these files (descriptors open
    // for reading and writing) instead of pipes, and the result holds what they hold once it ended:
    // a child that may outlive Velto (an external tool) never dies writing to a pipe nobody reads.
    struct OutputFiles {
        int standardOutput = -1;
        int standardError = -1;
    };
    std::optional<OutputFiles> outputFiles;
    // When it is cancelled, the run stops waiting and returns at once with the child left running
    // (isLeftRunning), neither signalled nor reaped: an external tool outlives Velto's quit.
    std::shared_ptr<GitCancellationToken> letGoToken;
    // When set, the result names a hook that failed: git says nothing of a hook that refused
    // without a word of its own (a silent pre-commit), and the user would read no reason at all.
    bool namesFailedHook = false;
    // The run writes the working tree and index in one go: should Velto die meanwhile, git finishes
    // alone, within a bound, rather than being ended midway with half the files changed.
    bool finishesAlone = false;
    // Where, should such a run still go on once its time to finish alone is up, the warden appends
    // the line before it ends the run: what the next window reads to say so. None without a path.
    QString endedAloneRecordPath;
    QByteArray endedAloneRecordLine;
};

enum class GitStartFailure {
    None = 0,
    ExecutableNotFound = 1,
    WorkingDirectoryNotFound = 2,
    SystemError = 3, // pipes or the spawn itself failed
};

struct GitRunResult {
    bool started = false;
    bool cancelled = false;
    bool isLeftRunning = false;
    GitStartFailure startFailure = GitStartFailure::None;
    int exitStatus = -1;       // -1 when the child did not start or was ended by a signal
    int terminationSignal = 0; // the signal that ended the child, if any
    QByteArray standardOutput;
    QByteArray standardError;
    std::optional<ZODivHookTraceParser::FailedHook> failedHook; // only when the request asked

    bool succeeded() const { return started && !cancelled && exitStatus == 0; }
};

// The one place in Velto that runs git: synchronously, on the calling thread, without an event
// loop, with an argv and the environment every command needs.
class GitRunner {
public:
    // Process-wide; read at the start of every run.
    struct Settings {
        QString executablePath;             // empty: git on PATH, else /usr/bin/git, else /usr/local/bin/git
        QString execPath;                   // GIT_EXEC_PATH when not empty
        QStringList additionalPaths;        // put before PATH
        QMap<QString, QString> environment; // added to every command
    };
    static Settings settings();
    static void setSettings(Settings settings);
    // Changes the settings in one step, so that concurrent changes of different fields all stay.
    static void updateSettings(const std::function<void(Settings&)>& change);
    // GIT_DIR, GIT_WORK_TREE and the others that would point every command at one repository, and
    // GIT_EXEC_PATH, which would point it at another installation.
    static bool isRepositoryPinningVariable(const QString& name);
    // GIT_CONFIG_COUNT and its GIT_CONFIG_KEY_<n> and GIT_CONFIG_VALUE_<n> pairs.
    static bool isConfigurationPairVariable(const QString& name);
    // Forks the process that ends what a git leaves running (a hook) once this process has gone,
    // which the first run forks otherwise: at the start of main the process is small and has one
    // thread, and the fork costs next to nothing.
    static void startWarden();
    // The executable the next run uses; empty when none can be found.
    static QString executablePath();

    // Git never runs on the main thread, where it would stall the window: a run there is a
    // programming error (VL_ASSERT) unless a permission is in scope on that thread, for the few
    // runs that must end before anything is shown.
    static GitRunResult run(const GitRunRequest& request);
    // Whether a git this process started, other than a background read, that runs now in one of
    // the folders or below it and started before the lock file was made, may hold it: only such a
    // git can. No lock file there, no holder.
    static bool mayHoldLockFile(const QString& lockFilePath, const QStringList& folderPaths);
    // A git of this user that another process started (a terminal's, or one a Velto that was
    // killed left running) working now in one of the folders or below it, or on their repository
    // from elsewhere (GIT_DIR, --git-dir, any worktree of it): its process id and command line,
    // read from /proc. None when there is none.
    struct RunningProcess {
        qint64 processId = 0;
        QString commandLine;
    };
    static std::optional<RunningProcess> otherGitProcessIn(const QStringList& folderPaths);
    // Standard output of a successful run; otherwise none and the classified error.
    static std::optional<QByteArray> outputOfRun(const GitRunRequest& request, ErrorPtr* error);

    // Told of the end of every run, on the thread that ran it, before run returns: what the
    // askpass helper handed a git is judged by how that git ended. One observer; null removes it.
    using RunEndObserver = std::function<void(const GitRunRequest& request, const GitRunResult& result)>;
    static void setRunEndObserver(RunEndObserver observer);

    // Lets the calling thread run git while the object lives; permissions nest.
    class MainThreadPermission {
    public:
        MainThreadPermission();
        ~MainThreadPermission();
        MainThreadPermission(const MainThreadPermission&) = delete;
        MainThreadPermission& operator=(const MainThreadPermission&) = delete;
    };
};
