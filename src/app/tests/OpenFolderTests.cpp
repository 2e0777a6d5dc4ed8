#include "MainQueuePump.h"
#include "TemporaryRepository.h"
#include "VeltoProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox, {repository})) << first.readAll().constData();
    QByteArray output;
    const auto waitForShowing = [&](const QString& folder, int times) {
        const QByteArray line = ("Showing repository " + folder + '\n').toUtf8();
        return pumpMainQueueUntil(
            [&] {
                first.waitForReadyRead(100);
                output += first.readAll();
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
    EXPECT_EQ(storedCount(sandbox, "SELECT COUNT(*) FROM \"VLGitRepository\""), 2);
    EXPECT_EQ(storedCount(sandbox, "SELECT COUNT(*) FROM \"VLBookmark\" WHERE \"repository\" IS NOT NULL"), 2);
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
