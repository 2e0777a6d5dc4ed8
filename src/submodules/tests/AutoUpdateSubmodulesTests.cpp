/*
 * Runs real git commands between the controller's begin and end calls, then checks which
 * submodules it offers to update or remove and, in some tests, what carrying that out does to the
 * folders. Most tests first build a short history whose commits record different states of a
 * submodule, then move between them with a checkout. A plain checkout changes the recorded commit
 * but not the submodule's own checkout, and that gap is what the controller has to notice.
 */
#include "SubmodulesFixture.h"
#include "VLGitAutoUpdateSubmodulesController.h"
#include "ZODivHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Keeps the controller's callbacks for the assertions. The finished flag is what the waiting
// helper polls, and progress is ignored.
class Recorder : public VLGitAutoUpdateSubmodulesControllerDelegate {
public:
    void autoUpdateSubmodulesControllerWillUpdateSubmodule(const QString& path) override
    {
        willUpdate.append(path);
    }
    void autoUpdateSubmodulesControllerDidUpdateProgressForSubmodule(const QString&, double,
                                                                     const QString&) override
    {
    }
    void autoUpdateSubmodulesControllerDidUpdateSubmodule(const QString& path) override
    {
        didUpdate.append(path);
    }
    void autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules(const ErrorPtr& error) override
    {
        finished = true;
        this->error = error;
    }

    QStringList willUpdate;
    QStringList didUpdate;
    bool finished = false;
    ErrorPtr error;
};

// The submodule step of a working-copy command, around a command the test runs with git itself.
class AutoUpdateSubmodules : public SubmodulesFixture {
protected:
    // Brackets the command the way a caller must: records reloaded, begin, command, end. The
    // controller compares the state before with the state after, so anything a test does before
    // this call belongs to the starting state. The controller comes back with its lists ready to
    // read, before any update.
    std::shared_ptr<VLGitAutoUpdateSubmodulesController> aroundCommand(const std::function<void()>& command)
    {
        reload();
        auto controller =
            std::make_shared<VLGitAutoUpdateSubmodulesController>(mainRecord(record->objectID()));
        controller->beginAutoUpdateSubmodules();
        command();
        ErrorPtr error;
        wait([&](auto finished) {
            // The error is a local captured by reference, so the wait must last until this handler
            // has run.
            controller->endAutoUpdateSubmodules([&, finished](const ErrorPtr& e) {
                error = e;
                finished();
            });
        });
        EXPECT_FALSE(error);
        return controller;
    }

    // Carries out what the controller offers and waits for the finish callback. The recorder is
    // passed by reference and must live until then. A failed wait marks the test as failed but
    // returns only from this helper, so the caller's next lines still run.
    void update(VLGitAutoUpdateSubmodulesController& controller, Recorder& recorder)
    {
        controller.autoUpdateSubmodules(recorder);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return recorder.finished; }));
        drainMainQueue();
    }

    // The full hash HEAD resolves to, without the newline git prints after it.
    QString head(const QString& folder) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, folder).trimmed());
    }
};

} // namespace

// The plain case: one submodule, one step back in history, no work of its own in the way.
TEST_F(AutoUpdateSubmodules, aCheckoutThatMovesTheRecordedCommitUpdatesTheSubmoduleThere)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib at Second"}, "repo");
    const QString second = head("repo/lib");
    // The superproject now has a commit recording lib at Second and, on top of it, one recording
    // lib at Initial, with lib itself checked out at Initial.
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    folders.git({"commit", "-q", "-am", "lib back at Initial"}, "repo");

    // Going back one commit records Second again while lib stays at Initial, so lib is the one
    // submodule to update.
    const auto controller = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    ASSERT_TRUE(controller->needsAutoUpdateSubmodules());
    ASSERT_EQ(controller->updateableSubmodules().size(), 1);
    EXPECT_EQ(controller->updateableSubmodules().first()->status(), VLGitSubmoduleStatus::Updated);
    EXPECT_TRUE(controller->deleteableSubmodules().isEmpty());

    Recorder recorder;
    update(*controller, recorder);
    EXPECT_FALSE(recorder.error);
    EXPECT_EQ(recorder.willUpdate, QStringList{"lib"});
    EXPECT_EQ(recorder.didUpdate, QStringList{"lib"});
    EXPECT_EQ(head("repo/lib"), second);
}

// A checkout of the recorded commit would leave the submodule's own commit on no branch, found only
// in its reflog: the submodule stays where it is and the error names the commit. Once a branch
// holds it, the update goes on.
TEST_F(AutoUpdateSubmodules, aSubmoduleWhoseHeadNoBranchHoldsStaysAndTheErrorSaysWhere)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib at Second"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    const QString initial = head("repo/lib");
    folders.git({"commit", "-q", "-am", "lib back at Initial"}, "repo");
    // Made on a detached HEAD, so no branch moves along with it; an empty commit is enough, as the
    // question is about reachability and not about files.
    folders.git({"commit", "-q", "--allow-empty", "-m", "Local work"}, "repo/lib");
    const QString local = head("repo/lib");

    const auto leaving = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    ASSERT_EQ(leaving->updateableSubmodules().size(), 1);
    Recorder recorder;
    update(*leaving, recorder);
    EXPECT_EQ(head("repo/lib"), local);
    // The did-update callback comes even for a submodule that was left where it was, so the error
    // is what tells the two outcomes apart.
    EXPECT_EQ(recorder.didUpdate, QStringList{"lib"});
    ASSERT_TRUE(recorder.error);
    EXPECT_EQ(recorder.error->localizedDescription(), "Submodule “lib” Not Updated");
    const QString at = ZODivShortenHash(local);
    EXPECT_EQ(recorder.error->localizedFailureReason(),
              "Its HEAD, " + at +
                  " (“Local work”), is a commit no branch or tag of the submodule holds. "
                  "Make a branch at " +
                  at + " in “lib”, then update the submodule.");

    // The commit now has a name and survives a checkout of another one.
    folders.git({"branch", "local-work"}, "repo/lib");
    // This time the command goes forward to main, which records Initial, so that is where lib must
    // end and not at Second.
    const auto kept = aroundCommand([&] { folders.git({"checkout", "-q", "main"}, "repo"); });
    ASSERT_EQ(kept->updateableSubmodules().size(), 1);
    Recorder again;
    update(*kept, again);
    EXPECT_FALSE(again.error);
    EXPECT_EQ(head("repo/lib"), initial);
}

// git's update leaves a submodule whose update strategy is None as it is: the question would end in
// nothing done.
TEST_F(AutoUpdateSubmodules, aSubmoduleWhoseUpdateStrategyIsNoneIsNotOfferedForUpdate)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib at Second"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    folders.git({"commit", "-q", "-am", "lib back at Initial"}, "repo");
    // The history and the checkout are those of the plain case above; this setting in the local
    // configuration is the one difference, so it alone must empty the list.
    folders.git({"config", "submodule.lib.update", "none"}, "repo");

    const auto controller = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    EXPECT_FALSE(controller->needsAutoUpdateSubmodules());
    EXPECT_TRUE(controller->updateableSubmodules().isEmpty());
}

// The two commits differ in file.txt and record the same commit for lib, so stepping between them
// leaves lib in place.
TEST_F(AutoUpdateSubmodules, aCommandThatChangesNoSubmoduleNeedsNothing)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    folders.writeFile("repo/file.txt", "x\n");
    folders.commitAll("repo", "File");
    const auto controller = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    EXPECT_FALSE(controller->needsAutoUpdateSubmodules());
}

// A submodule already off its recorded commit, or never initialised, before a command that
// records no other commit for it is left to the user: the command changed nothing of it.
TEST_F(AutoUpdateSubmodules, aSubmoduleTheCommandLeftAsItWasNeedsNothing)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    folders.writeFile("repo/file.txt", "x\n");
    folders.commitAll("repo", "File");
    // Not committed in the superproject, so lib is off its recorded commit before the command
    // starts, and both commits still record the same one.
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    const auto offItsCommit = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    EXPECT_FALSE(offItsCommit->needsAutoUpdateSubmodules()) << "lib was off its commit before";

    folders.git({"checkout", "-q", "main"}, "repo");
    // Deinit empties the folder and drops lib's section from the local configuration, which puts
    // the clone in the state of one that never initialised it. Force is given because lib is still
    // off its recorded commit.
    folders.git({"submodule", "deinit", "-q", "--force", "lib"}, "repo");
    const auto uninitialized = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    EXPECT_FALSE(uninitialized->needsAutoUpdateSubmodules()) << "lib was never checked out";
}

// A submodule this clone never initialised is not offered after a command that records another
// commit for it, brings it or takes it away: updating would clone what the user chose not to have,
// and it has no checkout to remove.
TEST_F(AutoUpdateSubmodules, aSubmoduleNeverInitialisedIsNotOfferedWhateverTheCommandRecords)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib at Second"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    folders.git({"commit", "-q", "-am", "lib back at Initial"}, "repo");
    folders.git({"submodule", "deinit", "-q", "--force", "lib"}, "repo");
    // From the newest commit back, the superproject records lib at Initial, then at Second, then
    // has no lib at all. The hashes are taken now because HEAD moves in the loop below and
    // relative names would change their meaning.
    const QString main = head("repo");
    const QString libAtSecond = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    const QString withoutLib = QString::fromLatin1(folders.git({"rev-parse", "HEAD~2"}, "repo").trimmed());
    struct Case {
        const char* what;
        QString from;
        QString to;
    };
    for (const Case& c : {Case{"another recorded commit", main, libAtSecond},
                          Case{"a checkout that brings it", withoutLib, main},
                          Case{"a checkout that takes it away", main, withoutLib}}) {
        // Run outside the bracketed command, so the controller sees this commit as the starting
        // point and not as a change.
        folders.git({"checkout", "-q", "--detach", c.from}, "repo");
        const auto controller = aroundCommand([&] {
            folders.git({"checkout", "-q", "--detach", c.to}, "repo");
        });
        EXPECT_FALSE(controller->needsAutoUpdateSubmodules()) << c.what;
        EXPECT_TRUE(controller->updateableSubmodules().isEmpty()) << c.what;
        EXPECT_TRUE(controller->deleteableSubmodules().isEmpty()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/lib/second.txt"))) << "nothing was cloned";
}

// A switch away from a branch takes a clean submodule's folder; the switch back brings the submodule
// again, still initialised here but without its checkout: it is updated to its recorded commit.
TEST_F(AutoUpdateSubmodules, aSubmoduleBroughtBackWithoutItsCheckoutIsCheckedOutAgain)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    const QString recorded = head("repo/lib");
    // The commit before has no lib, but git leaves the populated folder behind, so the controller
    // offers it for removal.
    const auto away = aroundCommand([&] { folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo"); });
    ASSERT_EQ(away->deleteableSubmodules().size(), 1);
    Recorder removing;
    update(*away, removing);
    // The checkout must really be gone here; otherwise the way back would find lib in place and
    // prove nothing.
    ASSERT_FALSE(QFile::exists(folders.path("repo/lib/.git")));

    // The local configuration still has lib's section, which is what sets this case apart from a
    // submodule never initialised.
    const auto back = aroundCommand([&] { folders.git({"checkout", "-q", "main"}, "repo"); });
    ASSERT_TRUE(back->needsAutoUpdateSubmodules());
    ASSERT_EQ(back->updateableSubmodules().size(), 1);
    EXPECT_EQ(back->updateableSubmodules().first()->path(), "lib");
    Recorder recorder;
    update(*back, recorder);
    EXPECT_FALSE(recorder.error);
    EXPECT_EQ(head("repo/lib"), recorded);
}

// The question after the command names the submodules by path, numbers in their order, not in the
// order of a hash that changes from run to run.
TEST_F(AutoUpdateSubmodules, theSubmodulesToUpdateOrTrashAreListedByPath)
{
    // Added out of order on purpose. Comparing character by character would put lib10 before lib2,
    // so that pair shows that numbers are compared by value.
    const QStringList paths = {"zeta", "lib10", "Alpha", "lib2", "beta"};
    for (const QString& path : paths)
        ASSERT_FALSE(add(path)) << path.toStdString();
    folders.git({"commit", "-q", "-m", "Add them at Second"}, "repo");
    for (const QString& path : paths)
        folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/" + path);
    folders.git({"commit", "-q", "-am", "Them back at Initial"}, "repo");

    // One step back records all five at Second while their checkouts stay at Initial, so all five
    // are to be updated.
    const auto moved = aroundCommand([&] { folders.git({"checkout", "-q", "HEAD~1"}, "repo"); });
    EXPECT_EQ(moved->updateableSubmodulePaths().join(", ").toStdString(), "Alpha, beta, lib2, lib10, zeta");
    // HEAD is now at the commit that added them, so one more step back reaches a commit without
    // any. No update ran in between.
    const auto removed = aroundCommand([&] { folders.git({"checkout", "-q", "-f", "HEAD~1"}, "repo"); });
    QStringList trashed;
    for (const VLGitSubmoduleState& state : removed->deleteableSubmodules())
        trashed.append(QFileInfo(state.absoluteFileURL.toLocalFile()).fileName());
    EXPECT_EQ(trashed.join(", ").toStdString(), "Alpha, beta, lib2, lib10, zeta");
}

// Three submodules vanish from the superproject in one step, and the removal has to treat each by
// what its folder holds: nothing of its own, a changed file, or a whole repository.
TEST_F(AutoUpdateSubmodules, aRemovedSubmodulesCleanFolderGoesToTheTrashWhileWorkOrHistoryOfItsOwnStays)
{
    for (const char* path : {"clean", "dirty", "own"})
        ASSERT_FALSE(add(path)) << path;
    folders.git({"commit", "-q", "-m", "Submodules"}, "repo");
    // A folder that is a repository of its own, not one whose history lives in the superproject.
    QDir(folders.path("repo/own")).removeRecursively();
    // A plain clone keeps its history in own/.git, so throwing the folder away would take that
    // history with it.
    folders.git({"clone", "-q", folders.path("library"), folders.path("repo/own")});
    folders.git({"checkout", "-q", "--detach", head("library.git")}, "repo/own");
    // Overwrites a tracked file without committing, so the change exists in this folder and
    // nowhere else.
    folders.writeFile("repo/dirty/README.md", "mine\n");

    const auto controller = aroundCommand([&] { folders.git({"checkout", "-q", "-f", "HEAD~1"}, "repo"); });
    ASSERT_TRUE(controller->needsAutoUpdateSubmodules());
    // All three are offered; which of them stay is decided while the removal runs, not when the
    // list is made.
    EXPECT_EQ(controller->deleteableSubmodules().size(), 3);

    Recorder recorder;
    update(*controller, recorder);
    EXPECT_FALSE(QFile::exists(folders.path("repo/clean")));
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    // The folder was moved with its contents and not deleted, so it can still be brought back.
    EXPECT_TRUE(QFile::exists(trash + "/clean/README.md"));
    QFile mine(folders.path("repo/dirty/README.md"));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    // Checking the text and not just the file shows that the change itself survived, not a fresh
    // checkout of README.md.
    EXPECT_EQ(mine.readAll(), "mine\n");
    EXPECT_TRUE(QFile::exists(folders.path("repo/own/.git/HEAD")));
    // The run finishes, and removes the clean folder, although one submodule was kept; the error
    // comes with the finish callback.
    ASSERT_TRUE(recorder.error);
    EXPECT_TRUE(recorder.error->localizedFailureReason().contains("own")) << "the kept history is reported";
}
