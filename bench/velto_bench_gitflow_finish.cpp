// Figures of finishing a git-flow feature: through the git-flow manager and the bridge, then the
// branch reload that shows the result, against the same `git flow feature finish` run alone; three
// rounds, each on a fresh feature with one commit, the ratio the median.
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitFlowManager.h"
#include "VLGitRepository.h"
#include "ZODivGitFlowCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

// Sets up a repository for git-flow, then times two ways of finishing a feature and prints their
// ratio. Both ways take a fresh feature from makeFeature and restart the one shared timer only
// afterwards, so the set-up is never counted. The measured way finishes through the flow manager
// and then reloads the branches; the reference runs the git command in a child process and reloads
// nothing.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(52);
    if (!bench.open())
        return 1;
    // The bridge is looked up relative to the bench's own executable, so the result does not
    // depend on the directory it is started from.
    ZODivGitFlowCommands::setBridgeProgramPath(
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../src/app/git-flow-velto")));

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    // Writes the branch names and prefixes straight into the configuration, with no interactive
    // set-up, and creates develop, which every feature starts from. The first command that fails
    // ends the bench with 1.
    for (const QStringList& arguments : {QStringList{"config", "gitflow.branch.master", "main"},
                                         {"config", "gitflow.branch.develop", "develop"},
                                         {"config", "gitflow.prefix.feature", "feature/"},
                                         {"config", "gitflow.prefix.release", "release/"},
                                         {"config", "gitflow.prefix.hotfix", "hotfix/"},
                                         {"config", "gitflow.prefix.support", "support/"},
                                         {"config", "gitflow.prefix.versiontag", ""},
                                         {"branch", "develop"}})
        if (!RefBench::runGit(path, arguments))
            return 1;
    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;
    const auto flow = VLGitFlowManager::managerWithRepository(record);
    const auto branches = VLGitBranchManager::managerWithRepository(record);
    // Done ahead of the rounds so that the cost of a first load stays out of the ratio.
    bench.reload(*branches, "branch reload, first load");

    // Counts across both ways of finishing, so names run f1, f2, f3 and no branch name comes up
    // twice.
    int features = 0;
    // A new feature from develop with one commit, checked out, as the finish finds it.
    const auto makeFeature = [&] {
        const QString name = QStringLiteral("f%1").arg(++features);
        folders.git({"checkout", "-q", "-b", "feature/" + name, "develop"}, "repo");
        // The file is named after the feature, so a merge into develop cannot conflict with an
        // earlier feature's file.
        folders.writeFile("repo/" + name + ".txt", "x\n");
        folders.commitAll("repo", name);
        return name;
    };
    QElapsedTimer timer;
    const auto measured = [&]() -> qint64 {
        const QString name = makeFeature();
        timer.restart();
        ErrorPtr error;
        if (!flow->finishFeatureBranchWithName(name, 32, &error))
            std::printf("finish failed: %s\n", qPrintable(error->debugDescription()));
        const qint64 finished = timer.nsecsElapsed();
        bench.printFigure("finish through the manager and bridge", finished);
        bench.reload(*branches, "  then the branch reload");
        // The timer was not restarted after the finish, so this covers both steps: a finish of 400
        // ms and a reload of 50 ms give about 450 ms.
        const qint64 elapsed = timer.nsecsElapsed();
        bench.printFigure("  finish to reloaded branches", elapsed);
        return elapsed;
    };
    const auto reference = [&]() -> qint64 {
        const QString name = makeFeature();
        QProcess script;
        script.setWorkingDirectory(path);
        timer.restart();
        script.start(QStringLiteral("git"), {"flow", "feature", "finish", "--keepremote", name});
        // Blocks until the script exits, for ten minutes at most, so the time read next includes
        // the whole run.
        script.waitForFinished(600000);
        const qint64 elapsed = timer.nsecsElapsed();
        bench.printFigure("git flow feature finish alone", elapsed);
        return elapsed;
    };
    bench.printRatio("finish to reloaded branches / script alone, median of 3",
                     RefBench::medianRatio(measured, reference));
    return 0;
}
