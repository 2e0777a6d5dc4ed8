#include "Error.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryRepository.h"
#include "ZODivExternalToolRun.h"
#include "ZODivMergeTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

// "c file.txt" conflicted, and the repository's merge tool "velto" a script that says it started,
// waits for the test's word, writes warnings where toolkits write theirs, then the merge.
class ExternalToolRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        repo = temp.makeRepository();
        temp.writeFile("repo/c file.txt", "base\n");
        temp.commitAll("repo", "Base");
        temp.git({"switch", "-q", "-c", "other"}, "repo");
        temp.writeFile("repo/c file.txt", "theirs\n");
        temp.commitAll("repo", "Theirs");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/c file.txt", "ours\n");
        temp.commitAll("repo", "Ours");
        ASSERT_NE(temp.gitStatus({"merge", "-q", "other"}, "repo"), 0);
        started = temp.path("started");
        go = temp.path("go");
        temp.writeFile("tool.sh", "#!/bin/sh\n"
                                  ": > '" +
                                      started.toUtf8() +
                                      "'\n"
                                      "while [ ! -f '" +
                                      go.toUtf8() +
                                      "' ]; do sleep 0.05; done\n"
                                      "echo 'warning: no accessibility bus' >&2\n"
                                      "echo 'saved'\n"
                                      "printf 'merged\\n' > \"$4\"\n");
        QFile(temp.path("tool.sh")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        temp.git({"config", "mergetool.velto.cmd",
                  "'" + temp.path("tool.sh") + "' \"$LOCAL\" \"$REMOTE\" \"$BASE\" \"$MERGED\""},
                 "repo");
        temp.git({"config", "mergetool.velto.trustExitCode", "true"}, "repo");
        QDir().mkpath(temp.path("tmp"));
    }
    std::optional<bool> merge(ErrorPtr* error) const
    {
        return ZODivMergeTool(ZODivRepository::repositoryWithPath(repo), QStringLiteral("velto"))
            .launchForFilePath(QStringLiteral("c file.txt"), false, nullptr, error);
    }
    // A process of its own opens the tool on the file and is killed with -9 once the tool has
    // started: its pid, or 0 when the tool never started.
    pid_t applicationKilledWhileItsToolIsOpen() const
    {
        const pid_t application = ::fork();
        if (application < 0)
            return 0;
        if (application == 0) {
            ErrorPtr error;
            merge(&error);
            ::_exit(0);
        }
        const bool isToolOpen = waitFor([&] { return QFileInfo::exists(started); });
        ::kill(application, SIGKILL);
        int status = 0;
        ::waitpid(application, &status, 0);
        return isToolOpen ? application : 0;
    }
    // The folder the run of that process gave the tool.
    QString toolFolder(qint64 pid) const
    {
        const QStringList folders =
            QDir(temp.path("tmp"))
                .entryList({QStringLiteral("velto-tool-%1-*").arg(pid)}, QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.size() == 1 ? QDir(temp.path("tmp")).filePath(folders.first()) : QString();
    }
    bool isMergeStaged() const
    {
        return waitFor([&] {
                   return temp.git({"ls-files", "-u"}, "repo").isEmpty();
               }) &&
               temp.git({"show", ":c file.txt"}, "repo") == "merged\n";
    }

    TemporaryRepository temp;
    QString repo;
    QString started;
    QString go;
    const ScopedEnvironmentVariable tmpdir{"TMPDIR", QFile::encodeName(temp.path("tmp"))};
};

} // namespace

// The application is killed while the user merges: the tool stays open with its files, and what
// the user merged once it closes (after writing warnings, as toolkits do, where nobody reads) is
// staged by git. Until then no clean-up takes its folder; afterwards one does.
TEST_F(ExternalToolRunTest, aMergeToolOutlivesAKilledApplicationAndItsResultIsStaged)
{
    const pid_t application = applicationKilledWhileItsToolIsOpen();
    ASSERT_GT(application, 0);
    const QString folder = toolFolder(application);
    ASSERT_FALSE(folder.isEmpty());

    ZODivExternalToolRun::removeLeftoverFolders();
    EXPECT_TRUE(QFileInfo::exists(folder)) << "the open tool's files stay";

    temp.writeFile("go", "");
    EXPECT_TRUE(waitFor([&] {
        ZODivExternalToolRun::removeLeftoverFolders();
        return !QFileInfo::exists(folder);
    })) << "the ended run's folder goes";
    EXPECT_TRUE(isMergeStaged());
}

// At quit the wait for an open tool ends at once, and the tool goes on as after a kill.
TEST_F(ExternalToolRunTest, aMergeToolLetGoOfAtQuitStaysOpenAndItsResultIsStaged)
{
    ErrorPtr error;
    auto launch = std::async(std::launch::async, [&] { return merge(&error); });
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(started); }));
    ZODivExternalToolRun::letGoOfRunningTools();
    const bool isLetGo = launch.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    temp.writeFile("go", "");
    EXPECT_TRUE(isLetGo) << "the wait went on until the tool closed";
    EXPECT_FALSE(launch.get());
    EXPECT_FALSE(error);
    EXPECT_TRUE(isMergeStaged());
}

// A Velto started again after a kill finds the file still open in the tool the killed one left:
// a second tool on it is refused, since the one closed last would overwrite the other's merge. The
// first tool's result is staged; once it has closed the file opens again.
TEST_F(ExternalToolRunTest, aFileStillOpenInTheToolOfAKilledApplicationIsNotOpenedTwice)
{
    const pid_t application = applicationKilledWhileItsToolIsOpen();
    ASSERT_GT(application, 0);
    QFile::remove(started);

    ErrorPtr error;
    auto second = std::async(std::launch::async, [&] { return merge(&error); });
    const bool isRefused = second.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_FALSE(QFileInfo::exists(started)) << "no second tool was started";
    temp.writeFile("go", "");
    ASSERT_TRUE(isRefused) << "the second run waited for a tool";
    EXPECT_FALSE(second.get());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(),
              "“c file.txt” is already open in a tool. Close that tool before you open the file again.");

    EXPECT_TRUE(isMergeStaged());
    temp.git({"checkout", "-q", "-m", "--", "c file.txt"}, "repo");
    QFile::remove(go);
    auto again = std::async(std::launch::async, [&] {
        ErrorPtr secondError;
        return merge(&secondError);
    });
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(started); }))
        << "the closed tool holds the file no more";
    temp.writeFile("go", "");
    EXPECT_EQ(again.get(), std::optional<bool>(true));
}
