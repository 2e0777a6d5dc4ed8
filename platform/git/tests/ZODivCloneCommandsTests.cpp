#include "TemporaryRepository.h"
#include "ZODivCloneCommands.h"
#include "ZODivCommandProgress.h"
#include "ZODivError.h"

#include "Error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(ZODivCommandProgress, weighsAClonesPhasesAndItsSubmodulesIntoOneFraction)
{
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        double overall;
    };
    const QList<Case> cases{
        {"receiving", {"Cloning into 'x'...\n", "Receiving objects:  50% (1/2)\r"}, 0.3},
        {"resolving", {"Receiving objects: 100% (2/2)\n", "Resolving deltas: 100% (2/2), done.\n"}, 0.7},
        {"checkout", {"Resolving deltas: 100% (2/2)\n", "Updating files:  50% (1/2)\r"}, 0.75},
        {"lfs", {"Updating files: 100% (2/2)\n", "Filtering content: 100% (3/3), 10 KiB\n"}, 0.9},
        {"submodules",
         {"Updating files: 100% (2/2)\n", "Submodule 'a' (file:///a) registered for path 'a'\n",
          "Submodule 'b' (file:///b) registered for path 'b'\n", "Cloning into '/x/a'...\n",
          "Receiving objects:  10% (1/10)\r", "Receiving objects: 100% (10/10)\n",
          "Submodule path 'a': checked out '0123'\n"},
         0.95},
        {"never back", {"Updating files: 100% (2/2)\n", "Receiving objects:  10% (1/10)\n"}, 0.8},
    };
    for (const Case& c : cases) {
        ZODivCommandProgress progress(ZODivCommandProgress::Weighting::Clone);
        for (const QByteArray& chunk : c.chunks)
            progress.appendOutput(chunk);
        EXPECT_NEAR(progress.overallProgress(), c.overall, 1e-9) << c.name;
    }
}

TEST(ZODivCommandProgress, keepsTheLast64KiBOfWholeLines)
{
    ZODivCommandProgress progress(ZODivCommandProgress::Weighting::Clone);
    for (int i = 0; i < 5000; ++i)
        progress.appendOutput(
            QStringLiteral("Submodule path 'module%1': checked out 'abc'\n").arg(i).toUtf8());
    progress.appendOutput("Receiving objects:  50% (1/2)\rReceiving objects:  60%");
    const QByteArray output = progress.currentProgressOutput().toUtf8();
    EXPECT_LE(output.size(), ZODivCommandProgress::MaximumOutputSize + 64);
    EXPECT_TRUE(output.startsWith("Submodule path 'module")) << "cut at a line's start";
    EXPECT_TRUE(output.contains("'module4999'"));
    EXPECT_TRUE(output.endsWith("\nReceiving objects:  60%"));
}

// git-svn's clone starts with git's advice on the initial branch's name: the progress shows what
// the clone does instead, the revisions it brings (on standard output) included.
TEST(ZODivCloneCommands, anSVNClonesProgressLeavesGitsAdviceOut)
{
    TemporaryRepository temp;
    const QString svnRoot = temp.path(QStringLiteral("svn"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("svnadmin"), {QStringLiteral("create"), svnRoot}), 0);
    const QString svnURL = QUrl::fromLocalFile(svnRoot).toString();
    ASSERT_EQ(QProcess::execute(QStringLiteral("svn"),
                                {QStringLiteral("mkdir"), QStringLiteral("-q"), QStringLiteral("-m"),
                                 QStringLiteral("layout"), svnURL + QStringLiteral("/trunk")}),
              0);
    ZODivCloneCommands::SVNCloneOptions options;
    options.usesStandardDirectoryLayout = true;
    ZODivCommandProgress progress(ZODivCommandProgress::Weighting::Clone);
    const ErrorPtr error = ZODivCloneCommands::runCloneRequest(
        ZODivCloneCommands::gitSVNCloneRequest(svnURL, temp.path(QStringLiteral("clone")), options),
        progress);
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    const QString output = progress.currentProgressOutput();
    EXPECT_FALSE(output.contains(QStringLiteral("hint:"))) << output.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^r1 = [0-9a-f]{40} \\(refs/remotes/svn/trunk\\)$"),
                                   QRegularExpression::MultilineOption)
                    .match(output)
                    .hasMatch())
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nChecked out HEAD:"))) << output.toStdString();
}

// The URL and the folder follow "--": neither is ever read as an option, whatever it holds.
TEST(ZODivCloneCommands, clonesIntoAnAbsolutePathAndNeverReadsTheURLAsAnOption)
{
    TemporaryRepository temp;
    const QString remote = temp.makeBareRepository();
    temp.makeRepository(QStringLiteral("seed"));
    temp.git({"push", "-q", remote, "main"}, "seed");
    temp.git({"--git-dir=" + remote, "symbolic-ref", "HEAD", "refs/heads/main"});

    const QString destination = temp.path(QStringLiteral("-clone with space"));
    ZODivCommandProgress progress(ZODivCommandProgress::Weighting::Clone);
    double lastReported = -1;
    const ErrorPtr error = ZODivCloneCommands::runCloneRequest(
        ZODivCloneCommands::gitCloneRequest(QUrl::fromLocalFile(remote).toString(), destination, {}),
        progress, [&](const ZODivCommandProgress& p) { lastReported = p.overallProgress(); });
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    EXPECT_EQ(temp.git({"-C", destination, "rev-parse", "HEAD"}), temp.git({"rev-parse", "HEAD"}, "seed"));
    EXPECT_TRUE(progress.currentProgressOutput().startsWith(QStringLiteral("Cloning into")));
    EXPECT_GE(lastReported, 0);

    const QString injected = temp.path(QStringLiteral("injected"));
    ZODivCommandProgress ignored;
    const ErrorPtr refused = ZODivCloneCommands::runCloneRequest(
        ZODivCloneCommands::gitCloneRequest(QStringLiteral("--upload-pack=touch ") + injected,
                                            temp.path("other"), {}),
        ignored);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(QFileInfo::exists(injected));
    EXPECT_FALSE(QFileInfo::exists(temp.path("other")));
}

} // namespace
