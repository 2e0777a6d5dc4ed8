/*
 * Runs git against a temporary repository, reloads its tags through the tag manager and checks the
 * records and the announced changeset. The fixture's reload helper clears the recorder, starts the
 * asynchronous reload and pumps the main queue until the completion handler has run. It answers
 * the last changeset posted, or nothing when the reload announced none. The tests change tags with
 * git, or records in the main context, between two calls, so a changeset shows what the latest
 * reload had to correct.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryGPGHome.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTagManager.h"

#include <atomic>

namespace {

class TagUpdate : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Recording starts before a test's body runs, so the announcement of its first reload is
        // caught too.
        notifications.record(VLGitRepositoryDidUpdateTagsNotification);
    }

    // Reloads and waits until the save reached the main context; answers the announced changeset.
    std::optional<VLUpdateChangeset> reload(const std::shared_ptr<VLGitRepository>& record)
    {
        // Without this, a reload that announces nothing would answer the changeset of the one
        // before it.
        notifications.clear();
        // The handler sets the flag after it wrote reloadError, and the atomic store makes that
        // write visible to the thread that polls.
        std::atomic<bool> done = false;
        ErrorPtr reloadError;
        VLGitTagManager::managerWithRepository(record)->reloadWithCompletionHandler([&](const ErrorPtr& e) {
            reloadError = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        // Runs what is still queued after the handler, so that the recorder is read only once the
        // save was delivered.
        drainMainQueue();
        EXPECT_FALSE(reloadError);
        const auto posted = notifications.named(VLGitRepositoryDidUpdateTagsNotification);
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    QString hashOf(const QString& revision) const
    {
        // Git ends its output with a newline, which would make the comparison with a record's hash
        // fail. For an annotated tag, rev-parse answers the tag object, not the commit.
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    }
};

} // namespace

TEST_F(TagUpdate, followsLightweightAndAnnotatedTagsAndTheirMoves)
{
    folders.makeRepository();
    // An annotated tag stores its tagger, so git needs an identity whatever the machine's own
    // configuration holds.
    folders.git({"config", "user.name", "Someone"}, "repo");
    folders.git({"config", "user.email", "someone@example.com"}, "repo");
    folders.git({"tag", "light"}, "repo");
    folders.git({"tag", "-a", "annotated", "-m", "Release one\n\nNotes"}, "repo");
    // A branch of the same name must not be taken for the tag.
    folders.git({"branch", "light"}, "repo");
    const auto record = makeRecord("repo");

    auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->insertedObjectsCount(), 2u);
    const auto light = record->tagForRefName("light");
    const auto annotated = record->tagForRefName("annotated");
    ASSERT_TRUE(light && annotated);
    EXPECT_FALSE(light->isAnnotatedTag());
    EXPECT_EQ(light->commitHash(), hashOf("HEAD"));
    EXPECT_TRUE(annotated->isAnnotatedTag());
    EXPECT_EQ(annotated->objectHash(), hashOf("refs/tags/annotated"));
    EXPECT_EQ(annotated->commitHash(), hashOf("HEAD")) << "peeled to its commit";
    EXPECT_EQ(annotated->message(), "Release one\n\nNotes\n");

    EXPECT_FALSE(reload(record)) << "an unchanged refresh announces nothing";

    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "second");
    // The IDs are taken now, since the record of a deleted tag can no longer be looked up by name
    // after the reload.
    const ObjectID lightID = light->objectID();
    const ObjectID annotatedID = annotated->objectID();
    folders.git({"tag", "-f", "light"}, "repo");
    folders.git({"tag", "-d", "annotated"}, "repo");
    folders.git({"tag", "-a", "light2", "-m", "Later"}, "repo");
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    // A moved tag keeps its record: it counts as updated, not as one deletion and one insertion.
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{lightID});
    EXPECT_EQ(changeset->deletedObjectIDs(), QSet<ObjectID>{annotatedID});
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);
    EXPECT_EQ(record->tagForRefName("light")->commitHash(), hashOf("HEAD"));
    EXPECT_FALSE(record->tagForRefName("annotated"));

    // Turning the lightweight tag into an annotated one sets object and message together.
    folders.git({"tag", "-f", "-a", "light", "-m", "Now annotated"}, "repo");
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{lightID});
    EXPECT_EQ(record->tagForRefName("light")->objectHash(), hashOf("refs/tags/light"));
    EXPECT_EQ(record->tagForRefName("light")->message(), "Now annotated\n");
}

TEST_F(TagUpdate, reloadsWriteOnlyChangedTagsAndFollowRecordsChangedBehindThem)
{
    folders.makeRepository();
    // Taken before the second commit, after which HEAD names another one.
    const QString first = hashOf("HEAD");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "second");
    for (const char* name : {"t1", "t2", "t3"})
        folders.git({"tag", name, first}, "repo");
    const auto record = makeRecord("repo");
    ASSERT_TRUE(reload(record));
    EXPECT_FALSE(reload(record));

    folders.git({"tag", "-f", "t2", "main"}, "repo");
    auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{record->tagForRefName("t2")->objectID()});
    EXPECT_EQ(changeset->insertedObjectsCount() + changeset->deletedObjectsCount(), 0u);

    // Written in the main context: the next reload puts git's values back.
    record->tagForRefName("t1")->setCommitHash(hashOf("main"));
    // Git's own tags stay as they were, so the reload has to notice that the records differ: t1
    // holds a wrong hash and t3 has no record.
    mainContext().deleteObject(record->tagForRefName("t3"));
    ASSERT_TRUE(mainContext().save(nullptr));
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(record->tagForRefName("t1")->commitHash(), first);
    ASSERT_TRUE(record->tagForRefName("t3"));
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);

    // The removed repository's kept listing goes with it.
    const auto kept = VLGitKeptRefListings::sharedListings().tagListingForRepository(*record);
    // Proves that the listing held something, without which the zero after the deletion would show
    // nothing.
    EXPECT_GT(kept->keptBytes(), 0);
    mainContext().deleteObject(record);
    ASSERT_TRUE(mainContext().save(nullptr));
    EXPECT_EQ(kept->keptBytes(), 0);
}

// Whether a tag is signed comes from git's listing. A record read from a store that had no such value
// yet (unsigned, as its default) gets it at the next reload that reads the tag, though its tag
// object is the same.
TEST_F(TagUpdate, aTagRecordKnowsWhetherItIsSignedAndOneThatDoesNotLearnsItAtTheNextReload)
{
    TemporaryGPGHome gnupg;
    const QString key = gnupg.makeKey(QStringLiteral("Tagger <tagger@example.com>"));
    folders.makeRepository();
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "Signed", "signed"}, "repo");
    // Has a tag object but no signature, so a check that took every annotated tag for a signed one
    // would fail here.
    folders.git({"tag", "-a", "-m", "Unsigned", "annotated"}, "repo");
    folders.git({"tag", "light"}, "repo");
    const auto record = makeRecord("repo");
    ASSERT_TRUE(reload(record));
    const struct {
        const char* name;
        bool hasSignature;
    } cases[] = {{"signed", true}, {"annotated", false}, {"light", false}};
    for (const auto& testCase : cases) {
        const auto tag = record->tagForRefName(QString::fromLatin1(testCase.name));
        ASSERT_TRUE(tag) << testCase.name;
        EXPECT_EQ(tag->hasSignature(), testCase.hasSignature) << testCase.name;
    }

    // Stores the default over the value read, which leaves the record as an older store would have
    // it.
    record->tagForRefName("signed")->setHasSignature(false);
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{record->tagForRefName("signed")->objectID()});
    EXPECT_TRUE(record->tagForRefName("signed")->hasSignature());
}
