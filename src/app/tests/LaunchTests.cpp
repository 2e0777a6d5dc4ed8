#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "PrivateTemporaryFolders.h"
#include "RepositoryFingerprint.h"
#include "TemporaryRepository.h"
#include "ThemeSerialization.h"
#include "VLGitRepository.h"
#include "VLInstanceChannel.h"
#include "VLManagedObjectModel.h"
#include "VLTheme.h"
#include "VeltoProcess.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Launch {
    int exitCode = -1;
    QByteArray output;
};

// Starts Velto with the arguments in the sandbox and waits for it to end.
Launch launchVelto(const VeltoSandbox& sandbox, const QStringList& arguments, const QString& workingDirectory,
                   const QString& program = QStringLiteral(VELTO_EXECUTABLE))
{
    QProcess process;
    process.setProcessEnvironment(sandbox.environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the launch did not end";
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

// Reads the running process's output until it holds the text.
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text, int timeout = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(text) && timer.elapsed() < timeout) {
        process.waitForReadyRead(100);
        output += process.readAll();
    }
    return output.contains(text);
}

// What a descriptor names: a path, or a kind and number ("pipe:[4711]").
QString linkTarget(const QString& link)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
    return length > 0 ? QFile::decodeName(QByteArray(target, int(length))) : QString();
}

// The descriptors of a process that a child it starts inherits: those without close-on-exec.
QMap<int, QString> inheritableDescriptors(const QString& pid)
{
    QMap<int, QString> descriptors;
    const QDir folder(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile info(folder.filePath(name));
        if (name.toInt() <= 2 || !info.open(QIODevice::ReadOnly))
            continue; // the standard ones, or one closed meanwhile
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("flags:") && !(line.mid(6).trimmed().toInt(nullptr, 8) & O_CLOEXEC))
                descriptors.insert(name.toInt(), linkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid, name)));
        }
    }
    return descriptors;
}

int descriptorCount(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort)
                   .size());
}

// The connections a process holds from clients of the sockets it listens on: an accepted socket
// carries its listener's path in /proc/net/unix, unlike all that start-up opens meanwhile.
int acceptedConnectionCount(qint64 pid)
{
    QSet<QByteArray> inodes;
    const QDir folder(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = linkTarget(folder.filePath(name));
        if (target.startsWith(QLatin1String("socket:[")))
            inodes.insert(target.mid(8, target.size() - 9).toLatin1());
    }
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    // Num RefCount Protocol Flags Type St Inode Path; state 03 is connected.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[5] == "03" && inodes.contains(fields[6]))
            ++count;
    }
    return count;
}

// The count once start-up is over: the first window and its worker threads come after the socket.
int settledDescriptorCount(qint64 pid)
{
    int count = descriptorCount(pid);
    for (int unchanged = 0, attempt = 0; unchanged < 5 && attempt < 60; ++attempt) {
        QThread::msleep(50);
        const int now = descriptorCount(pid);
        unchanged = now == count ? unchanged + 1 : 0;
        count = now;
    }
    return count;
}

// A returning start past the welcome window, logging its first flush so a test knows the window is painted.
QProcessEnvironment returningStartEnvironment(const VeltoSandbox& sandbox)
{
    QSettings(sandbox.path("config/Velto/Velto.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("VLUserDefaultsGettingStartedPassed"), true);
    QProcessEnvironment environment = sandbox.environment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
    return environment;
}

} // namespace

TEST(VeltoLaunch, printsItsUsageWithoutADisplay)
{
    VeltoSandbox sandbox;
    QProcessEnvironment environment = sandbox.environment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess velto;
    velto.setProcessEnvironment(environment);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(velto.waitForFinished(30000));
    const QByteArray usage = velto.readAllStandardOutput();
    EXPECT_EQ(velto.exitCode(), 0) << velto.readAllStandardError().constData();
    for (const char* part : {"--restore-from-backups", "[folder | URL ...]", "file: URLs",
                             "gitvelto://openRepo/<URL>", "x-github-client://openRepo/<URL>"})
        EXPECT_TRUE(usage.contains(part)) << part << "\n" << usage.constData();
    EXPECT_TRUE(QDir(sandbox.path("runtime")).isEmpty()) << "nothing was started";
}

// The loader looks every library's symbols up along the executable's libraries in their order, so
// the ones nearly all lookups end in come first. It lists them in that order and runs nothing.
TEST(VeltoLaunch, namesQtsCoreAndTheCppAndCLibrariesFirstToTheLoader)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    QProcess loader;
    loader.setProcessEnvironment(environment);
    loader.start(QStringLiteral(VELTO_EXECUTABLE), {});
    ASSERT_TRUE(loader.waitForFinished(30000));
    QStringList libraries;
    for (const QByteArray& line : loader.readAllStandardOutput().split('\n')) {
        const QByteArray name = line.trimmed().split(' ').value(0);
        if (!name.isEmpty() && !name.startsWith("linux-vdso"))
            libraries << QString::fromLatin1(name);
    }
    EXPECT_EQ(libraries.mid(0, 3),
              (QStringList{QStringLiteral("libQt6Core.so.6"), QStringLiteral("libstdc++.so.6"),
                           QStringLiteral("libc.so.6")}))
        << libraries.join(QLatin1Char(' ')).toStdString();
}

// A second launch says what it refused and fails; what it accepts reaches the running instance,
// file: URLs of this computer included.
TEST(VeltoLaunch, secondLaunchesRefuseWhatTheyCannotOpenAndSaySo)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    TemporaryRepository folders;
    const QString spaced = folders.makeRepository(QStringLiteral("with space"));
    const QString namedLikeBare = folders.makeRepository(QStringLiteral("tree.git"));
    folders.writeFile(QStringLiteral("notes.txt"), "text");
    QDir(folders.root()).mkpath(QStringLiteral("plain"));
    folders.writeFile(QStringLiteral("unrelated/.git"), "gitdir: /etc\n");
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();
    QByteArray firstOutput;

    const struct {
        QStringList arguments;
        const char* refusal;
    } refused[] = {
        {{QStringLiteral("notes.txt")}, "“notes.txt” is not a folder."},
        {{QStringLiteral("/")}, "“/” is not in a Git repository."},
        {{QStringLiteral("plain")}, "is not in a Git repository."},
        {{QStringLiteral("unrelated")}, "is not in a Git repository."},
        {{QStringLiteral("missing")}, "“missing” does not exist."},
        {{QStringLiteral("--"), QStringLiteral("-rf")}, "“-rf” is not an option of Velto."},
        {{QStringLiteral("file://elsewhere.example/srv/repo")}, "names a folder on another computer"},
        {{QStringLiteral("https://ada:s3cret-PW@example.com/repo.git")}, "is not a URL that Velto opens."},
        {{QStringLiteral("--restore-from-backups")}, "takes effect only when Velto is not running."},
        {{QStringLiteral("--perform"), QStringLiteral("quickFetch:")},
         "--perform takes effect only when Velto is not running: “quickFetch:” was not performed."},
    };
    for (const auto& testCase : refused) {
        const Launch launch = launchVelto(sandbox, testCase.arguments, folders.root());
        EXPECT_EQ(launch.exitCode, 1) << testCase.refusal;
        EXPECT_TRUE(launch.output.contains(testCase.refusal)) << launch.output.constData();
        EXPECT_FALSE(launch.output.contains("s3cret-PW")) << launch.output.constData();
    }

    // Another user's repository: git's refusal and its advice, not a folder said to be no repository.
    QProcess theirs;
    QProcessEnvironment otherOwner = sandbox.environment();
    otherOwner.insert(QStringLiteral("GIT_TEST_ASSUME_DIFFERENT_OWNER"), QStringLiteral("1"));
    theirs.setProcessEnvironment(otherOwner);
    theirs.setProcessChannelMode(QProcess::MergedChannels);
    theirs.setWorkingDirectory(folders.root());
    theirs.start(QStringLiteral(VELTO_EXECUTABLE), {spaced});
    ASSERT_TRUE(theirs.waitForFinished(60000));
    EXPECT_EQ(theirs.exitCode(), 1);
    const QByteArray said = theirs.readAll();
    EXPECT_TRUE(
        said.contains(QStringLiteral("Git refuses to open the repository at “%1”").arg(spaced).toUtf8()))
        << said.constData();
    EXPECT_TRUE(said.contains("detected dubious ownership")) << said.constData();
    EXPECT_TRUE(said.contains("git config --global --add safe.directory")) << said.constData();

    // Bytes that are no UTF-8 text cannot name a file through Qt; the launch says so instead of
    // opening a mangled name.
    QProcess undecodable;
    undecodable.setProcessEnvironment(sandbox.environment());
    undecodable.setProcessChannelMode(QProcess::MergedChannels);
    undecodable.setWorkingDirectory(folders.root());
    undecodable.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("name=$(printf 'caf\\351'); git init -q \"$name\" || exit 9; \"$0\" \"$name\"; "
                        "code=$?; rm -rf \"$name\"; exit $code"),
         QStringLiteral(VELTO_EXECUTABLE)});
    ASSERT_TRUE(undecodable.waitForFinished(30000));
    EXPECT_EQ(undecodable.exitCode(), 1);
    EXPECT_TRUE(undecodable.readAll().contains("the name is not UTF-8 text")) << "undecodable name";

    const QString encoded = QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(encoded.contains(QLatin1String("%20")));
    for (const QString& url :
         {encoded, QString(encoded).replace(QLatin1String("file://"), QLatin1String("file://localhost"))}) {
        const Launch launch = launchVelto(sandbox, {url}, folders.root());
        EXPECT_EQ(launch.exitCode, 0) << launch.output.constData();
    }
    EXPECT_TRUE(waitForOutput(first, firstOutput, ("Showing repository " + spaced).toUtf8()))
        << firstOutput.constData();
    EXPECT_EQ(launchVelto(sandbox, {QStringLiteral("tree.git")}, folders.root()).exitCode, 0);
    EXPECT_TRUE(waitForOutput(first, firstOutput, ("Showing repository " + namedLikeBare).toUtf8()))
        << firstOutput.constData();
    EXPECT_EQ(terminateProcess(first), 0);

    // The folder named like a bare repository was recorded as the working tree it is.
    const QStringList stores = QDir(sandbox.dataFolder()).entryList({QStringLiteral("*.sqlite3")});
    ASSERT_EQ(stores.size(), 1);
    KDCoreDataStore store(QDir(sandbox.dataFolder()).filePath(stores.first()),
                          QString::fromLatin1(SQLiteStoreType), {}, VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    ASSERT_TRUE(store.initialize(&error)) << error->debugDescription().toStdString();
    const auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store.persistentStoreCoordinator());
    const auto record =
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(namedLikeBare), *context, &error);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isBare());
    EXPECT_EQ(record->gitDirectoryURL().toLocalFile(), namedLikeBare + QStringLiteral("/.git"));
}

// A repository whose HEAD is damaged is there, but git takes it for none and would look in the
// folders above: the second launch says why it does not open, and so does the running instance, to
// a user who launched from the desktop; a repository around it is not opened instead.
TEST(VeltoLaunch, aSecondLaunchOfARepositoryWithADamagedHeadSaysWhyInBothInstances)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    TemporaryRepository folders;
    const QString outer = folders.makeRepository(QStringLiteral("outer"));
    const QString inner = folders.makeRepository(QStringLiteral("outer/inner"));
    QFile head(inner + QStringLiteral("/.git/HEAD"));
    ASSERT_TRUE(head.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(head.write("garbage\n"), 8);
    head.close();
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();
    QByteArray firstOutput;

    const QByteArray reason =
        QStringLiteral("The repository at “%1” is damaged: its file “.git/HEAD” names no "
                       "branch or commit, so Git does not open it.")
            .arg(inner)
            .toUtf8();
    const Launch launch = launchVelto(sandbox, {inner}, folders.root());
    EXPECT_EQ(launch.exitCode, 1);
    EXPECT_TRUE(launch.output.contains(reason)) << launch.output.constData();
    EXPECT_TRUE(waitForOutput(first, firstOutput, reason)) << firstOutput.constData();
    EXPECT_FALSE(firstOutput.contains(("Showing repository " + outer).toUtf8())) << firstOutput.constData();
    EXPECT_EQ(terminateProcess(first), 0);
}

// A theme file named on a second launch is imported by the running instance: a copy under the
// theme's name in the themes folder, which becomes the active theme; the user's file stays.
TEST(VeltoLaunch, aThemeFileOfASecondLaunchIsImportedByTheRunningInstance)
{
    VeltoSandbox sandbox;
    TemporaryRepository folders;
    const VLThemePtr monokai = VLTheme::makeMonokaiTheme();
    const auto theme = std::make_shared<VLTheme>(
        VLTheme::newIdentifier(), QStringLiteral("Mine: ünï"), monokai->fontName(), monokai->fontSize(),
        monokai->textColor(), monokai->addedColor(), monokai->deletedColor(), monokai->backgroundColor(),
        VLTheme::CurrentVersion);
    folders.writeFile(QStringLiteral("Downloaded.veltotheme"),
                      ThemeSerialization::jsonStringFromTheme(*theme).toUtf8());
    const QString file = folders.path(QStringLiteral("Downloaded.veltotheme"));
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();
    const QString imported =
        QDir(sandbox.dataFolder()).filePath(QStringLiteral("Themes/Mine: ünï.veltotheme"));
    const Launch launch = launchVelto(sandbox, {QStringLiteral("Downloaded.veltotheme")}, folders.root());
    EXPECT_EQ(launch.exitCode, 0) << launch.output.constData();
    for (int attempt = 0; attempt < 300 && !QFileInfo::exists(imported); ++attempt)
        first.waitForFinished(100);
    EXPECT_TRUE(QFileInfo::exists(imported));
    EXPECT_TRUE(QFileInfo::exists(file)) << "the user's file is copied, not moved";
    QSettings settings(sandbox.path("config/Velto/Velto.conf"), QSettings::IniFormat);
    for (int attempt = 0;
         attempt < 300 && settings.value("VLUserDefaultsLightTheme").toString() != theme->name(); ++attempt) {
        first.waitForFinished(100);
        settings.sync();
    }
    EXPECT_EQ(settings.value("VLUserDefaultsLightTheme").toString(), theme->name());
    EXPECT_EQ(terminateProcess(first), 0);
}

// The instance is whoever holds the lock, not whoever bound the socket last: a launch next to a
// stopped instance neither takes its place nor runs beside it.
TEST(VeltoLaunch, aStoppedInstanceStaysTheInstance)
{
    VeltoSandbox sandbox;
    QProcess first;
    // A process group of its own: should the test's group lose its last tie to the session while
    // the instance is stopped (the shell that started the tests ends), the kernel sends that group
    // a hang-up with a SIGCONT, on which Velto quits; each launch beside it then became an instance
    // that never ends. Out of the group, it goes with the test should the test die first.
    first.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();
    ::kill(pid_t(first.processId()), SIGSTOP);
    const Launch stalled = launchVelto(sandbox, {}, sandbox.path("home"));
    ASSERT_FALSE(first.waitForFinished(0)) << "the stopped instance ended: " << first.readAll().constData();
    ::kill(pid_t(first.processId()), SIGCONT);
    EXPECT_EQ(stalled.exitCode, 1);
    EXPECT_TRUE(stalled.output.contains("Velto is running already but does not answer."))
        << stalled.output.data();
    EXPECT_TRUE(QFileInfo::exists(instanceSocketPath(sandbox)));

    EXPECT_EQ(launchVelto(sandbox, {}, sandbox.path("home")).exitCode, 0) << "handed to the first one again";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(terminateProcess(first), 0);

    // Once the instance is gone, the next launch becomes it.
    QProcess next;
    ASSERT_TRUE(startVelto(next, sandbox)) << next.readAll().constData();
    EXPECT_FALSE(next.waitForFinished(500));
    EXPECT_EQ(terminateProcess(next), 0);
}

// The askpass prompt server's socket goes at quit, and one a killed run left at the next start; a
// socket someone still listens at stays.
TEST(VeltoLaunch, thePromptSocketGoesAtQuitAndOneAKilledRunLeftAtTheNextStart)
{
    VeltoSandbox sandbox;
    // Short enough for a socket's path: the sandbox's own runtime folder is not.
    QTemporaryDir runtimeFolder(QStringLiteral("/tmp/velto-rt-XXXXXX"));
    ASSERT_TRUE(runtimeFolder.isValid());
    const QString runtime = runtimeFolder.path();
    const auto bound = [&](const char* name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(QDir(runtime).filePath(QString::fromLatin1(name)));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return descriptor;
    };
    ::close(bound("velto-askpass-killed"));
    const int listening = bound("velto-askpass-listening");
    ASSERT_EQ(::listen(listening, 1), 0);
    // A fresh QDir each time: one keeps its first listing.
    const auto sockets = [&] {
        return QDir(runtime).entryList({QStringLiteral("velto-askpass-*")}, QDir::System);
    };

    QProcess velto;
    QProcessEnvironment environment = sandbox.environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    velto.setProcessEnvironment(environment);
    velto.setProcessChannelMode(QProcess::MergedChannels);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), QStringList());
    ASSERT_TRUE(velto.waitForStarted());
    QStringList whileRunning;
    for (int attempt = 0;
         attempt < 300 && (whileRunning.size() != 2 || whileRunning.contains("velto-askpass-killed"));
         ++attempt) {
        velto.waitForFinished(100);
        whileRunning = sockets();
    }
    EXPECT_EQ(whileRunning.size(), 2) << whileRunning.join(' ').toStdString();
    EXPECT_FALSE(whileRunning.contains("velto-askpass-killed"));
    EXPECT_TRUE(whileRunning.contains("velto-askpass-listening"));
    EXPECT_EQ(terminateProcess(velto), 0);
    EXPECT_EQ(sockets(), QStringList{"velto-askpass-listening"});
    ::close(listening);
}

// A launch with another store (another HOME) beside an instance in the same runtime folder runs as
// an instance of its own and shows what it was given; a launch with the first store still hands
// its items to the first.
TEST(VeltoLaunch, aLaunchWithAnotherStoreRunsBesideTheInstance)
{
    VeltoSandbox sandbox;
    VeltoSandbox otherProfile;
    for (const VeltoSandbox* profile : {&sandbox, &otherProfile})
        profile->enableDetailedLogging();
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    const QByteArray shown = ("Showing repository " + repository).toUtf8();
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();

    QProcessEnvironment environment = otherProfile.environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), sandbox.path("runtime"));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(VELTO_EXECUTABLE), {repository});
    QByteArray secondOutput;
    EXPECT_TRUE(waitForOutput(second, secondOutput, shown)) << secondOutput.constData();
    EXPECT_EQ(second.state(), QProcess::Running);

    EXPECT_EQ(launchVelto(sandbox, {repository}, folders.root()).exitCode, 0);
    QByteArray firstOutput;
    EXPECT_TRUE(waitForOutput(first, firstOutput, shown)) << firstOutput.constData();
    EXPECT_EQ(terminateProcess(second), 0);
    EXPECT_EQ(terminateProcess(first), 0);
}

// Files opened at a revision live in "velto-export-<pid>-…" folders of TMPDIR: a crashed run's go
// at the next start and a run's own at its quit; another running Velto's stay, and a link of that
// name leaves its target alone. An external tool's "velto-tool-<pid>-…" folder of a crashed run goes
// at the next start too, but not while a file in it is held (the tool outlived that run).
TEST(VeltoLaunch, filesOpenedAtARevisionGoAtQuitAndThoseOfACrashedRunAtTheNextStart)
{
    VeltoSandbox sandbox;
    const auto write = [&](const QString& relative, const QByteArray& contents) {
        QDir().mkpath(QFileInfo(sandbox.path(relative)).path());
        QFile file(sandbox.path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write("victim/notes.txt", "the user's notes\n");
    const RepositoryFingerprint victim = RepositoryFingerprint::of(sandbox.path("victim"));
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForStarted());
    const QString crashed = QStringLiteral("tmp/velto-export-%1-aB3dE6").arg(ended.processId());
    const QString crashedTool = QStringLiteral("tmp/velto-tool-%1-aB3dE6").arg(ended.processId());
    const QString toolStillOpen = QStringLiteral("tmp/velto-tool-%1-gH8iJ9").arg(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    QProcess otherVelto;
    otherVelto.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(otherVelto.waitForStarted());
    const QString othersFolder = QStringLiteral("tmp/velto-export-%1-xY7zW2").arg(otherVelto.processId());
    const QString link = crashed.chopped(6) + "1";
    write(crashed + "/opened.txt", "left over\n");
    write(othersFolder + "/opened.txt", "in use\n");
    write(crashedTool + "/errors", "");
    write(toolStillOpen + "/c_LOCAL_1.txt", "ours\n");
    const std::unique_ptr<QFile> held =
        PrivateTemporaryFolders::makeInUseFile(sandbox.path(toolStillOpen), QStringLiteral("errors"));
    ASSERT_TRUE(held);
    ASSERT_TRUE(QFile::link(sandbox.path("victim"), sandbox.path(link)));

    QProcess velto;
    ASSERT_TRUE(startVelto(velto, sandbox)) << velto.readAll().constData();
    QElapsedTimer waited;
    waited.start();
    while ((QFileInfo::exists(sandbox.path(crashed)) || QFileInfo::exists(sandbox.path(crashedTool))) &&
           waited.elapsed() < 20000)
        velto.waitForFinished(100);
    EXPECT_FALSE(QFileInfo::exists(sandbox.path(crashed)));
    EXPECT_FALSE(QFileInfo::exists(sandbox.path(crashedTool)));
    EXPECT_TRUE(QFileInfo::exists(sandbox.path(toolStillOpen + "/c_LOCAL_1.txt")));
    const QString ownFolder = QStringLiteral("tmp/velto-export-%1-qR4sT5").arg(velto.processId());
    write(ownFolder + "/opened.txt", "opened now\n");
    EXPECT_EQ(terminateProcess(velto), 0);
    otherVelto.kill();
    otherVelto.waitForFinished();

    EXPECT_FALSE(QFileInfo::exists(sandbox.path(ownFolder)));
    EXPECT_TRUE(QFileInfo::exists(sandbox.path(othersFolder + "/opened.txt")));
    EXPECT_TRUE(QFileInfo(sandbox.path(link)).isSymLink());
    const RepositoryFingerprint after = RepositoryFingerprint::of(sandbox.path("victim"));
    EXPECT_EQ(victim, after) << victim.differences(after).join('\n').toStdString();
}

// Launches released at once by a barrier: the last writer of a FIFO closing it ends every
// reader's wait together.
TEST(VeltoLaunch, simultaneousLaunchesElectOneInstance)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        VeltoSandbox sandbox;
        const QString barrier = sandbox.path("barrier");
        ASSERT_EQ(::mkfifo(QFile::encodeName(barrier).constData(), 0600), 0);
        std::vector<std::unique_ptr<QProcess>> launches;
        for (int i = 0; i < 4; ++i) {
            launches.push_back(std::make_unique<QProcess>());
            launches.back()->setProcessEnvironment(sandbox.environment());
            launches.back()->setProcessChannelMode(QProcess::MergedChannels);
            launches.back()->start(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), QStringLiteral("read go < \"$1\"; exec \"$0\""),
                                    QStringLiteral(VELTO_EXECUTABLE), barrier});
            ASSERT_TRUE(launches.back()->waitForStarted());
        }
        QThread::msleep(200);
        QFile(barrier).open(QIODevice::WriteOnly);

        const auto endedCount = [&] {
            return std::count_if(launches.cbegin(), launches.cend(),
                                 [](const std::unique_ptr<QProcess>& launch) {
                                     launch->waitForFinished(0);
                                     return launch->state() == QProcess::NotRunning;
                                 });
        };
        QElapsedTimer timer;
        timer.start();
        while (endedCount() < 3 && timer.elapsed() < 30000)
            QThread::msleep(50);
        QThread::msleep(500);
        EXPECT_EQ(endedCount(), 3) << "exactly one launch keeps running";
        for (const auto& launch : launches) {
            if (launch->state() == QProcess::NotRunning) {
                EXPECT_EQ(launch->exitCode(), 0) << launch->readAll().constData();
            } else {
                EXPECT_EQ(terminateProcess(*launch), 0);
            }
        }
    }
}

// Idle or endless senders cannot exhaust the instance: extra connections are closed at once, idle
// ones after a few seconds, and a sender without a line end after a message's worth.
TEST(VeltoLaunch, theInstanceSocketOutlastsIdleAndEndlessSenders)
{
    VeltoSandbox sandbox;
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();

    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(instanceSocketPath(sandbox));
        idle.back()->waitForConnected(1000);
    }
    QLocalSocket endless;
    endless.connectToServer(instanceSocketPath(sandbox));
    ASSERT_TRUE(endless.waitForConnected(1000));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        for (const auto& socket : idle)
            socket->waitForReadyRead(0);
        QThread::msleep(20);
    }
    // Counted apart from the descriptors that start-up, still going on, opens meanwhile.
    const int held = acceptedConnectionCount(first.processId());
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 16) << "connections beyond the cap are closed";

    const QByteArray chunk(64 * 1024, 'a');
    for (int i = 0; i < 40 && endless.state() == QLocalSocket::ConnectedState; ++i) {
        endless.write(chunk);
        endless.waitForBytesWritten(200);
    }
    EXPECT_TRUE(endless.state() != QLocalSocket::ConnectedState || endless.waitForDisconnected(10000))
        << "a sender without a line end is cut off";

    const Launch launch = launchVelto(sandbox, {QStringLiteral("gitvelto://services")}, sandbox.path("home"));
    EXPECT_EQ(launch.exitCode, 0) << "a real launch gets through once idle senders time out\n"
                                  << launch.output.constData();
    EXPECT_TRUE(QFileInfo::exists(instanceSocketPath(sandbox)));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(terminateProcess(first), 0);
}

// Children (git, hooks, editors) must inherit none of Velto's descriptors: with the quit-signal
// socket, any of them could make Velto quit.
TEST(VeltoLaunch, everyDescriptorOfARunningInstanceIsCloseOnExec)
{
    VeltoSandbox sandbox;
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    sandbox.enableDetailedLogging();
    QProcess velto;
    ASSERT_TRUE(startVelto(velto, sandbox, {repository})) << velto.readAll().constData();
    QByteArray output;
    ASSERT_TRUE(waitForOutput(velto, output, ("Showing repository " + repository).toUtf8())) << output.data();

    // What this test process leaves open without close-on-exec reaches Velto from here.
    const QMap<int, QString> inherited = inheritableDescriptors(QStringLiteral("self"));
    QMap<int, QString> leaked = inheritableDescriptors(QString::number(velto.processId()));
    for (auto descriptor = inherited.cbegin(); descriptor != inherited.cend(); ++descriptor) {
        if (leaked.value(descriptor.key()) == descriptor.value())
            leaked.remove(descriptor.key());
    }
    EXPECT_TRUE(leaked.isEmpty()) << QStringList(leaked.values()).join(QLatin1Char(' ')).toStdString() << " "
                                  << leaked.firstKey() << " inherited: "
                                  << QStringList(inherited.values()).join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(QDir(QStringLiteral("/proc/%1/fd").arg(velto.processId())).count(), 5u);
    EXPECT_EQ(terminateProcess(velto), 0);
}

// A descriptor the launcher left open without close-on-exec (a pipe of the program that started
// Velto) reaches none of Velto's children: a git fetch held it open while it ran.
TEST(VeltoLaunch, aDescriptorTheLauncherLeftOpenReachesNoChild)
{
    VeltoSandbox sandbox;
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    sandbox.enableDetailedLogging();
    int launcherPipe[2];
    ASSERT_EQ(::pipe(launcherPipe), 0);
    const auto closePipe = qScopeGuard([&] {
        ::close(launcherPipe[0]);
        ::close(launcherPipe[1]);
    });
    QProcess velto;
    ASSERT_TRUE(startVelto(velto, sandbox, {repository})) << velto.readAll().constData();
    QByteArray output;
    ASSERT_TRUE(waitForOutput(velto, output, ("Showing repository " + repository).toUtf8())) << output.data();

    const QMap<int, QString> inheritable = inheritableDescriptors(QString::number(velto.processId()));
    for (const int launcherEnd : launcherPipe)
        EXPECT_FALSE(inheritable.contains(launcherEnd)) << inheritable.value(launcherEnd).toStdString();
    EXPECT_EQ(terminateProcess(velto), 0);
}

// Two processes on one store, each with its own runtime folder so that both run: the second is
// refused the store instead of colliding with the first one's keys, and runs on without opening
// the folder it was given.
TEST(VeltoLaunch, aSecondProcessIsRefusedTheStore)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();

    QTemporaryDir otherRuntime;
    QFile::setPermissions(otherRuntime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = sandbox.environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
    QProcess second;
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(VELTO_EXECUTABLE), {repository});
    QByteArray output;
    EXPECT_TRUE(waitForOutput(second, output, "The data store is in use by another Velto process."))
        << output.constData();
    EXPECT_FALSE(second.waitForFinished(1000)) << output.constData();
    EXPECT_FALSE(output.contains("Showing repository"));
    EXPECT_EQ(terminateProcess(second), 0);
    EXPECT_EQ(terminateProcess(first), 0);
}

// A returning start draws the style's and its own images from the pixels an earlier start kept, and
// so loads no image reader: Qt's reader loads every image format plugin before it reads one file,
// and an SVG image brings Qt's SVG library.
TEST(VeltoLaunch, aReturningStartLoadsNoImageReaderForItsWindow)
{
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    const struct {
        const char* window;
        QStringList arguments;
    } starts[] = {
        {"the repositories manager", {}},
        {"a repository's window", {repository}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.window);
        VeltoSandbox sandbox;
        const QProcessEnvironment environment = returningStartEnvironment(sandbox);
        QStringList imageReaders;
        for (const char* run : {"first", "returning"}) {
            SCOPED_TRACE(run);
            QProcess velto;
            velto.setProcessEnvironment(environment);
            velto.setProcessChannelMode(QProcess::MergedChannels);
            velto.start(QStringLiteral(VELTO_EXECUTABLE), start.arguments);
            QByteArray output;
            ASSERT_TRUE(waitForOutput(velto, output, "Flushing")) << output.constData();
            settledDescriptorCount(velto.processId());
            QFile mappings(QStringLiteral("/proc/%1/maps").arg(velto.processId()));
            ASSERT_TRUE(mappings.open(QIODevice::ReadOnly));
            imageReaders.clear();
            for (const QByteArray& mapping : mappings.readAll().split('\n')) {
                if (mapping.contains("/imageformats/") || mapping.contains("libQt6Svg"))
                    imageReaders << QString::fromUtf8(mapping.mid(mapping.lastIndexOf(' ') + 1));
            }
            EXPECT_EQ(terminateProcess(velto), 0);
        }
        imageReaders.removeDuplicates();
        EXPECT_TRUE(imageReaders.isEmpty()) << imageReaders.join(QStringLiteral(", ")).toStdString();
    }
}

// A returning start compiles no regular expression: PCRE2's JIT writes a pattern's code into
// executable memory of its own, and its compiler is half a megabyte of code that stays resident.
TEST(VeltoLaunch, aReturningStartCompilesNoRegularExpression)
{
    VeltoSandbox sandbox;
    QProcess velto;
    velto.setProcessEnvironment(returningStartEnvironment(sandbox));
    velto.setProcessChannelMode(QProcess::MergedChannels);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), {});
    QByteArray output;
    ASSERT_TRUE(waitForOutput(velto, output, "Flushing")) << output.constData();
    settledDescriptorCount(velto.processId());
    QFile mappings(QStringLiteral("/proc/%1/maps").arg(velto.processId()));
    ASSERT_TRUE(mappings.open(QIODevice::ReadOnly));
    QStringList executableMemory;
    for (const QByteArray& line : mappings.readAll().split('\n')) {
        // An anonymous mapping names no file: address range, access, offset, device, inode.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 5 && fields[1].contains('x'))
            executableMemory << QString::fromLatin1(line);
    }
    EXPECT_TRUE(executableMemory.isEmpty()) << executableMemory.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(terminateProcess(velto), 0);
}
