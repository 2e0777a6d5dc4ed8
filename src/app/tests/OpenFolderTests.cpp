#include "MainQueuePump.h"
#include "TemporaryRepository.h"
#include "VLInstanceChannel.h"
#include "VeltoProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QScopeGuard>
#include <QSettings>
#include <QUrl>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The count a query answers from the store a finished Velto left behind.
int storedCount(const VeltoSandbox& sandbox, const char* query)
{
    const QStringList stores =
        QDir(sandbox.dataFolder()).entryList({QStringLiteral("*.sqlite3")}, QDir::Files);
    if (stores.size() != 1)
        return -1;
    sqlite3* database = nullptr;
    const QByteArray path = QFile::encodeName(QDir(sandbox.dataFolder()).filePath(stores.first()));
    int count = -1;
    if (sqlite3_open_v2(path.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, query, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return count;
}

// The first column of every row a query answers from the store, in order.
QStringList storedTexts(const VeltoSandbox& sandbox, const char* query)
{
    const QStringList stores =
        QDir(sandbox.dataFolder()).entryList({QStringLiteral("*.sqlite3")}, QDir::Files);
    QStringList texts;
    if (stores.size() != 1)
        return texts;
    sqlite3* database = nullptr;
    const QByteArray path = QFile::encodeName(QDir(sandbox.dataFolder()).filePath(stores.first()));
    if (sqlite3_open_v2(path.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, query, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                texts.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return texts;
}

// What a process whose output goes to the file has written so far. A test that waits for a launch
// or for an acknowledgement reads no pipe meanwhile, and a full one would stop Velto's main thread
// in the write of its detailed log: its output goes to a file instead.
QByteArray writtenText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Folders reach Velto on its command line, through a second launch and through the command-line
// tool; each opens the record of the folder's repository, made once, as git resolves the folder,
// and bookmarked once in the repositories manager.
TEST(VLApplicationController, aFolderOpensItsRepositorysOneRecordHoweverItIsGiven)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    TemporaryRepository folders;
    const QString repository = folders.makeRepository();
    folders.writeFile(QStringLiteral("repo/src/main.c"), "int main(void) { return 0; }\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Add sources"));
    const QString bare = folders.makeRepository(RepositoryState::Bare, QStringLiteral("shared.git"));

    const QString log = sandbox.path("velto.log");
    QProcess first;
    first.setStandardOutputFile(log);
    ASSERT_TRUE(startVelto(first, sandbox, {repository})) << writtenText(log).constData();
    QByteArray output;
    const auto waitForShowing = [&](const QString& folder, int times) {
        const QByteArray line = ("Showing repository " + folder + '\n').toUtf8();
        return pumpMainQueueUntil(
            [&] {
                first.waitForFinished(100);
                output = writtenText(log);
                return output.count(line) >= times;
            },
            30000);
    };
    ASSERT_TRUE(waitForShowing(repository, 1)) << output.constData();

    const auto launch = [&](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(sandbox.environment());
        process.setWorkingDirectory(folders.root());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    };
    launch(QStringLiteral(VELTO_EXECUTABLE), {repository});
    EXPECT_TRUE(waitForShowing(repository, 2)) << output.constData();
    launch(QFileInfo(QStringLiteral(VELTO_EXECUTABLE)).dir().filePath(QStringLiteral("gitvelto")),
           {QStringLiteral("repo/src")});
    EXPECT_TRUE(waitForShowing(repository, 3)) << output.constData();
    launch(QStringLiteral(VELTO_EXECUTABLE), {bare});
    EXPECT_TRUE(waitForShowing(bare, 1)) << output.constData();

    EXPECT_EQ(terminateProcess(first), 0);
    EXPECT_FALSE(writtenText(log).contains("Showing getting started")) << "the folder's window is the first";
    EXPECT_EQ(storedCount(sandbox, "SELECT COUNT(*) FROM \"VLGitRepository\""), 2);
    EXPECT_EQ(storedCount(sandbox, "SELECT COUNT(*) FROM \"VLBookmark\" WHERE \"repository\" IS NOT NULL"),
              2);
}

// Several folders at once go into the repositories manager's list, each once.
TEST(VLApplicationController, severalFoldersAreBookmarkedTogether)
{
    VeltoSandbox sandbox;
    TemporaryRepository folders;
    const QString one = folders.makeRepository(QStringLiteral("one"));
    const QString two = folders.makeRepository(QStringLiteral("two"));

    QProcess velto;
    ASSERT_TRUE(startVelto(velto, sandbox, {one, two})) << velto.readAll().constData();
    const char* const bookmarked = "SELECT COUNT(*) FROM \"VLBookmark\" WHERE \"repository\" IS NOT NULL";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return storedCount(sandbox, bookmarked) == 2; }, 30000));
    EXPECT_EQ(terminateProcess(velto), 0);
    EXPECT_EQ(storedCount(sandbox, bookmarked), 2);
}

// Folders handed to the running instance back to back over its socket, as a script opening each of
// its checkouts does: every repository is in the repositories manager's list once, a folder inside
// one as its repository, and the window ends on the last one sent.
TEST(VLApplicationController, foldersSentTogetherAreAllBookmarkedAndTheWindowShowsTheLast)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    TemporaryRepository folders;
    QStringList sent;
    QStringList expected;
    for (int index = 0; index < 12; ++index) {
        const QString name = QStringLiteral("checkout-%1").arg(index);
        folders.makeRepository(name, false);
        expected.append(QUrl::fromLocalFile(folders.path(name)).toString());
        sent.append(folders.path(name));
    }
    QDir().mkpath(folders.path(QStringLiteral("checkout-3/src")));
    sent.insert(5, folders.path(QStringLiteral("checkout-3/src")));
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    sent.insert(7, folders.path(QStringLiteral("plain")));
    expected.sort();

    const QString log = sandbox.path("velto.log");
    QProcess velto;
    velto.setStandardOutputFile(log);
    ASSERT_TRUE(startVelto(velto, sandbox)) << writtenText(log).constData();
    // This process speaks on the sandbox's socket, as a second launch there would: the socket of
    // its runtime folder and store.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sandbox.path("runtime")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(sandbox.path("data")));
    const auto restoreRuntime = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("XDG_DATA_HOME", data);
    });
    for (const QString& folder : std::as_const(sent))
        ASSERT_TRUE(VLInstanceChannel::forwardArguments({folder}, folders.root())) << folder.toStdString();

    const char* const bookmarked =
        "SELECT \"VLGitRepository\".\"fileURLString\" FROM \"VLBookmark\" JOIN "
        "\"VLGitRepository\" ON \"VLGitRepository\".\"Z_PK\" = \"VLBookmark\".\"repository\" "
        "ORDER BY 1";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return storedTexts(sandbox, bookmarked) == expected; }, 30000))
        << storedTexts(sandbox, bookmarked).join(' ').toStdString();
    const QByteArray lastShown = ("Showing repository " + sent.last() + '\n').toUtf8();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            velto.waitForFinished(100);
            return writtenText(log).contains(lastShown);
        },
        30000));
    EXPECT_EQ(terminateProcess(velto), 0);
    const QByteArray output = writtenText(log);
    EXPECT_TRUE(output.contains(("No Git repository at " + folders.path(QStringLiteral("plain"))).toUtf8()));
    EXPECT_TRUE(output.contains(QStringLiteral("ErrorDescription=Can't Open “plain”").toUtf8()))
        << "the folder that did not open gets its sheet";
    EXPECT_EQ(output.lastIndexOf("Showing repository "), output.lastIndexOf(lastShown))
        << "the window ends on the last folder sent";
    EXPECT_EQ(storedTexts(sandbox, bookmarked), expected);
}

// A folder handed to the running instance gets a window of its own, or its repository's window
// when one shows it: a window on another repository stays on it. Only the repositories manager's
// window is taken.
TEST(VLApplicationController, aLaunchedFolderNeverTakesOverTheWindowOfAnotherRepository)
{
    const struct {
        QStringList startedWith;
        QStringList launchedOneByOne;
        QStringList windowsAtTheEnd;
    } cases[] = {
        {{QStringLiteral("alpha")},
         {QStringLiteral("beta"), QStringLiteral("alpha")},
         {QStringLiteral("alpha"), QStringLiteral("beta")}},
        {{}, {QStringLiteral("alpha")}, {QStringLiteral("alpha")}},
    };
    for (const auto& testCase : cases) {
        const std::string name = (testCase.startedWith + testCase.launchedOneByOne).join(' ').toStdString();
        VeltoSandbox sandbox;
        sandbox.enableDetailedLogging();
        QSettings(sandbox.path("config/Velto/Velto.conf"), QSettings::IniFormat)
            .setValue(QStringLiteral("VLUserDefaultsGettingStartedPassed"), true);
        TemporaryRepository folders;
        for (const QString& repository : {QStringLiteral("alpha"), QStringLiteral("beta")})
            folders.makeRepository(repository);
        QStringList startFolders;
        for (const QString& repository : testCase.startedWith)
            startFolders.append(folders.path(repository));

        const QString log = sandbox.path("velto.log");
        QProcess velto;
        velto.setStandardOutputFile(log);
        ASSERT_TRUE(startVelto(velto, sandbox, startFolders)) << writtenText(log).constData();
        qsizetype shown = 0;
        const auto waitForShowing = [&](qsizetype times) {
            return pumpMainQueueUntil(
                [&] {
                    velto.waitForFinished(100);
                    return writtenText(log).count("Showing repository ") >= times;
                },
                30000);
        };
        ASSERT_TRUE(waitForShowing(shown += startFolders.size())) << name;
        for (const QString& repository : testCase.launchedOneByOne) {
            QProcess launch;
            launch.setProcessEnvironment(sandbox.environment());
            launch.start(QStringLiteral(VELTO_EXECUTABLE), {folders.path(repository)});
            ASSERT_TRUE(launch.waitForFinished(30000)) << name;
            ASSERT_EQ(launch.exitCode(), 0) << name;
            ASSERT_TRUE(waitForShowing(++shown)) << name << writtenText(log).constData();
        }
        EXPECT_EQ(terminateProcess(velto), 0) << name;

        // The windows the next start brings back, each named by the folder of its repository.
        QMap<QString, QString> folderOfRepository;
        for (const QString& row :
             storedTexts(sandbox, "SELECT \"uuid\" || ' ' || \"fileURLString\" FROM \"VLGitRepository\""))
            folderOfRepository.insert(
                row.section(' ', 0, 0),
                QUrl(row.section(' ', 1)).path().section('/', -1, -1, QString::SectionSkipEmpty));
        QFile state(QDir(sandbox.dataFolder()).filePath(QStringLiteral("WindowState.json")));
        ASSERT_TRUE(state.open(QIODevice::ReadOnly)) << name;
        QStringList windows;
        for (const QJsonValue& window : QJsonDocument::fromJson(state.readAll())["windows"].toArray()) {
            const QStringList path =
                QUrl(window["viewReferenceURL"].toString()).path().split('/', Qt::SkipEmptyParts);
            windows.append(path.value(0) == QLatin1String("repository")
                               ? folderOfRepository.value(path.value(1), path.value(1))
                               : path.join('/'));
        }
        windows.sort();
        EXPECT_EQ(windows, testCase.windowsAtTheEnd) << name << ": " << windows.join(u' ').toStdString();
    }
}
