// Figures of the tag list: 20,000 tags (half annotated) made with `git update-ref --stdin`, listed
// by git alone with the tag format, then read into the model by the tag reload (first load,
// unchanged reload with the memory its kept listing takes, and after 1,000 tags moved); then a
// reflog of 100,000 entries read a page at a time, and the ref selector's rows over 5,000 branches.
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRefLogEntryManager.h"
#include "VLGitRepository.h"
#include "VLGitTagManager.h"
#include "VLRefSelectorItemController.h"
#include "ZODivRefLogCommands.h"
#include "ZODivRepository.h"
#include "ZODivTagCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <cstdio>

namespace {

// Tags with odd numbers become annotated and those with even numbers lightweight, so 10,000 of
// each.
constexpr int TagCount = 20000;
// Must stay at or below half of TagCount. The moves go to tag number i * 2, and an update line for
// a ref that does not exist would create it and change the number of tags.
constexpr int MovedTagCount = 1000;
constexpr int RefLogEntryCount = 100000;
constexpr int BranchCount = 5000;

} // namespace

// The stages build on one another in one repository: tags are listed by git before they are loaded
// into the model, the unchanged reloads need that first load, and the moves come after them. Any
// failed setup step ends the run with 1, since later figures would then describe a smaller
// repository.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(56);
    if (!bench.open())
        return 1;

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    folders.writeFile(QStringLiteral("repo/second.txt"), "second\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("second"));
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    const QString second = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    QByteArray tagObject;
    // One tag object serves all the annotated tags. git mktag writes it and prints its id, which
    // the loop below trims and points every odd-numbered ref at.
    if (!RefBench::runGit(
            path, {"mktag"},
            "object " + first.toLatin1() +
                "\ntype commit\ntag annotated\ntagger Bench <b@example.com> 0 +0000\n\nA release\n",
            &tagObject))
        return 1;
    QByteArray updates;
    for (int i = 0; i < TagCount; ++i)
        updates += "create refs/tags/t" + QByteArray::number(i) + ' ' +
                   (i % 2 ? tagObject.trimmed() : first.toLatin1()) + '\n';
    // A single git process takes all 20,000 lines on its standard input, where one process per tag
    // would dominate the set-up.
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, updates))
        return 1;
    // Loose refs, as a repository that was never packed keeps them.
    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;
    std::printf("%d tags (half annotated)\n", TagCount);

    QElapsedTimer timer;
    // The second listing, once the refs are in the file cache, is the reference.
    ZODivTagCommands::allTags(ZODivRepository::repositoryWithPath(path), nullptr);
    // Lives outside the lambda because the count check and the bytes-per-tag figure below read the
    // result of the latest listing.
    std::optional<QList<ZODivTag>> listed;
    const auto list = [&] {
        timer.restart();
        listed = ZODivTagCommands::allTags(ZODivRepository::repositoryWithPath(path), nullptr);
        const qint64 elapsed = timer.nsecsElapsed();
        bench.printFigure("git for-each-ref, tag format, parsed", elapsed);
        return elapsed;
    };
    const qint64 listing = list();
    // A short or failed listing would make each later comparison with it meaningless.
    if (!listed || listed->size() != TagCount)
        return 1;

    const auto manager = VLGitTagManager::managerWithRepository(record);
    bench.reload(*manager, "tag reload, first load");
    bench.printRatio(
        "unchanged reload / listing alone, median of 3",
        RefBench::medianRatio([&] { return bench.reload(*manager, "tag reload, unchanged"); }, list));
    const auto kept = VLGitKeptRefListings::sharedListings().tagListingForRepository(*record);
    std::printf("kept listing: %lld bytes, %.1f a tag\n", qlonglong(kept->keptBytes()),
                double(kept->keptBytes()) / double(listed->size()));
    // What an unchanged reload costs once something else wrote the records: every record is read.
    kept->drop();
    // Timed once, because this reload reads the records again and a repeat would no longer start
    // from a dropped listing. Its ratio uses the single listing time taken before the first load,
    // not a median.
    const qint64 dropped = bench.reload(*manager, "tag reload, unchanged, kept listing dropped");
    bench.printRatio("that reload / listing alone", dropped, listing);
    QByteArray moves;
    // Only even numbers are touched, t0, t2 and so on to t1998, so the moved tags are all
    // lightweight ones going from the first commit to the second.
    for (int i = 0; i < MovedTagCount; ++i)
        moves += "update refs/tags/t" + QByteArray::number(i * 2) + ' ' + second.toLatin1() + '\n';
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, moves))
        return 1;
    // Also timed once: a second reload would find nothing moved. The moves add no tag, so the
    // count printed next should still be 20,000.
    bench.reload(*manager, "tag reload, 1,000 moved");
    std::printf("records: %lld\n", qlonglong(record->allTags().size()));

    // A reflog of many entries: HEAD's log file written directly, one line an entry.
    QByteArray log;
    const QByteArray zero(40, '0');
    // Entries go oldest first, as git appends them, with times one second apart. The first has the
    // null id as its old value, and every later one starts from the id the entry before it ended
    // on, so the chain is unbroken.
    for (int i = 0; i < RefLogEntryCount; ++i)
        log += (i ? second.toLatin1() : zero) + ' ' + second.toLatin1() + " Bench <b@example.com> " +
               QByteArray::number(1700000000 + i) + " +0000\tcommit: entry " + QByteArray::number(i) + '\n';
    QFile headLog(QDir(path).filePath(QStringLiteral(".git/logs/HEAD")));
    if (!headLog.open(QIODevice::WriteOnly | QIODevice::Truncate) || headLog.write(log) != log.size())
        return 1;
    // Closing flushes the log to disk before the page loads read it.
    headLog.close();
    const auto refLog = VLGitRefLogEntryManager::managerWithRepository(record);
    // The handler writes to locals by reference, so the lambda pumps the main queue until the
    // handler has run. A failed load gives -1 and an empty page 0, and both fail the test for 30
    // entries.
    const auto loadPage = [&](const char* label, unsigned offset) {
        std::atomic<bool> done = false;
        qsizetype count = 0;
        timer.restart();
        refLog->loadRefLogEntriesForRefWithName(
            QStringLiteral("HEAD"), {30, offset, {}},
            [&](const std::optional<QList<VLGitRefLogEntry>>& entries, const ErrorPtr&) {
                count = entries ? entries->size() : -1;
                done = true;
            });
        pumpMainQueueUntil([&] { return done.load(); }, 600000);
        bench.printFigure(label, timer.nsecsElapsed());
        return count == 30;
    };
    std::printf("reflog of %d entries\n", RefLogEntryCount);
    // Skipping 99,000 of 100,000 entries leaves 1,000, enough for a full page far from the start.
    if (!loadPage("reflog, first page of 30", 0) || !loadPage("reflog, page of 30 at 99,000", 99000))
        return 1;

    QByteArray branches;
    for (int i = 0; i < BranchCount; ++i)
        branches += "create refs/heads/feature/b" + QByteArray::number(i) + ' ' + second.toLatin1() + '\n';
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, branches))
        return 1;
    // The branches exist only in git until this reload, so it has to come before the selector
    // builds its rows.
    bench.reload(*VLGitBranchManager::managerWithRepository(record), "branch reload, 5,000 branches");
    VLRefSelectorItemController selector;
    selector.setRepository(record);
    selector.setLoadsHEADRevision(true);
    selector.setLoadsTags(true);
    timer.restart();
    selector.reload();
    bench.printFigure("ref selector rows, 5,000 branches and the tags", timer.nsecsElapsed());
    // Among the branch names this text occurs in b49, b490 to b499 and b4900 to b4999, which is
    // 111 of the 5,000. The tag names do not contain it.
    selector.setSearchPattern(QStringLiteral("b49"));
    timer.restart();
    selector.reload();
    bench.printFigure("ref selector rows, then typed \"b49\"", timer.nsecsElapsed());
    std::printf("rows: %lld\n", qlonglong(selector.items().size()));
    return 0;
}
