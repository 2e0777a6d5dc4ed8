#include "GitRunner.h"

#include "GitDirectoryFiles.h"
#include "ZODivBinary.h"
#include "ZODivErrorClassifier.h"

#include "Assert.h"
#include "Error.h"
#include "VLLog.h"
#include "VLSecretRedactor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Variables that pin git to one repository. Inherited from a parent git (a hook, an alias), they
// would point every command, a submodule's included, at that repository.
const char* const RepositoryPinningVariables[] = {
    "GIT_DIR",
    "GIT_WORK_TREE",
    "GIT_INDEX_FILE",
    "GIT_PREFIX",
    "GIT_COMMON_DIR",
    "GIT_OBJECT_DIRECTORY",
    "GIT_ALTERNATE_OBJECT_DIRECTORIES",
    "GIT_IMPLICIT_WORK_TREE",
    "GIT_GRAFT_FILE",
    "GIT_NO_REPLACE_OBJECTS",
    "GIT_REPLACE_REF_BASE",
    "GIT_SHALLOW_FILE",
    "GIT_INTERNAL_SUPER_PREFIX",
    "GIT_NAMESPACE",
    "GIT_CONFIG",
    "GIT_CONFIG_PARAMETERS",
    "GIT_CONFIG_COUNT",
    // Not a repository but an installation: git exports it to aliases and hooks, and another git's
    // helpers would then serve ours.
    "GIT_EXEC_PATH",
};

// A cancelled git gets this long to remove its lock files after SIGTERM before it is killed.
constexpr int TerminationGraceMilliseconds = 2000;
constexpr int PollFallbackMilliseconds = 50;
constexpr size_t ReadChunkSize = 64 * 1024;
// A log line names a few thousand characters of a command at most, not all of a long path list.
constexpr qsizetype LoggedCommandLengthLimit = 4000;

// Permissions of this thread to run git on the main thread (GitRunner::MainThreadPermission).
thread_local int mainThreadPermissions = 0;

std::mutex settingsMutex;
GitRunner::Settings currentSettings;

std::mutex runEndObserverMutex;
std::shared_ptr<const GitRunner::RunEndObserver> runEndObserver;

void tellRunEndObserver(const GitRunRequest& request, const GitRunResult& result)
{
    std::shared_ptr<const GitRunner::RunEndObserver> observer;
    {
        std::lock_guard lock(runEndObserverMutex);
        observer = runEndObserver;
    }
    if (observer)
        (*observer)(request, result);
}

// File times come from the kernel's coarse clock, which may lag the one a run's start is read
// from by a tick: a run started that little after a lock file's time may still have made it.
constexpr std::chrono::milliseconds FileTimeLag{50};

// The runs going on now that may take lock files: their working folder and when they started, by
// the wall clock that file times follow.
class RunningCommand;
struct RunningFolder {
    const RunningCommand* run;
    QString folder;
    std::chrono::system_clock::time_point started;
};
std::mutex runningMutex;
std::vector<RunningFolder> runningFolders;

// Counts a started run among the running ones for as long as it lives.
class RunningCommand {
public:
    explicit RunningCommand(const GitRunRequest& request)
        : m_folder(request.isBackgroundRead || request.workingDirectoryPath.isEmpty()
                       ? QString()
                       : QDir::cleanPath(QDir(request.workingDirectoryPath).absolutePath()))
    {
        if (m_folder.isEmpty())
            return;
        std::lock_guard lock(runningMutex);
        runningFolders.push_back({this, m_folder, std::chrono::system_clock::now()});
    }
    ~RunningCommand()
    {
        if (m_folder.isEmpty())
            return;
        std::lock_guard lock(runningMutex);
        std::erase_if(runningFolders, [this](const RunningFolder& running) { return running.run == this; });
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

private:
    const QString m_folder;
};

QString defaultExecutablePath()
{
    static const QString path = [] {
        for (const QString& folder : ZODivBinary::defaultSearchFolderPaths()) {
            const QFileInfo info(QDir(folder).filePath(QStringLiteral("git")));
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
        }
        return QString();
    }();
    return path;
}

QString executableFor(const GitRunner::Settings& settings)
{
    return settings.executablePath.isEmpty() ? defaultExecutablePath() : settings.executablePath;
}

// Where the git command is in a run's arguments: the first word that is no option, past the values
// of "-c" and "-C"; the arguments' size when there is none.
qsizetype commandIndex(const QStringList& arguments)
{
    qsizetype index = 0;
    while (index < arguments.size() && arguments[index].startsWith(u'-'))
        index += arguments[index] == u"-c" || arguments[index] == u"-C" ? 2 : 1;
    return std::min(index, arguments.size());
}

// Whether the run has git take its pathspecs as names: the global option, before the command.
bool takesPathspecsLiterally(const QStringList& arguments)
{
    return arguments.mid(0, commandIndex(arguments)).contains(QStringLiteral("--literal-pathspecs"));
}

const QString ConfigurationCountVariable = QStringLiteral("GIT_CONFIG_COUNT");

QString configurationKeyVariable(int index)
{
    return QStringLiteral("GIT_CONFIG_KEY_%1").arg(index);
}

QString configurationValueVariable(int index)
{
    return QStringLiteral("GIT_CONFIG_VALUE_%1").arg(index);
}

// The settings a request passes in GIT_CONFIG_COUNT and its pairs, in their order.
QList<std::pair<QString, QString>> requestConfigurationPairs(const QMap<QString, QString>& environment)
{
    QList<std::pair<QString, QString>> pairs;
    const int count = environment.value(ConfigurationCountVariable).toInt();
    for (int index = 0; index < count; ++index)
        pairs.append({environment.value(configurationKeyVariable(index)),
                      environment.value(configurationValueVariable(index))});
    return pairs;
}

// A command that may reach a server (a fetch, a submodule's clone or update, LFS's transfers,
// git-flow, git-svn), run with or without a connection's environment. The reads a refresh makes
// (`lfs ls-files`, `remote get-url`, `submodule status`) reach none, and pay no configuration read.
bool talksToServers(const QStringList& arguments)
{
    static const QStringList commands{
        QStringLiteral("clone"), QStringLiteral("fetch"), QStringLiteral("flow"), QStringLiteral("ls-remote"),
        QStringLiteral("pull"),  QStringLiteral("push"),  QStringLiteral("svn")};
    static const QHash<QString, QStringList> subcommands{
        {QStringLiteral("submodule"), {QStringLiteral("add"), QStringLiteral("update")}},
        {QStringLiteral("lfs"),
         {QStringLiteral("clone"), QStringLiteral("fetch"), QStringLiteral("pull"), QStringLiteral("push"),
          QStringLiteral("smudge")}}};
    const qsizetype index = commandIndex(arguments);
    const QString command = arguments.value(index);
    const auto found = subcommands.constFind(command);
    return commands.contains(command) ||
           (found != subcommands.cend() && found->contains(arguments.value(index + 1)));
}

bool isLowSpeedKey(const QString& key)
{
    return key.compare(u"http.lowSpeedLimit", Qt::CaseInsensitive) == 0 ||
           key.compare(u"http.lowSpeedTime", Qt::CaseInsensitive) == 0;
}

// Velto's low-speed limits of a run that talks to a server come as the request's settings: git
// then takes a user's http.<url>.lowSpeed* for each URL it talks to (a submodule's, a remote's)
// over them. The user's http.lowSpeed* for every URL would lose to Velto's, so the keys of those
// the user's configuration has are read (one run, only for such a request) for Velto's to go.
QStringList lowSpeedKeysOfUsersConfiguration(const GitRunRequest& request,
                                             const QList<std::pair<QString, QString>>& requestPairs)
{
    if (std::none_of(requestPairs.cbegin(), requestPairs.cend(),
                     [](const auto& pair) { return isLowSpeedKey(pair.first); }))
        return {};
    GitRunRequest lookup;
    lookup.arguments = {QStringLiteral("config"),       QStringLiteral("-z"),
                        QStringLiteral("--show-scope"), QStringLiteral("--get-regexp"),
                        QStringLiteral("--"),           QStringLiteral("^http\\.lowspeed(limit|time)$")};
    lookup.workingDirectoryPath = request.workingDirectoryPath;
    lookup.executablePath = request.executablePath;
    lookup.isBackgroundRead = true;
    for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it)
        if (!GitRunner::isConfigurationPairVariable(it.key()))
            lookup.environment.insert(it.key(), it.value());
    const GitRunResult configured = GitRunner::run(lookup);
    // A submodule's clone and fetch run in the submodule's own repository, which never reads the
    // superproject's configuration: a key set there alone would leave them with no limit at all.
    const bool runsInOtherRepositories =
        request.arguments.value(commandIndex(request.arguments)) == u"submodule";
    QStringList keys;
    if (!configured.succeeded())
        return keys;
    // "scope", then "key\nvalue", each ended by a NUL.
    const QList<QByteArray> fields = configured.standardOutput.split('\0');
    for (qsizetype index = 0; index + 1 < fields.size(); index += 2)
        if (!runsInOtherRepositories || (fields[index] != "local" && fields[index] != "worktree"))
            keys.append(QString::fromUtf8(fields[index + 1].left(fields[index + 1].indexOf('\n'))));
    return keys;
}

std::vector<QByteArray> childEnvironment(const GitRunRequest& request, const GitRunner::Settings& settings,
                                         const QString& hookTracePath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Settings the user exports in git's own way (GIT_CONFIG_COUNT and its pairs) hold for every
    // git Velto runs, as for the user's own; a count git would refuse goes, pairs and all.
    QProcessEnvironment userConfiguration;
    bool validCount = false;
    const int userConfigurationCount = environment.value(ConfigurationCountVariable).toInt(&validCount);
    if (validCount && userConfigurationCount >= 0) {
        userConfiguration.insert(ConfigurationCountVariable, QString::number(userConfigurationCount));
        for (int index = 0; index < userConfigurationCount; ++index) {
            for (const QString& name : {configurationKeyVariable(index), configurationValueVariable(index)})
                if (environment.contains(name))
                    userConfiguration.insert(name, environment.value(name));
        }
    }
    for (auto it = settings.environment.cbegin(); it != settings.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    for (const QString& name : environment.keys()) {
        if (GitRunner::isRepositoryPinningVariable(name))
            environment.remove(name);
    }
    if (!settings.additionalPaths.isEmpty()) {
        QStringList path = settings.additionalPaths;
        if (environment.contains(QStringLiteral("PATH")))
            path.append(environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("PATH"), path.join(u':'));
    }
    if (!settings.execPath.isEmpty())
        environment.insert(QStringLiteral("GIT_EXEC_PATH"), settings.execPath);
    // Output is parsed and errors are recognised by their English text; nobody can answer a prompt.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(userConfiguration);
    for (auto it = request.environment.cbegin(); it != request.environment.cend(); ++it) {
        if (!GitRunner::isConfigurationPairVariable(it.key()))
            environment.insert(it.key(), it.value());
    }
    // Velto's limits: a minute without a byte for background reads, five minutes otherwise.
    const std::tuple<QString, QString, QString> veltosLimits[] = {
        {QStringLiteral("GIT_HTTP_LOW_SPEED_LIMIT"), QStringLiteral("http.lowSpeedLimit"),
         QStringLiteral("1")},
        {QStringLiteral("GIT_HTTP_LOW_SPEED_TIME"), QStringLiteral("http.lowSpeedTime"),
         request.isBackgroundRead ? QStringLiteral("60") : QStringLiteral("300")}};
    QList<std::pair<QString, QString>> pairs = requestConfigurationPairs(request.environment);
    const auto requestSets = [&pairs](const QString& key) {
        return std::any_of(pairs.cbegin(), pairs.cend(), [&key](const auto& pair) {
            return pair.first.compare(key, Qt::CaseInsensitive) == 0;
        });
    };
    // A command talking to servers without a connection's environment gets them as settings too.
    const bool asSettings = talksToServers(request.arguments);
    if (asSettings)
        for (const auto& [name, key, value] : veltosLimits)
            if (!environment.contains(name) && !requestSets(key))
                pairs.append({key, value});
    const QStringList usersLowSpeedKeys = lowSpeedKeysOfUsersConfiguration(request, pairs);
    // The request's settings follow the user's: counted on from theirs, never over them.
    if (!pairs.isEmpty()) {
        int index = environment.value(ConfigurationCountVariable).toInt();
        for (const auto& [key, value] : pairs) {
            if (isLowSpeedKey(key) && usersLowSpeedKeys.contains(key, Qt::CaseInsensitive))
                continue;
            environment.insert(configurationKeyVariable(index), key);
            environment.insert(configurationValueVariable(index), value);
            ++index;
        }
        environment.insert(ConfigurationCountVariable, QString::number(index));
    }
    // A read of objects a partial clone left on its server (a diff, a checkout) fetches them by
    // itself, and over http git waits for ever on a server that took the connection and went
    // silent. Without a byte for a minute (five for the user's own commands) it gives up and says
    // so; a limit set in Velto's environment or by the request (a variable or a setting) stays.
    if (!asSettings)
        for (const auto& [name, key, value] : veltosLimits)
            if (!environment.contains(name) && !requestSets(key))
                environment.insert(name, value);
    // git refuses literal pathspecs together with any other global pathspec magic, which a user may
    // have exported for their own shell.
    if (request.takesPathsLiterally || takesPathspecsLiterally(request.arguments)) {
        for (const char* name : {"GIT_GLOB_PATHSPECS", "GIT_NOGLOB_PATHSPECS", "GIT_ICASE_PATHSPECS"})
            environment.remove(QString::fromLatin1(name));
    }
    // A context the user exported for their own diffs overrides the one each diff here names:
    // under "--unified=0" the diffs ignored the chosen context and no chunk of them applied.
    environment.remove(QStringLiteral("GIT_DIFF_OPTS"));
    environment.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    if (request.isBackgroundRead)
        environment.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    if (!hookTracePath.isEmpty())
        environment.insert(QStringLiteral("GIT_TRACE2_EVENT"), hookTracePath);

    std::vector<QByteArray> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit());
    return entries;
}

std::vector<char*> pointerArray(std::vector<QByteArray>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Closes a descriptor once, on every path out of a run.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

bool makePipe(Descriptor& readEnd, Descriptor& writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    return true;
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Writing to a child that closed its standard input must not raise SIGPIPE in our process; the
// signal is blocked on this thread for the run, and one it raised is consumed before unblocking.
class SigpipeGuard {
public:
    SigpipeGuard()
    {
        sigset_t pipeSet;
        sigemptyset(&pipeSet);
        sigaddset(&pipeSet, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSet, &m_previousMask);
    }
    ~SigpipeGuard()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipeSet;
            sigemptyset(&pipeSet);
            sigaddset(&pipeSet, SIGPIPE);
            const timespec zero{0, 0};
            sigtimedwait(&pipeSet, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }

private:
    sigset_t m_previousMask;
    bool m_wasPending = false;
};

int openProcessDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// Reads what is available; answers false at end of file or on an error.
bool readAvailable(int fd, QByteArray& buffer, const std::function<void(const QByteArray&)>& handler)
{
    char chunk[ReadChunkSize];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count > 0) {
            if (handler)
                handler(QByteArray(chunk, count));
            else
                buffer.append(chunk, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// The git to run and the settings it runs with; none, with the start failure set, when the
// executable or the working folder is missing.
std::optional<QString> resolveExecutable(const GitRunRequest& request, GitRunner::Settings& runSettings,
                                         GitRunResult& result)
{
    runSettings = GitRunner::settings();
    if (!request.executablePath.isEmpty()) {
        // Another executable than the default: the default's exec path and folders are not its own.
        runSettings.executablePath = request.executablePath;
        runSettings.execPath.clear();
        runSettings.additionalPaths.clear();
    }
    const QString executable = executableFor(runSettings);
    const QFileInfo executableInfo(executable);
    if (executable.isEmpty() || !executableInfo.isFile() || !executableInfo.isExecutable()) {
        result.startFailure = GitStartFailure::ExecutableNotFound;
        return std::nullopt;
    }
    if (!request.workingDirectoryPath.isEmpty() && !QFileInfo(request.workingDirectoryPath).isDir()) {
        result.startFailure = GitStartFailure::WorkingDirectoryNotFound;
        return std::nullopt;
    }
    return executable;
}

// Both ends of the child's standard streams; the child's ends are closed in the parent once it runs.
struct ChildPipes {
    Descriptor outRead, outWrite, errRead, errWrite, inRead, inWrite;

    bool open(bool hasInput, bool hasOutput)
    {
        return (!hasOutput || (makePipe(outRead, outWrite) && makePipe(errRead, errWrite))) &&
               (!hasInput || makePipe(inRead, inWrite));
    }
};

// Velto's handlers and blocked signals are not those of a process it starts: SIGPIPE, which Velto
// blocks while it writes to a child, must end a git whose reader went. Async-signal-safe.
void takeDefaultSignalHandling()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 &&
            (signal == SIGPIPE || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN))) {
            action = {};
            action.sa_handler = SIG_DFL;
            ::sigaction(signal, &action, nullptr);
        }
    }
    sigset_t emptyMask;
    sigemptyset(&emptyMask);
    ::sigprocmask(SIG_SETMASK, &emptyMask, nullptr);
}

// A git ends with Velto (its parent-death signal) but leaves its hook running in its process group,
// free to change the repository later with nobody to show it or stop it. A warden process, forked
// once, hears of each running git's group and ends those still running once Velto has gone, even
// killed outright: all Velto's ends of its socket close then. A git that rewrites the working tree
// (a checkout) is left to finish first, within FinishingAloneMilliseconds: ended midway, it would
// leave half the files changed, where finished the repository is as if the user had waited. The
// warden holds such a git's output pipes too and reads them once Velto has gone: a git writing to
// a pipe that nobody reads dies of SIGPIPE (which git resets to the default), a merge between its
// working tree and its index. The git tells the warden itself, before it runs git: Velto killed
// before it could leave no group unwatched. One that the warden ends unfinished once its time is
// up is named in its request's record (GitRunRequest::endedAloneRecordPath), for the next window.
constexpr size_t EndedAloneLineLimit = 256;
struct WatchedGroupMessage {
    pid_t group = 0;
    int isRunning = 0;
    int finishesAlone = 0;
    // Both empty but for a run that finishes alone with a record.
    char endedAloneRecordPath[PATH_MAX] = {};
    char endedAloneLine[EndedAloneLineLimit] = {};
};

std::mutex wardenMutex;
// The process whose warden listens at wardenDescriptor: a process forked from Velto has its own.
pid_t wardenOwner = 0;
int wardenDescriptor = -1;
constexpr size_t WatchedGroupLimit = 4096;
constexpr int FinishingAloneMilliseconds = 60 * 1000;

constexpr size_t OutputsPerGroup = 2;

bool isAnyGroupLeft(const pid_t* groups, size_t count)
{
    bool isAnyLeft = false;
    for (size_t index = 0; index < count; ++index)
        isAnyLeft = ::kill(-groups[index], 0) == 0 || isAnyLeft;
    return isAnyLeft;
}

qint64 monotonicMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / (1000 * 1000);
}

// Waits until none of the groups is left or the time is up, reading and dropping what arrives at
// the outputs meanwhile (-1 for none, and for one at its end); async-signal-safe.
void waitForGroups(const pid_t* groups, size_t count, pollfd* outputs, size_t outputCount, int milliseconds)
{
    const qint64 deadline = monotonicMilliseconds() + milliseconds;
    while (monotonicMilliseconds() < deadline && isAnyGroupLeft(groups, count)) {
        if (::poll(outputs, outputCount, PollFallbackMilliseconds) <= 0)
            continue;
        for (size_t index = 0; index < outputCount; ++index) {
            if (outputs[index].fd < 0 || !outputs[index].revents)
                continue;
            static char dropped[ReadChunkSize];
            const ssize_t size = ::read(outputs[index].fd, dropped, sizeof dropped);
            if (size == 0 || (size < 0 && errno != EAGAIN && errno != EINTR))
                outputs[index].fd = -1;
        }
    }
}

// The runs that finish alone with a record, by their group: those a warden watches at a time are
// few (one per repository at most), so a small table does.
struct EndedAloneRecord {
    pid_t group = 0;
    char path[PATH_MAX] = {};
    char line[EndedAloneLineLimit] = {};
};
constexpr size_t EndedAloneRecordLimit = 64;

// Appends the line of each group still left to its record, before the end; async-signal-safe.
void writeEndedAloneRecords(const pid_t* groups, size_t count, const EndedAloneRecord* records,
                            size_t recordCount)
{
    for (size_t index = 0; index < count; ++index) {
        if (::kill(-groups[index], 0) != 0)
            continue;
        for (size_t record = 0; record < recordCount; ++record) {
            if (records[record].group != groups[index])
                continue;
            const int file =
                ::open(records[record].path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (file < 0)
                break;
            size_t length = 0;
            while (length < EndedAloneLineLimit - 1 && records[record].line[length] != '\0')
                ++length;
            [[maybe_unused]] const ssize_t written = ::write(file, records[record].line, length);
            ::close(file);
            break;
        }
    }
}

// As for a cancelled run: time to remove lock files, then the end; async-signal-safe.
void endGroups(const pid_t* groups, size_t count, pollfd* outputs, size_t outputCount)
{
    for (size_t index = 0; index < count; ++index)
        ::kill(-groups[index], SIGTERM);
    waitForGroups(groups, count, outputs, outputCount, TerminationGraceMilliseconds);
    for (size_t index = 0; index < count; ++index)
        ::kill(-groups[index], SIGKILL);
}

// Sends the message with the descriptors (-1 for none) attached; async-signal-safe.
void sendToWarden(int descriptor, const WatchedGroupMessage& message, const int* outputs)
{
    WatchedGroupMessage copy = message;
    iovec content{&copy, sizeof copy};
    msghdr header{};
    header.msg_iov = &content;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(OutputsPerGroup * sizeof(int))] = {};
    int attached[OutputsPerGroup];
    size_t attachedCount = 0;
    for (size_t index = 0; outputs && index < OutputsPerGroup; ++index)
        if (outputs[index] >= 0)
            attached[attachedCount++] = outputs[index];
    if (attachedCount > 0) {
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(attachedCount * sizeof(int));
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(attachedCount * sizeof(int));
        ::memcpy(CMSG_DATA(rights), attached, attachedCount * sizeof(int));
    }
    ::sendmsg(descriptor, &header, MSG_NOSIGNAL);
}

// Receives a message and the descriptors attached to it, -1 for those missing; async-signal-safe.
ssize_t receiveInWarden(int descriptor, WatchedGroupMessage& message, int* outputs)
{
    iovec content{&message, sizeof message};
    msghdr header{};
    header.msg_iov = &content;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(OutputsPerGroup * sizeof(int))] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(descriptor, &header, 0);
    for (size_t index = 0; index < OutputsPerGroup; ++index)
        outputs[index] = -1;
    if (size < 0)
        return size;
    for (cmsghdr* rights = CMSG_FIRSTHDR(&header); rights; rights = CMSG_NXTHDR(&header, rights))
        if (rights->cmsg_level == SOL_SOCKET && rights->cmsg_type == SCM_RIGHTS) {
            const size_t count =
                std::min(OutputsPerGroup, size_t(rights->cmsg_len - CMSG_LEN(0)) / sizeof(int));
            ::memcpy(outputs, CMSG_DATA(rights), count * sizeof(int));
        }
    return size;
}

// The warden: forked from a Velto with other threads, so only async-signal-safe calls.
[[noreturn]] void keepWatch(int descriptor)
{
    // Out of Velto's session: a Ctrl-C or hang-up that ends Velto must leave its warden.
    ::setsid();
    takeDefaultSignalHandling();
    if (descriptor > 0)
        ::close_range(0, unsigned(descriptor - 1), 0);
    ::close_range(unsigned(descriptor + 1), ~0U, 0);
    static pid_t groups[WatchedGroupLimit];
    static bool finishesAlone[WatchedGroupLimit];
    static int outputs[WatchedGroupLimit][OutputsPerGroup];
    static EndedAloneRecord records[EndedAloneRecordLimit];
    size_t recordCount = 0;
    const auto closeAll = [](const int* descriptors) {
        for (size_t index = 0; index < OutputsPerGroup; ++index)
            if (descriptors[index] >= 0)
                ::close(descriptors[index]);
    };
    size_t count = 0;
    for (;;) {
        WatchedGroupMessage message;
        int received[OutputsPerGroup];
        const ssize_t size = receiveInWarden(descriptor, message, received);
        if (size < 0 && errno == EINTR)
            continue;
        if (size != ssize_t(sizeof message)) {
            closeAll(received);
            break;
        }
        if (message.isRunning) {
            if (message.finishesAlone && message.endedAloneRecordPath[0] != '\0' &&
                recordCount < EndedAloneRecordLimit && count < WatchedGroupLimit) {
                records[recordCount].group = message.group;
                ::memcpy(records[recordCount].path, message.endedAloneRecordPath, PATH_MAX);
                records[recordCount].path[PATH_MAX - 1] = '\0';
                ::memcpy(records[recordCount].line, message.endedAloneLine, EndedAloneLineLimit);
                records[recordCount++].line[EndedAloneLineLimit - 1] = '\0';
            }
            if (count < WatchedGroupLimit) {
                finishesAlone[count] = message.finishesAlone != 0;
                std::copy(received, received + OutputsPerGroup, outputs[count]);
                groups[count++] = message.group;
            } else {
                closeAll(received);
            }
            continue;
        }
        closeAll(received);
        for (size_t record = 0; record < recordCount; ++record)
            if (records[record].group == message.group) {
                records[record] = records[--recordCount];
                break;
            }
        for (size_t index = 0; index < count; ++index)
            if (groups[index] == message.group) {
                closeAll(outputs[index]);
                --count;
                groups[index] = groups[count];
                finishesAlone[index] = finishesAlone[count];
                std::copy(outputs[count], outputs[count] + OutputsPerGroup, outputs[index]);
                break;
            }
    }
    // The groups ended at once first, then those that finish alone, whose outputs are read meanwhile.
    size_t endedAtOnce = 0;
    for (size_t index = 0; index < count; ++index)
        if (!finishesAlone[index]) {
            std::swap(groups[index], groups[endedAtOnce]);
            std::swap(outputs[index], outputs[endedAtOnce++]);
        }
    static pollfd drained[WatchedGroupLimit * OutputsPerGroup];
    size_t drainedCount = 0;
    for (size_t index = endedAtOnce; index < count; ++index)
        for (size_t output = 0; output < OutputsPerGroup; ++output)
            drained[drainedCount++] = {outputs[index][output], POLLIN, 0};
    endGroups(groups, endedAtOnce, drained, drainedCount);
    waitForGroups(groups + endedAtOnce, count - endedAtOnce, drained, drainedCount,
                  FinishingAloneMilliseconds);
    writeEndedAloneRecords(groups + endedAtOnce, count - endedAtOnce, records, recordCount);
    endGroups(groups + endedAtOnce, count - endedAtOnce, drained, drainedCount);
    ::_exit(0);
}

// Forks this process's warden unless it has one; wardenMutex held.
void startWardenIfNone()
{
    if (wardenOwner == ::getpid())
        return;
    // The end inherited from the process this one was forked from reports that one's end.
    if (wardenDescriptor >= 0)
        ::close(wardenDescriptor);
    wardenDescriptor = -1;
    wardenOwner = ::getpid();
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // No handler of Velto's may run in the warden before it resets them.
    sigset_t allSignals, previousMask;
    sigfillset(&allSignals);
    pthread_sigmask(SIG_SETMASK, &allSignals, &previousMask);
    const pid_t warden = ::fork();
    if (warden == 0)
        keepWatch(ends[1]);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::close(ends[1]);
    if (warden < 0) {
        ::close(ends[0]);
        return;
    }
    wardenDescriptor = ends[0];
}

// This process's end of its warden's socket, forking the warden first when it has none; -1 when
// none could start.
int wardenOfThisProcess()
{
    std::lock_guard lock(wardenMutex);
    startWardenIfNone();
    return wardenDescriptor;
}

// Tells this process's warden that a git's group it was told of has ended.
void tellWardenOfEnd(pid_t group)
{
    std::lock_guard lock(wardenMutex);
    if (wardenOwner != ::getpid() || wardenDescriptor < 0)
        return;
    sendToWarden(wardenDescriptor, WatchedGroupMessage{group, 0, 0}, nullptr);
}

// What the child reports back through the start pipe when it could not become git.
struct StartFailureReport {
    int isWorkingDirectory = 0;
    int error = 0;
};

// Tells the parent why the child could not become git, and ends it.
[[noreturn]] void endWithStartFailure(int reportDescriptor, int isWorkingDirectory)
{
    const StartFailureReport report{isWorkingDirectory, errno};
    [[maybe_unused]] const ssize_t written = ::write(reportDescriptor, &report, sizeof report);
    ::_exit(127);
}

// The child between its start and exec: only async-signal-safe calls, as other threads of Velto may
// hold any lock, and it shares Velto's memory. Ends the child when a step fails, after reporting it.
[[noreturn]] void becomeGit(const GitRunRequest& request, const ChildPipes& pipes, int reportDescriptor,
                            int warden, const WatchedGroupMessage& announcement, pid_t parent,
                            const char* executable, const char* workingDirectory, char** argv, char** envp)
{
    // Its own session: no controlling terminal to prompt on, and one process group to cancel.
    ::setsid();
    // Ended with Velto, even one killed outright: a git left behind (an SVN clone filling its folder,
    // a commit waiting on its hook) would go on with nobody to show it or stop it. SIGTERM lets git
    // remove its lock files; the warden ends what it leaves in its group. A run that is let go (an external
    // tool) outlives Velto on purpose; one that finishes alone (a checkout) is ended by the warden only
    // once its time to finish is up. The signal follows the thread that started it, which waits for it.
    if (!request.letGoToken) {
        if (!request.finishesAlone)
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (warden >= 0) {
            const int outputs[OutputsPerGroup]{request.finishesAlone ? pipes.outRead.get() : -1,
                                               request.finishesAlone ? pipes.errRead.get() : -1};
            WatchedGroupMessage running = announcement;
            running.group = ::getpid();
            sendToWarden(warden, running, outputs);
        }
        if (::getppid() != parent)
            ::_exit(127);
    }
    int input = pipes.inRead.get();
    if (!request.standardInput && (input = ::open("/dev/null", O_RDONLY)) < 0)
        endWithStartFailure(reportDescriptor, 0);
    const int output = request.outputFiles ? request.outputFiles->standardOutput : pipes.outWrite.get();
    const int error = request.outputFiles ? request.outputFiles->standardError : pipes.errWrite.get();
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(error, STDERR_FILENO) < 0)
        endWithStartFailure(reportDescriptor, 0);
    // Nothing else Velto has open reaches git or its hooks: not a descriptor another thread opened
    // without close-on-exec as git starts, nor one a library opened so. The report pipe closes on exec.
    if (reportDescriptor > STDERR_FILENO + 1)
        ::close_range(STDERR_FILENO + 1, unsigned(reportDescriptor - 1), 0);
    ::close_range(unsigned(reportDescriptor + 1), ~0U, 0);
    if (workingDirectory[0] != '\0' && ::chdir(workingDirectory) != 0)
        endWithStartFailure(reportDescriptor, 1);
    takeDefaultSignalHandling();
    ::execve(executable, argv, envp);
    endWithStartFailure(reportDescriptor, 0);
}

struct ChildStart {
    const GitRunRequest& request;
    const ChildPipes& pipes;
    int reportDescriptor;
    int warden;
    const WatchedGroupMessage& announcement;
    pid_t parent;
    const char* executable;
    const char* workingDirectory;
    char** argv;
    char** envp;
};

int startGit(void* childStart)
{
    const auto& start = *static_cast<const ChildStart*>(childStart);
    becomeGit(start.request, start.pipes, start.reportDescriptor, start.warden, start.announcement,
              start.parent, start.executable, start.workingDirectory, start.argv, start.envp);
}

// Starts git with the request's argv and environment; -1, with the start failure set, when it
// could not start.
pid_t spawnChild(const GitRunRequest& request, const QString& executable,
                 const GitRunner::Settings& runSettings, const QString& hookTracePath, int warden,
                 ChildPipes& pipes, GitRunResult& result)
{
    const QByteArray workingDirectory = QFile::encodeName(request.workingDirectoryPath);
    const QByteArray executableBytes = QFile::encodeName(executable);
    std::vector<QByteArray> argumentBytes{QByteArrayLiteral("git")};
    for (const QString& argument : request.arguments)
        argumentBytes.push_back(argument.toUtf8());
    argumentBytes.insert(argumentBytes.end(), request.trailingArgumentBytes.cbegin(),
                         request.trailingArgumentBytes.cend());
    std::vector<QByteArray> environmentBytes = childEnvironment(request, runSettings, hookTracePath);
    std::vector<char*> argv = pointerArray(argumentBytes);
    std::vector<char*> envp = pointerArray(environmentBytes);
    Descriptor reportRead, reportWrite;
    if (!makePipe(reportRead, reportWrite)) {
        result.startFailure = GitStartFailure::SystemError;
        return -1;
    }

    // What the child tells the warden of itself, made here: the child may only copy it.
    WatchedGroupMessage announcement{0, 1, request.finishesAlone ? 1 : 0};
    const QByteArray recordPath = QFile::encodeName(request.endedAloneRecordPath);
    if (request.finishesAlone && !recordPath.isEmpty() && recordPath.size() < qsizetype(PATH_MAX)) {
        ::memcpy(announcement.endedAloneRecordPath, recordPath.constData(), size_t(recordPath.size()));
        const QByteArray line = request.endedAloneRecordLine.left(qsizetype(EndedAloneLineLimit) - 2) + '\n';
        ::memcpy(announcement.endedAloneLine, line.constData(), size_t(line.size()));
    }

    // No signal handler of Velto's may run in the child before it resets them.
    sigset_t allSignals, previousMask;
    sigfillset(&allSignals);
    pthread_sigmask(SIG_SETMASK, &allSignals, &previousMask);
    ChildStart start{request,      pipes,      reportWrite.get(),           warden,
                     announcement, ::getpid(), executableBytes.constData(), workingDirectory.constData(),
                     argv.data(),  envp.data()};
    // The child shares Velto's memory on a stack of its own and this thread waits until it runs
    // git, as a spawn does: a fork would copy the page tables of a large Velto and make every page
    // it writes meanwhile a copy (about 0.45 ms more for each git run, even of a small Velto).
    std::vector<char> childStack(64 * 1024);
    const pid_t pid =
        ::clone(startGit, childStack.data() + childStack.size(), CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    if (pid < 0) {
        result.startFailure = GitStartFailure::SystemError;
        return -1;
    }
    reportWrite.reset();
    StartFailureReport report;
    ssize_t count = 0;
    do
        count = ::read(reportRead.get(), &report, sizeof report);
    while (count < 0 && errno == EINTR);
    if (count == ssize_t(sizeof report)) {
        ::waitpid(pid, nullptr, 0);
        if (warden >= 0)
            tellWardenOfEnd(pid);
        if (report.isWorkingDirectory)
            result.startFailure = GitStartFailure::WorkingDirectoryNotFound;
        else
            result.startFailure = report.error == ENOENT || report.error == EACCES || report.error == ENOEXEC
                                      ? GitStartFailure::ExecutableNotFound
                                      : GitStartFailure::SystemError;
        return -1;
    }
    result.started = true;
    pipes.outWrite.reset();
    pipes.errWrite.reset();
    pipes.inRead.reset();
    setNonBlocking(pipes.outRead.get());
    setNonBlocking(pipes.errRead.get());
    if (pipes.inWrite.get() >= 0)
        setNonBlocking(pipes.inWrite.get());
    return pid;
}

// Feeds the child its input and collects its output until it exits, ending it on a cancel or when
// it is out of time (the token's wake descriptor, -1 without one, ends the wait for a cancel). The
// child's wait status once it exited; none when polling failed.
std::optional<int> pumpUntilExit(const GitRunRequest& request, pid_t pid, ChildPipes& pipes,
                                 int cancellationWakeDescriptor, int letGoWakeDescriptor,
                                 GitRunResult& result)
{
    const std::shared_ptr<GitCancellationToken>& token = request.cancellationToken;
    const Descriptor processDescriptor(openProcessDescriptor(pid));
    std::function<void(const QByteArray&)> errorHandler;
    if (request.standardErrorHandler) {
        errorHandler = [&result, &request](const QByteArray& chunk) {
            result.standardError.append(chunk);
            request.standardErrorHandler(chunk);
        };
    }
    const QByteArray input = request.standardInput.value_or(QByteArray());
    qsizetype inputOffset = 0;
    if (pipes.inWrite.get() >= 0 && input.isEmpty())
        pipes.inWrite.reset();
    // Milliseconds on `clock` after which a cancelled run is killed; negative while none is set.
    qint64 killDeadline = -1;
    QElapsedTimer clock;
    clock.start();

    for (;;) {
        if (int status = 0; ::waitpid(pid, &status, WNOHANG) == pid) {
            // A grandchild may hold the pipes open: take what the child wrote and stop.
            if (pipes.outRead.get() >= 0)
                readAvailable(pipes.outRead.get(), result.standardOutput, request.standardOutputHandler);
            if (pipes.errRead.get() >= 0)
                readAvailable(pipes.errRead.get(), result.standardError, errorHandler);
            return status;
        }
        if (request.letGoToken && request.letGoToken->isCancelled()) {
            result.isLeftRunning = true;
            return std::nullopt;
        }
        const bool isOutOfTime = request.timeLimit && clock.elapsed() >= request.timeLimit->count();
        if (((token && token->isCancelled()) || isOutOfTime) && !result.cancelled) {
            result.cancelled = true;
            ::kill(-pid, SIGTERM);
            killDeadline = clock.elapsed() + TerminationGraceMilliseconds;
            pipes.inWrite.reset();
        }
        if (killDeadline >= 0 && clock.elapsed() >= killDeadline) {
            ::kill(-pid, SIGKILL);
            killDeadline = -1;
        }

        std::vector<pollfd> fds;
        const auto watch = [&fds](int fd, short events) {
            if (fd >= 0)
                fds.push_back({fd, events, 0});
        };
        watch(pipes.outRead.get(), POLLIN);
        watch(pipes.errRead.get(), POLLIN);
        watch(pipes.inWrite.get(), POLLOUT);
        watch(processDescriptor.get(), POLLIN);
        if (token && !result.cancelled)
            watch(cancellationWakeDescriptor, POLLIN);
        watch(letGoWakeDescriptor, POLLIN);
        int timeout = -1;
        if (processDescriptor.get() < 0 || (token && cancellationWakeDescriptor < 0) ||
            (request.letGoToken && letGoWakeDescriptor < 0))
            timeout = PollFallbackMilliseconds;
        const auto shortenTimeout = [&timeout, &clock](qint64 deadline) {
            const int remaining = int(std::max<qint64>(0, deadline - clock.elapsed()));
            timeout = timeout < 0 ? remaining : std::min(timeout, remaining);
        };
        if (killDeadline >= 0)
            shortenTimeout(killDeadline);
        if (request.timeLimit && !result.cancelled)
            shortenTimeout(request.timeLimit->count());
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return std::nullopt;

        for (const pollfd& entry : fds) {
            if (!entry.revents)
                continue;
            if (entry.fd == pipes.outRead.get()) {
                if (!readAvailable(entry.fd, result.standardOutput, request.standardOutputHandler))
                    pipes.outRead.reset();
            } else if (entry.fd == pipes.errRead.get()) {
                if (!readAvailable(entry.fd, result.standardError, errorHandler))
                    pipes.errRead.reset();
            } else if (entry.fd == pipes.inWrite.get()) {
                const ssize_t written =
                    ::write(entry.fd, input.constData() + inputOffset, size_t(input.size() - inputOffset));
                if (written > 0)
                    inputOffset += written;
                // A child that stops reading early (EPIPE) simply gets no more input.
                if (inputOffset >= input.size() || (written < 0 && errno != EAGAIN && errno != EINTR))
                    pipes.inWrite.reset();
            }
        }
    }
}

// All that a file open at `fd` holds, whatever its offset.
QByteArray fileContents(int fd)
{
    QByteArray contents;
    char chunk[ReadChunkSize];
    for (;;) {
        const ssize_t count = ::pread(fd, chunk, sizeof chunk, off_t(contents.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return contents;
        contents.append(chunk, count);
    }
}

// Takes the child's exit status, or the signal that ended it; waits for it when polling failed,
// as nothing is left to watch but the child itself.
void reapChild(pid_t pid, std::optional<int> status, GitRunResult& result)
{
    if (!status) {
        status = 0;
        ::waitpid(pid, &*status, 0);
    }
    if (WIFEXITED(*status))
        result.exitStatus = WEXITSTATUS(*status);
    else if (WIFSIGNALED(*status))
        result.terminationSignal = WTERMSIG(*status);
}

// Runs git for the request: resolve the executable, spawn it, pump its streams, reap it.
GitRunResult runChild(const GitRunRequest& request, int cancellationWakeDescriptor, int letGoWakeDescriptor)
{
    GitRunResult result;
    if (request.cancellationToken && request.cancellationToken->isCancelled()) {
        result.cancelled = true;
        return result;
    }
    GitRunner::Settings runSettings;
    const std::optional<QString> executable = resolveExecutable(request, runSettings, result);
    if (!executable)
        return result;
    ChildPipes pipes;
    if (!pipes.open(request.standardInput.has_value(), !request.outputFiles)) {
        result.startFailure = GitStartFailure::SystemError;
        return result;
    }
    // git's trace of the hooks it ran goes to a file of this run's own.
    QTemporaryFile hookTrace(QDir(QDir::tempPath()).filePath(QStringLiteral("velto-hooks-XXXXXX")));
    if (request.namesFailedHook && !hookTrace.open()) {
        result.startFailure = GitStartFailure::SystemError;
        return result;
    }
    const SigpipeGuard sigpipeGuard;
    const RunningCommand running(request);
    // The warden listens before git starts: a process without one yet (forked from Velto) that
    // ended while forking it would leave git's hook running unwatched. A run that is let go (an
    // external tool) outlives Velto on purpose.
    const int warden = request.letGoToken ? -1 : wardenOfThisProcess();
    const pid_t pid =
        spawnChild(request, *executable, runSettings,
                   request.namesFailedHook ? hookTrace.fileName() : QString(), warden, pipes, result);
    if (pid < 0)
        return result;
    const std::optional<int> status =
        pumpUntilExit(request, pid, pipes, cancellationWakeDescriptor, letGoWakeDescriptor, result);
    if (result.isLeftRunning)
        return result;
    reapChild(pid, status, result);
    if (warden >= 0)
        tellWardenOfEnd(pid);
    if (request.namesFailedHook)
        result.failedHook = ZODivHookTraceParser::failedHook(hookTrace.readAll());
    if (request.outputFiles) {
        const QByteArray output = fileContents(request.outputFiles->standardOutput);
        if (request.standardOutputHandler)
            request.standardOutputHandler(output);
        else
            result.standardOutput = output;
        result.standardError = fileContents(request.outputFiles->standardError);
        if (request.standardErrorHandler)
            request.standardErrorHandler(result.standardError);
    }
    return result;
}

// One line of the detailed log: "git fetch --prune -- origin: exit status 0, 12 ms", every argument
// through the secret rule, a long path list cut short.
QString runDescription(const GitRunRequest& request, const GitRunResult& result, qint64 milliseconds)
{
    QStringList words{QStringLiteral("git")};
    for (const QString& argument : request.arguments)
        words.append(VLSecretRedactor::redactedString(argument));
    for (const QByteArray& argument : request.trailingArgumentBytes)
        words.append(VLSecretRedactor::redactedString(QString::fromUtf8(argument)));
    QString command = words.join(QLatin1Char(' '));
    if (command.size() > LoggedCommandLengthLimit) {
        command.truncate(LoggedCommandLengthLimit);
        command.append(QStringLiteral("…"));
    }
    QString outcome;
    if (result.cancelled)
        outcome = QStringLiteral("cancelled");
    else if (result.isLeftRunning)
        outcome = QStringLiteral("left running");
    else if (!result.started)
        outcome = QStringLiteral("not started");
    else if (result.terminationSignal != 0)
        outcome = QStringLiteral("ended by signal %1").arg(result.terminationSignal);
    else
        outcome = QStringLiteral("exit status %1").arg(result.exitStatus);
    return QStringLiteral("%1: %2, %3 ms").arg(command, outcome).arg(milliseconds);
}

// The repository a Git directory belongs to: a linked worktree's names the main one's in its
// "commondir". Empty for a folder that is no Git directory.
QString commonGitDirectory(const QString& gitDirectory)
{
    if (!QDir(gitDirectory).exists(QStringLiteral("HEAD")))
        return {};
    return QFileInfo(GitDirectoryFiles::commonDirectoryOf(gitDirectory)).canonicalFilePath();
}

// The Git directory git finds from a folder: the nearest ".git" above it, a folder, or a file
// naming one ("gitdir: …", a linked worktree's or a submodule's); the folder itself when it is one.
QString discoveredGitDirectory(const QString& start)
{
    for (QString folder = start; !folder.isEmpty();) {
        if (!commonGitDirectory(folder).isEmpty() && QDir(folder).exists(QStringLiteral("objects")))
            return folder;
        const QFileInfo dotGit(QDir(folder).filePath(QStringLiteral(".git")));
        if (dotGit.isDir())
            return dotGit.filePath();
        if (dotGit.isFile())
            return GitDirectoryFiles::gitDirectoryNamedByGitFile(dotGit.filePath());
        const QString parent = QFileInfo(folder).path();
        folder = parent == folder ? QString() : parent;
    }
    return {};
}

// The repository a running git works on, from what git reads for it: GIT_DIR in its environment
// or its --git-dir option (both relative to its working folder), else the folder it runs in.
QString commonGitDirectoryOfProcess(const QString& processFolder, const QString& workingFolder)
{
    QString gitDirectory;
    QFile environmentFile(processFolder + QStringLiteral("/environ"));
    if (environmentFile.open(QIODevice::ReadOnly))
        for (const QByteArray& variable : environmentFile.readAll().split('\0'))
            if (variable.startsWith("GIT_DIR="))
                gitDirectory = QFile::decodeName(variable.mid(8));
    QFile commandLineFile(processFolder + QStringLiteral("/cmdline"));
    const QList<QByteArray> arguments = commandLineFile.open(QIODevice::ReadOnly)
                                            ? commandLineFile.readAll().split('\0')
                                            : QList<QByteArray>();
    // Options before the command only: "git --git-dir=x log" or "git --git-dir x log".
    for (qsizetype i = 1; i < arguments.size() && arguments[i].startsWith('-'); ++i) {
        if (arguments[i].startsWith("--git-dir="))
            gitDirectory = QFile::decodeName(arguments[i].mid(10));
        else if (arguments[i] == "--git-dir" && i + 1 < arguments.size())
            gitDirectory = QFile::decodeName(arguments[++i]);
        else if ((arguments[i] == "-C" || arguments[i] == "-c") && i + 1 < arguments.size())
            ++i;
    }
    if (gitDirectory.isEmpty())
        gitDirectory = discoveredGitDirectory(workingFolder);
    else
        gitDirectory = QDir(workingFolder).filePath(gitDirectory);
    return gitDirectory.isEmpty() ? QString() : commonGitDirectory(gitDirectory);
}

} // namespace

GitRunner::Settings GitRunner::settings()
{
    std::lock_guard lock(settingsMutex);
    return currentSettings;
}

void GitRunner::setSettings(Settings settings)
{
    std::lock_guard lock(settingsMutex);
    currentSettings = std::move(settings);
}

void GitRunner::updateSettings(const std::function<void(Settings&)>& change)
{
    std::lock_guard lock(settingsMutex);
    change(currentSettings);
}

bool GitRunner::isRepositoryPinningVariable(const QString& name)
{
    for (const char* pinning : RepositoryPinningVariables) {
        if (name == QLatin1String(pinning))
            return true;
    }
    return isConfigurationPairVariable(name);
}

bool GitRunner::isConfigurationPairVariable(const QString& name)
{
    return name == ConfigurationCountVariable || name.startsWith(QLatin1String("GIT_CONFIG_KEY_")) ||
           name.startsWith(QLatin1String("GIT_CONFIG_VALUE_"));
}

void GitRunner::startWarden()
{
    std::lock_guard lock(wardenMutex);
    startWardenIfNone();
}

QString GitRunner::executablePath()
{
    return executableFor(settings());
}

GitRunner::MainThreadPermission::MainThreadPermission()
{
    ++mainThreadPermissions;
}

GitRunner::MainThreadPermission::~MainThreadPermission()
{
    --mainThreadPermissions;
}

GitRunResult GitRunner::run(const GitRunRequest& request)
{
    VL_ASSERT(mainThreadPermissions > 0 || !MainQueue::isMainThread(),
              QString::fromLatin1(BackgroundThreadAssertionText));
    const int wakeDescriptor = request.cancellationToken ? request.cancellationToken->wakeDescriptor() : -1;
    QElapsedTimer clock;
    clock.start();
    const int letGoDescriptor = request.letGoToken ? request.letGoToken->wakeDescriptor() : -1;
    GitRunResult result = runChild(request, wakeDescriptor, letGoDescriptor);
    if (VLLog::isDetailedLoggingEnabled())
        VLLog::write(VLLog::Category::Default, runDescription(request, result, clock.elapsed()));
    tellRunEndObserver(request, result);
    return result;
}

void GitRunner::setRunEndObserver(RunEndObserver observer)
{
    std::lock_guard lock(runEndObserverMutex);
    runEndObserver = observer ? std::make_shared<const RunEndObserver>(std::move(observer)) : nullptr;
}

bool GitRunner::mayHoldLockFile(const QString& lockFilePath, const QStringList& folderPaths)
{
    struct stat lockStatus {};
    if (::lstat(QFile::encodeName(lockFilePath).constData(), &lockStatus) != 0)
        return false;
    // A git takes its lock after it started: one started later (a reload's read, a command that
    // then failed on the lock) cannot hold it.
    const auto modified =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(lockStatus.st_mtim.tv_sec) +
            std::chrono::nanoseconds(lockStatus.st_mtim.tv_nsec)));
    std::lock_guard lock(runningMutex);
    for (const QString& path : folderPaths) {
        const QString folder = QDir::cleanPath(QDir(path).absolutePath());
        for (const RunningFolder& running : std::as_const(runningFolders))
            if ((running.folder == folder || running.folder.startsWith(folder + QLatin1Char('/'))) &&
                running.started <= modified + FileTimeLag)
                return true;
    }
    return false;
}

std::optional<GitRunner::RunningProcess> GitRunner::otherGitProcessIn(const QStringList& folderPaths)
{
    // /proc gives each process's working folder with links resolved.
    QStringList folders;
    QStringList repositories;
    for (const QString& path : folderPaths)
        if (const QString folder = QFileInfo(path).canonicalFilePath(); !folder.isEmpty()) {
            folders.append(folder);
            if (const QString gitDirectory = discoveredGitDirectory(folder); !gitDirectory.isEmpty())
                if (const QString common = commonGitDirectory(gitDirectory); !common.isEmpty())
                    repositories.append(common);
        }
    const qint64 self = ::getpid();
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& name : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 processId = name.toLongLong(&isNumber);
        if (!isNumber || processId == self)
            continue;
        QFile statFile(processes.filePath(name + QStringLiteral("/stat")));
        if (!statFile.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces and parentheses itself.
        const QByteArray stat = statFile.readAll();
        const qsizetype open = stat.indexOf('(');
        const qsizetype close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QByteArray command = stat.mid(open + 1, close - open - 1);
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // A zombie holds nothing, and this process's own gits are its runs'.
        if ((command != "git" && !command.startsWith("git-")) || fields.size() < 2 || fields[0] == "Z" ||
            fields[1].toLongLong() == self)
            continue;
        const QString folder = QFileInfo(processes.filePath(name + QStringLiteral("/cwd"))).symLinkTarget();
        if (folder.isEmpty())
            continue;
        // Working in one of the folders, or on this repository from anywhere (GIT_DIR, --git-dir, a
        // linked worktree of it), a git may hold the repository's locks.
        if (std::none_of(folders.cbegin(), folders.cend(),
                         [&](const QString& repository) {
                             return folder == repository || folder.startsWith(repository + QLatin1Char('/'));
                         }) &&
            !repositories.contains(commonGitDirectoryOfProcess(processes.filePath(name), folder)))
            continue;
        QFile commandLineFile(processes.filePath(name + QStringLiteral("/cmdline")));
        QByteArray commandLine =
            commandLineFile.open(QIODevice::ReadOnly) ? commandLineFile.readAll() : command;
        commandLine.replace('\0', ' ');
        return RunningProcess{processId, QString::fromLocal8Bit(commandLine.trimmed())};
    }
    return std::nullopt;
}

std::optional<QByteArray> GitRunner::outputOfRun(const GitRunRequest& request, ErrorPtr* error)
{
    GitRunResult result = run(request);
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(request, result));
        return std::nullopt;
    }
    return std::move(result.standardOutput);
}
