/*
 * Checks how the arguments of a launch reach an instance that is already running, from the parsing
 * of one message up to separate processes. The first two tests call VLInstanceChannel directly,
 * while the last two start the Velto executable in a sandbox and launch it again with the same
 * environment. Results arrive asynchronously, so the tests pump the main queue until a condition
 * holds or a deadline passes.
 */
#include "MainQueuePump.h"
#include "TemporaryRepository.h"
#include "VLInstanceChannel.h"
#include "VeltoProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

TEST(VLInstanceChannel, acceptsOnlyWellFormedMessages)
{
    struct Case {
        QByteArray message;
        bool accepted;
    };
    // An empty argument list is valid. The oversized entry is otherwise well formed, so only its
    // size of over 2 MiB can get it refused.
    const QList<Case> cases{
        {R"({"arguments":["gitvelto://services","repo"],"workingDirectory":"/tmp"})", true},
        {R"({"arguments":[],"workingDirectory":"/"})", true},
        {R"({"arguments":["a"],"workingDirectory":"relative"})", false},
        {R"({"arguments":[1],"workingDirectory":"/tmp"})", false},
        {R"({"arguments":"a","workingDirectory":"/tmp"})", false},
        {R"(["a"])", false},
        {"not json", false},
        {"{\"arguments\":[\"" + QByteArray(2 * 1024 * 1024, 'a') + "\"],\"workingDirectory\":\"/\"}", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLInstanceChannel::argumentsFromMessage(c.message).has_value(), c.accepted)
            << c.message.left(80).data();

    // 300 one-letter arguments make only a few kilobytes of JSON, so the refusal here comes from
    // their number and not from the message size.
    QJsonArray many;
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("x"));
    const QByteArray tooMany =
        QJsonDocument(QJsonObject{{"arguments", many}, {"workingDirectory", "/"}}).toJson();
    EXPECT_FALSE(VLInstanceChannel::argumentsFromMessage(tooMany));
}

// A launch of more folders than one message takes reaches the instance's handler once, with all of
// them: each message had opened a repositories manager of its own.
TEST(VLInstanceChannel, theMessagesOfOneLaunchReachTheInstanceAsOne)
{
    QTemporaryDir runtime;
    QTemporaryDir data;
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray dataBefore = qgetenv("XDG_DATA_HOME");
    // Both variables must be set before the channel listens. The sender runs in this same process
    // and so sees the same folders.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Locals are destroyed in reverse order: the channel goes first, then the environment is
    // restored, then the temporary folders are removed.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtimeBefore);
        qputenv("XDG_DATA_HOME", dataBefore);
    });
    // Holds one entry per handler call, so its size counts deliveries, not arguments.
    QList<QStringList> received;
    VLInstanceChannel channel(
        [&](const QStringList& arguments, const QString&) { received.append(arguments); });
    ErrorPtr error;
    ASSERT_TRUE(channel.listen(&error));
    QStringList folders;
    // One message takes fewer than 300 arguments, as the test above shows, so 600 need at least
    // three: two carry 598 at most.
    for (int index = 0; index < 600; ++index)
        folders << QStringLiteral("/srv/repo%1").arg(index);
    // Sending happens on another thread because this one has to keep pumping the main queue
    // meanwhile.
    auto sent =
        std::async(std::launch::async, [&] { return VLInstanceChannel::forwardArguments(folders, "/srv"); });
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            // The zero wait only polls, so the pump is not held up. Both conditions are needed,
            // since the sender's return and the handler's call may come in either order.
            return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready && !received.isEmpty();
        },
        30000));
    EXPECT_TRUE(sent.get());
    // The condition never holds, so this pumps for the full 200 ms and gives a surplus second
    // delivery time to show up before the count is checked.
    pumpMainQueueUntil([] { return false; }, 200);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), folders);
}

// The second launch hands its arguments to the first and exits; the first acts on them. The first
// one reveals what it received through its detailed log.
TEST(VLInstanceChannel, aSecondLaunchHandsItsArgumentsToTheRunningInstanceAndExits)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();

    QProcess second;
    second.setProcessEnvironment(sandbox.environment());
    second.setWorkingDirectory(sandbox.path("home"));
    second.start(QStringLiteral(VELTO_EXECUTABLE),
                 {QStringLiteral("gitvelto://openRepo/https://example.com/team/project.git")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    // Output accumulates over the polls, because a log line may arrive split between two reads.
    QByteArray output;
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            first.waitForReadyRead(100);
            output += first.readAll();
            return output.contains("Clone request for https://example.com/team/project.git");
        },
        30000))
        << output.constData();

    // The command-line tool goes the same way with a folder, relative to its working directory.
    TemporaryRepository repositories;
    const QString repository = repositories.makeRepository();
    QProcess tool;
    tool.setProcessEnvironment(sandbox.environment());
    tool.setWorkingDirectory(repositories.root());
    // The tool gets the bare name "repo", yet the log is searched for the full path, which proves
    // the name was resolved against the tool's working directory.
    tool.start(QFileInfo(QStringLiteral(VELTO_EXECUTABLE)).dir().filePath("gitvelto"), {"repo"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            first.waitForReadyRead(100);
            output += first.readAll();
            return output.contains(("Showing repository " + repository).toUtf8());
        },
        30000))
        << output.constData();

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(terminateProcess(first), 0);
    // SQLite removes its write-ahead log when the last connection closes cleanly, so this check
    // makes sense only after the process has ended.
    EXPECT_TRUE(QDir(sandbox.dataFolder()).entryList({"*.sqlite3-wal"}, QDir::Files | QDir::Hidden).isEmpty())
        << "the store was not closed";
}

// More folders than one message takes go over in several: the instance refused the one message
// whole, and the second launch said the instance did not answer. The instance lists the folders of
// every message, as its bookmarks' backup shows.
TEST(VLInstanceChannel, aSecondLaunchWithMoreFoldersThanOneMessageTakesHandsThemAllOver)
{
    VeltoSandbox sandbox;
    sandbox.enableDetailedLogging();
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox)) << first.readAll().constData();
    TemporaryRepository repositories;
    QStringList folders;
    for (int index = 0; index < 300; ++index)
        folders << repositories.makeRepository(QStringLiteral("repo%1").arg(index), false);

    QProcess second;
    second.setProcessEnvironment(sandbox.environment());
    second.setWorkingDirectory(sandbox.path("home"));
    second.start(QStringLiteral(VELTO_EXECUTABLE), folders);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().constData();
    const QString backup = QDir(sandbox.dataFolder()).filePath(QStringLiteral("bookmarks-v2.plist"));
    // Reads the backup afresh on each poll, and a file that does not exist yet counts as not
    // listed. The '<' of the closing tag ends the match, so that repo25 would not be found in
    // repo255.
    const auto listed = [&](int index) {
        QFile file(backup);
        return file.open(QIODevice::ReadOnly) &&
               file.readAll().contains(
                   QUrl::fromLocalFile(repositories.path(QStringLiteral("repo%1").arg(index))).toEncoded() +
                   '<');
    };
    // Samples the first and last folder and the two neighbours around 256, so a lost first or last
    // message would show.
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return listed(0) && listed(255) && listed(256) && listed(299); }, 60000));
    EXPECT_EQ(terminateProcess(first), 0);
}
