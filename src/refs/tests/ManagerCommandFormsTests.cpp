/*
 * Runs the branch, stash and tag managers' commands against a real repository, once through the
 * overloads that fill an ErrorPtr and once through those that take a completion handler. Each test
 * is written once: it hands run() a lambda for either form, and the test parameter picks which is
 * called. run() clears the recorded notifications before the command and drains the main queue
 * after it, so a count covers the latest command alone. Within a test the steps build on each
 * other, as later commands use the branch, stash or tag that earlier ones left.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitBranchManager.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitStashManager.h"
#include "VLGitTagManager.h"

#include <atomic>
#include <functional>

namespace {

enum class Form { Synchronous, Asynchronous };

// The branch, stash and tag commands in both their forms over one real repository: each form must
// leave git, the answer and the notifications as the other does.
class ManagerCommandForms : public ModelFixture, public ::testing::WithParamInterface<Form> {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The tests also count VLGitRepositoryDidChangeNotification, which this class does not
        // register itself.
        notifications.record(VLGitRepositoryDidChangeWorkingTreeNotification);
        folders.makeRepository();
        // git writes a tagger into an annotated tag and a committer into a stash's commits. Set in
        // the repository, the identity takes precedence over the user's global configuration.
        folders.git({"config", "user.name", "Tagger"}, "repo");
        folders.git({"config", "user.email", "tagger@example.com"}, "repo");
        // The file has to be tracked: the stash test edits it and saves with options 0, and git
        // leaves untracked files out of a plain stash.
        folders.writeFile("repo/a.txt", "a\n");
        folders.commitAll("repo", "a");
        record = makeRecord("repo");
        branches = VLGitBranchManager::managerWithRepository(record);
        stashes = VLGitStashManager::managerWithRepository(record);
        tags = VLGitTagManager::managerWithRepository(record);
    }

    // Runs one command in the form under test and waits for what it posted; answers its error.
    // `async` is handed the handler to end with.
    ErrorPtr run(const std::function<bool(ErrorPtr*)>& sync,
                 const std::function<void(std::function<void(const ErrorPtr&)>)>& async)
    {
        // Without this, a notification from an earlier command in the same test would be counted
        // for this one.
        notifications.clear();
        ErrorPtr error;
        if (GetParam() == Form::Synchronous) {
            const bool succeeded = sync(&error);
            // The synchronous form answers twice, by its return value and through the pointer, and
            // the two must agree: true with no error, false with one.
            EXPECT_EQ(succeeded, error == nullptr);
        } else {
            // Atomic, so that the handler may set it from another thread. The error is stored
            // before the flag, so whoever sees done as true also sees the error.
            std::atomic<bool> done = false;
            async([&](const ErrorPtr& e) {
                error = e;
                done = true;
            });
            // The wait has to keep the main queue turning; a plain blocking wait would hold up
            // whatever is queued there for the command to finish.
            EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        }
        // Needed in both forms: a notification may still be queued when the command has answered,
        // and the counts in the tests would then come out too low.
        drainMainQueue();
        return error;
    }

    // Counts since the last run() began, not since the test began, so it has to be read before the
    // next command.
    int posted(const char* name) const { return int(notifications.named(name).size()); }

    // Trimming takes the final newline but also leading blanks: a status of " M a.txt\n" comes
    // back as "M a.txt", which is what the stash test compares with.
    QString git(const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, "repo")).trimmed();
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitBranchManager> branches;
    std::shared_ptr<VLGitStashManager> stashes;
    std::shared_ptr<VLGitTagManager> tags;
};

} // namespace

TEST_P(ManagerCommandForms, branchCommandsAnswerAndPostAlikeAlsoAfterAFailure)
{
    const QString head = git({"rev-parse", "HEAD"});
    // The synchronous form answers an optional, the asynchronous one a plain string. Reading it
    // through value_or lets one comparison serve both, with a missing hash failing as an empty
    // string.
    std::optional<QString> created;
    ErrorPtr error = run(
        [&](ErrorPtr* e) {
            created = branches->createBranchWithName("topic", "refs/heads/main", 0, e);
            return created.has_value();
        },
        [&](auto done) {
            branches->createBranchWithName("topic", "refs/heads/main", 0,
                                           [&created, done](const QString& hash, const ErrorPtr& e) {
                                               created = hash;
                                               done(e);
                                           });
        });
    EXPECT_FALSE(error);
    EXPECT_EQ(created.value_or(QString()), head);
    EXPECT_EQ(git({"rev-parse", "refs/heads/topic"}), head);
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 1);

    // The upstream comes first and the branch that gets it second; here a local branch serves as
    // the upstream.
    error = run([&](ErrorPtr* e) { return branches->setUpstream("refs/heads/main", "topic", e); },
                [&](auto done) { branches->setUpstream("refs/heads/main", "topic", done); });
    EXPECT_FALSE(error);
    EXPECT_EQ(git({"for-each-ref", "--format=%(upstream)", "refs/heads/topic"}), "refs/heads/main");

    // The name main is taken, so the rename has to fail and leave topic in place for the deletion
    // below.
    error = run([&](ErrorPtr* e) { return branches->renameBranchWithRefName("topic", "main", e); },
                [&](auto done) { branches->renameBranchWithRefName("topic", "main", done); });
    ASSERT_TRUE(error) << "a branch of the new name stays";
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 1) << "posted after a failure too";

    // This branch gets a commit that main lacks, while topic still points at main's commit. Going
    // back to main matters too, because git refuses to delete the branch that is checked out.
    folders.git({"checkout", "-q", "-b", "unmerged"}, "repo");
    folders.writeFile("repo/u.txt", "u\n");
    folders.commitAll("repo", "u");
    folders.git({"checkout", "-q", "main"}, "repo");
    // The branch that must be refused is named first, so finding topic deleted shows that the
    // refusal does not stop the ones after it.
    QStringList deleted;
    error = run(
        [&](ErrorPtr* e) {
            return branches->deleteBranchesWithRefNames({"unmerged", "topic"}, false, &deleted, e);
        },
        [&](auto done) {
            branches->deleteBranchesWithRefNames(
                {"unmerged", "topic"}, false,
                [&deleted, done](const QStringList& names, const VLGitBranchSettings&, const ErrorPtr& e) {
                    deleted = names;
                    done(e);
                });
        });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitDeleteUnmergedBranchError));
    EXPECT_EQ(deleted, QStringList{"topic"}) << "what went is handed on with the failure";
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname)", "refs/heads/"}), "refs/heads/main\nrefs/heads/unmerged");
}

TEST_P(ManagerCommandForms, stashCommandsAnswerTheirStashesAndASynchronousFailedSavePostsNothing)
{
    folders.writeFile("repo/a.txt", "changed\n");
    std::optional<VLGitStashInfo> saved;
    ErrorPtr error = run(
        [&](ErrorPtr* e) {
            saved = stashes->saveStashWithMessage("wip", 0, {}, e);
            return saved.has_value();
        },
        [&](auto done) {
            stashes->saveStashWithMessage("wip", 0, {},
                                          [&saved, done](const std::optional<VLGitStashInfo>& info, const ErrorPtr& e) {
                                              saved = info;
                                              done(e);
                                          });
        });
    ASSERT_FALSE(error);
    // An ASSERT, because the steps below dereference saved.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->commitHash, git({"rev-parse", "refs/stash"}));
    EXPECT_EQ(posted(VLGitRepositoryDidChangeWorkingTreeNotification), 1);

    error = run(
        [&](ErrorPtr* e) { return stashes->saveStashWithMessage("nothing", 0, {}, e).has_value(); },
        [&](auto done) {
            stashes->saveStashWithMessage("nothing", 0, {},
                                          [done](const std::optional<VLGitStashInfo>&, const ErrorPtr& e) { done(e); });
        });
    ASSERT_TRUE(error) << "nothing to save";
    EXPECT_EQ(error->code(), 9);
    // Here the forms differ: a failed save posts the working tree notification only in the
    // asynchronous form. The 1 is this command's own, as run() has cleared the one from the
    // successful save.
    EXPECT_EQ(posted(VLGitRepositoryDidChangeWorkingTreeNotification), GetParam() == Form::Synchronous ? 0 : 1);

    // Options 0 leave the stash on the list, so the deletion that follows still finds it.
    error = run([&](ErrorPtr* e) { return stashes->applyStash(*saved, 0, e); },
                [&](auto done) { stashes->applyStash(*saved, 0, done); });
    EXPECT_FALSE(error);
    EXPECT_EQ(git({"status", "--porcelain"}), "M a.txt");

    QList<VLGitStashInfo> dropped;
    error = run([&](ErrorPtr* e) { return stashes->deleteStashes({*saved}, &dropped, e); },
                [&](auto done) {
                    stashes->deleteStashes({*saved}, [&dropped, done](const QList<VLGitStashInfo>& d, const ErrorPtr& e) {
                        dropped = d;
                        done(e);
                    });
                });
    EXPECT_FALSE(error);
    EXPECT_EQ(dropped, QList<VLGitStashInfo>{*saved});
    EXPECT_TRUE(git({"stash", "list"}).isEmpty());

    // Dropping a stash removes its list entry but not at once its commits, so restoring can bring
    // back the very same hash.
    error = run([&](ErrorPtr* e) { return stashes->restoreStashes({*saved}, e); },
                [&](auto done) {
                    stashes->restoreStashes({*saved},
                                            [done](const QList<VLGitStashInfo>&, const ErrorPtr& e) { done(e); });
                });
    EXPECT_FALSE(error);
    EXPECT_EQ(git({"rev-parse", "refs/stash"}), saved->commitHash);
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 1);
}

TEST_P(ManagerCommandForms, tagCommandsCreateDeleteAndRestoreTheSameObject)
{
    std::optional<VLGitTagInfo> created;
    ErrorPtr error = run(
        [&](ErrorPtr* e) {
            created = tags->createTagWithName("v1", "HEAD", "Release", false, {}, e);
            return created.has_value();
        },
        [&](auto done) {
            tags->createTagWithName("v1", "HEAD", "Release", false, {},
                                    [&created, done](const std::optional<VLGitTagInfo>& info, const ErrorPtr& e) {
                                        created = info;
                                        done(e);
                                    });
        });
    // The streamed text is evaluated only when the assertion fails, and error is set then.
    ASSERT_FALSE(error) << error->localizedDescription().toStdString();
    ASSERT_TRUE(created);
    // For an annotated tag, rev-parse on the ref gives the tag object and not the commit it points
    // to, so objectHash has to be the tag object's.
    EXPECT_EQ(git({"rev-parse", "refs/tags/v1"}), created->objectHash);
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 1);

    error = run([&](ErrorPtr* e) { return tags->deleteTags({*created}, e); },
                [&](auto done) { tags->deleteTags({*created}, done); });
    EXPECT_FALSE(error);
    EXPECT_TRUE(git({"tag", "--list"}).isEmpty());
    // The same info again: its tag went in the step before, so this deletion must fail.
    error = run([&](ErrorPtr* e) { return tags->deleteTags({*created}, e); },
                [&](auto done) { tags->deleteTags({*created}, done); });
    EXPECT_TRUE(error) << "a tag that is gone";
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 1) << "posted after a failure too";

    error = run([&](ErrorPtr* e) { return tags->restoreTags({*created}, e); },
                [&](auto done) {
                    tags->restoreTags({*created}, [done](const QStringList&, const ErrorPtr& e) { done(e); });
                });
    EXPECT_FALSE(error);
    // Equal hashes show that the ref points at the old object again; a newly written tag would
    // carry its own tagger date and so, as a rule, another hash.
    EXPECT_EQ(git({"rev-parse", "refs/tags/v1"}), created->objectHash) << "the kept tag object";

    std::optional<VLGPGSignature> signature;
    error = run(
        [&](ErrorPtr* e) {
            signature = tags->verifyGPGSignatureForTagWithName("v1", e);
            // A missing signature is no failure in itself, so success is read from the error,
            // which run() starts as null.
            return *e == nullptr;
        },
        [&](auto done) {
            tags->verifyGPGSignatureForTagWithName(
                "v1", [&signature, done](const std::optional<VLGPGSignature>& s, const ErrorPtr& e) {
                    signature = s;
                    done(e);
                });
        });
    // Holds for no signature at all as well as for one that is not good; whether an error came
    // with it is left open.
    EXPECT_FALSE(signature && signature->isGoodSignature()) << "an unsigned tag";
    EXPECT_EQ(posted(VLGitRepositoryDidChangeNotification), 0) << "verifying changes nothing";
}

INSTANTIATE_TEST_SUITE_P(BothForms, ManagerCommandForms,
                         ::testing::Values(Form::Synchronous, Form::Asynchronous),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             // GoogleTest appends this to the test's name, so it must be unique
                             // among the parameters and free of spaces and dashes.
                             return info.param == Form::Synchronous ? "synchronous" : "asynchronous";
                         });
