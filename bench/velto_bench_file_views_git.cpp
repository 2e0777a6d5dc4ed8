// The git side of the file views on large inputs, against git alone:
// - blame of a 10,000-line file with 2,000 commits of history (`git fast-import`, fixed seed): time
//   to the file's text (cat-file, run beside the blame as the view does), to the first and the last
//   annotation of `git blame --incremental`, and `git blame --porcelain` alone, which prints
//   nothing before its end;
// - the history of one file in a history of 200,000 commits (VELTO_BENCH_COMMITS): first row and
//   whole walk of the commit stream against the same `git log` alone, with and without a
//   commit-graph file (the file changes every 97th commit).
// Prints figures only.
#include "GitArguments.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivBlame.h"
#include "ZODivCommit.h"
#include "ZODivCommitStreamParser.h"
#include "ZODivLogOptions.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>
#include <thread>

namespace {

// Must stay above 40, since the block moves below draw their start from BlamedLines - 40.
constexpr int BlamedLines = 10000;
constexpr int BlameCommits = 2000;

// Each commit rewrites one to four runs of up to 12 lines, and now and then moves a block.
QByteArray blameHistoryStream()
{
    // The standard fixes the sequence mt19937 gives for a seed, and the plain remainders below
    // keep it that way; the library's distributions may differ between implementations and would
    // change the history.
    std::mt19937 random(11);
    QList<QByteArray> lines;
    for (int line = 0; line < BlamedLines; ++line)
        lines.append("l" + QByteArray::number(line) + ".0\n");
    QByteArray stream;
    qint64 time = 1600000000;
    for (int commit = 1; commit <= BlameCommits; ++commit) {
        // The first commit adds the file as it stands, every line ending in ".0", and only later
        // ones edit it.
        if (commit > 1) {
            const int runs = 1 + int(random() % 4);
            for (int run = 0; run < runs; ++run) {
                const int start = int(random() % BlamedLines);
                const int length = 1 + int(random() % 12);
                // The run is cut at the end of the file: a start of 9,995 with a length of 12
                // rewrites five lines. The commit number in the text makes each rewritten line new
                // to git, so blame has to credit it to this commit.
                for (int line = start; line < std::min(BlamedLines, start + length); ++line)
                    lines[line] = "l" + QByteArray::number(line) + "." + QByteArray::number(commit) + "\n";
            }
            // About one commit in ten moves 20 lines. The start is at most 9,959, so a full block
            // is there to take, and the target is drawn from the 9,980 lines left after the
            // removal. Inserting at to + index keeps the block's order and brings the file back to
            // 10,000 lines.
            if (random() % 10 == 0) {
                const int from = int(random() % (BlamedLines - 40));
                const QList<QByteArray> block = lines.mid(from, 20);
                lines.remove(from, 20);
                const int to = int(random() % (lines.size() - 1));
                for (int index = 0; index < block.size(); ++index)
                    lines.insert(to + index, block[index]);
            }
        }
        QByteArray contents;
        for (const QByteArray& line : lines)
            contents += line;
        // One hour per commit, so dates rise in the order of the commits.
        time += 3600;
        const QByteArray message = "Change " + QByteArray::number(commit);
        // Every third commit is Bob's and the rest are Ann's: 1 and 2 are Ann's, 3 is Bob's.
        const QByteArray who = (commit % 3 ? "Ann <ann@example.com> " : "Bob <bob@example.com> ") +
                               QByteArray::number(time) + " +0000\n";
        // No parent is named: within one import, a further commit to the same branch continues
        // from its tip, which makes the history a single line. Each commit carries the whole file,
        // and both data lengths are byte counts.
        stream += "commit refs/heads/main\nauthor " + who + "committer " + who + "data " +
                  QByteArray::number(message.size()) + '\n' + message + "\nM 100644 inline big.txt\ndata " +
                  QByteArray::number(contents.size()) + '\n' + contents + '\n';
    }
    return stream;
}

// One line of commits, each writing its number into one of 97 files in turn: every file changes
// every 97th commit.
QByteArray fileHistoryStream(int commitCount)
{
    QByteArray stream;
    for (int mark = 1; mark <= commitCount; ++mark) {
        // The 64-bit product keeps the date from overflowing when a very large commit count is
        // asked for.
        const QByteArray time = QByteArray::number(1500000000 + qint64(mark) * 60) + " +0000\n";
        const QByteArray message = "Change " + QByteArray::number(mark);
        const QByteArray contents = QByteArray::number(mark) + '\n';
        // File5 is written by commits 5, 102, 199 and so on, which makes 2,062 of the default
        // 200,000.
        stream += "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
                  "committer Ann <ann@example.com> " + time + "data " + QByteArray::number(message.size()) +
                  '\n' + message + "\nM 100644 inline file" + QByteArray::number(mark % 97) + "\ndata " +
                  QByteArray::number(contents.size()) + '\n' + contents + '\n';
    }
    return stream;
}

double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// The run's output is counted and dropped.
double timeOfGitAlone(const ZODivRepository& repository, const GitArguments& arguments)
{
    ErrorPtr error;
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
    qint64 bytes = 0;
    request->standardOutputHandler = [&bytes](const QByteArray& chunk) { bytes += chunk.size(); };
    // Started once the request is built, so the figure covers only the run itself.
    QElapsedTimer timer;
    timer.start();
    GitRunner::run(*request);
    return seconds(timer);
}

// Times porcelain blame by itself first, then the incremental blame with the file's text read
// beside it, so the baseline doesn't compete with another git process.
void benchBlame()
{
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const ZODivRepository repository =
        ZODivRepository::repositoryWithPath(temp.makeRepositoryFromFastImport(blameHistoryStream()));
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    std::printf("blame: %d lines, %d commits, made in %.2f s\n", BlamedLines, BlameCommits, seconds(timer));

    GitArguments porcelain{"blame", "--porcelain"};
    porcelain.addCommitHash(head);
    porcelain.addPath("big.txt");
    const double porcelainSeconds = timeOfGitAlone(repository, porcelain);

    // One clock serves both the thread and the blame. It isn't restarted until the thread has been
    // joined, so their times count from the same moment.
    timer.restart();
    double textSeconds = 0;
    // The thread has its own error and writes only textSeconds, which the main thread reads after
    // the join; that order is what makes a lock unnecessary.
    std::thread text([&] {
        ErrorPtr error;
        const auto bytes = ZODivObjectCommands::contentsOfFileAtRevision(repository, head, "big.txt", &error);
        textSeconds = seconds(timer);
        if (!bytes)
            std::printf("cat-file failed\n");
    });
    // A negative value means no annotation has arrived yet, so only the first callback sets it.
    double firstSeconds = -1;
    double lastSeconds = 0;
    ZODivBlame blame;
    qsizetype reported = 0;
    ErrorPtr error;
    // Each reported run is timed, counted and added to the blame, where neighbours may merge; the
    // last line printed therefore compares the number reported with the number of groups kept.
    const bool blamed = ZODivBlame::enumerateBlameForFilePath(
        "big.txt", head, repository, {},
        [&](const ZODivBlameGroup& group, const ZODivBlameCommit& commit) {
            if (firstSeconds < 0)
                firstSeconds = seconds(timer);
            lastSeconds = seconds(timer);
            ++reported;
            blame.addGroup(group, commit);
        },
        &error);
    // Taken before the join, so a slow text read can't lengthen the blame's figure.
    const double endSeconds = seconds(timer);
    text.join();
    std::printf("  git blame --porcelain alone: %.3f s (nothing before its end)\n", porcelainSeconds);
    std::printf("  text (cat-file, beside the blame): %.3f s\n", textSeconds);
    // The ratio compares the end of the incremental run with porcelain blame: 1.10x means it took
    // ten percent longer.
    std::printf(
        "  first annotation: %.3f s, last annotation: %.3f s, git ended: %.3f s (%.2fx porcelain)%s\n",
        firstSeconds, lastSeconds, endSeconds, endSeconds / porcelainSeconds, blamed ? "" : " FAILED");
    std::printf("  %lld runs reported, %lld after merging neighbours\n", qlonglong(reported),
                qlonglong(blame.groupCount()));
}

void benchFileHistory()
{
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 200000;
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(
        temp.makeRepositoryFromFastImport(fileHistoryStream(commitCount)));
    std::printf("file history: %d commits, made in %.2f s\n", commitCount, seconds(timer));
    // The pass without the file has to come first, because the commit-graph stays in the
    // repository once written and would speed up both.
    for (const bool withCommitGraph : {false, true}) {
        if (withCommitGraph)
            temp.git({"commit-graph", "write", "--reachable"}, "repo");
        // Asks for the same format that the commit stream parser reads, so git alone prints
        // comparable data and the difference lies in the handling of it.
        GitArguments alone{"log",
                           "-z",
                           "--no-color",
                           "--no-show-signature",
                           "--decorate=full",
                           "--encoding=UTF-8",
                           ZODivCommitStreamParser::format(),
                           "--no-follow"};
        alone.addRevision("main");
        alone.addPath("file5");
        ZODivLogOptions options;
        options.sortByDate = true;
        // The best of three rounds of each, so that a busy machine shows less.
        double gitSeconds = 1e9;
        // Starts far above any real time, so the first round always replaces it.
        double firstSeconds = 1e9;
        double walkSeconds = 1e9;
        qsizetype rows = 0;
        for (int round = 0; round < 3; ++round) {
            gitSeconds = std::min(gitSeconds, timeOfGitAlone(repository, alone));
            double first = -1;
            // Reset in each round, so the printed count is one walk's and not the sum of three.
            rows = 0;
            ErrorPtr error;
            timer.restart();
            ZODivCommit::enumerateCommitsForRevisions(
                {"main"}, {"file5"}, repository, options, {},
                [&](const ZODivCommit&) {
                    // Set by the first commit delivered, on the same clock as the whole walk.
                    if (first < 0)
                        first = seconds(timer);
                    ++rows;
                },
                &error);
            // Each minimum is kept separately, so the best first row and the best walk may come
            // from different rounds.
            walkSeconds = std::min(walkSeconds, seconds(timer));
            firstSeconds = std::min(firstSeconds, first);
        }
        std::printf("  %s a commit-graph file: git log alone %.3f s; stream: first row %.3f s, all %lld rows "
                    "%.3f s (%.2fx)\n",
                    withCommitGraph ? "with" : "without", gitSeconds, firstSeconds, qlonglong(rows),
                    walkSeconds, walkSeconds / gitSeconds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Held until main returns, since both benches run git on the main thread.
    const GitRunner::MainThreadPermission permission;
    benchBlame();
    benchFileHistory();
    return 0;
}
