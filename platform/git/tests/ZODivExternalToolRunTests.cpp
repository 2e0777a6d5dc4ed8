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

} // namespace

// The application is killed while the user merges: the tool stays open with its files, and what
// the user merged once it closes (after writing warnings, as toolkits do, where nobody reads) is
// staged by git. Until then no clean-up takes its folder; afterwards one does.
TEST(ZODivExternalToolRun, aMergeToolOutlivesAKilledApplicationAndItsResultIsStaged)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/c file.txt", "base\n");
    temp.commitAll("repo", "Base");
    temp.git({"switch", "-q", "-c", "other"}, "repo");
    temp.writeFile("repo/c file.txt", "theirs\n");
    temp.commitAll("repo", "Theirs");
    temp.git({"switch", "-q", "main"}, "repo");
    temp.writeFile("repo/c file.txt", "ours\n");
    temp.commitAll("repo", "Ours");
    ASSERT_NE(temp.gitStatus({"merge", "-q", "other"}, "repo"), 0);
    const QString started = temp.path("started");
    const QString go = temp.path("go");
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
    const ScopedEnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(temp.path("tmp")));

    const pid_t application = ::fork();
    ASSERT_GE(application, 0);
    if (application == 0) {
        ErrorPtr error;
        ZODivMergeTool(ZODivRepository::repositoryWithPath(repo), QStringLiteral("velto"))
            .launchForFilePath(QStringLiteral("c file.txt"), false, nullptr, &error);
        ::_exit(0);
    }
    const bool isToolOpen = waitFor([&] { return QFileInfo::exists(started); });
    ::kill(application, SIGKILL);
    int status = 0;
    ::waitpid(application, &status, 0);
    ASSERT_TRUE(isToolOpen);
    const QStringList folders = QDir(temp.path("tmp"))
                                    .entryList({QStringLiteral("velto-tool-%1-*").arg(application)},
                                               QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QString folder = QDir(temp.path("tmp")).filePath(folders.first());

    ZODivExternalToolRun::removeLeftoverFolders();
    EXPECT_TRUE(QFileInfo::exists(folder)) << "the open tool's files stay";

    temp.writeFile("go", "");
    EXPECT_TRUE(waitFor([&] {
        ZODivExternalToolRun::removeLeftoverFolders();
        return !QFileInfo::exists(folder);
    })) << "the ended run's folder goes";
    EXPECT_EQ(temp.git({"ls-files", "-u"}, "repo"), "");
    EXPECT_EQ(temp.git({"show", ":c file.txt"}, "repo"), "merged\n");
}
