/*
 * Runs tag creation, deletion, restoring and signature checks against a git repository on disk,
 * then compares what the commands report with what git itself says. The commands answer through
 * completion handlers, so the fixture's helpers start one, pump the main queue until its handler
 * has run and return what it delivered, which lets the tests read as straight sequences. Tests
 * that sign must make a key first, because that sets GNUPGHOME for the whole process and so for
 * the child processes; TearDown undoes it.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGPGSignature.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTagManager.h"

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>

namespace {

// The tag manager's commands over a real repository, with a real gpg in a home of its own.
class TagCommands : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository();
        // Annotated tag objects carry a tagger line, so git needs an identity. Keeping it in the
        // repository's config makes the tests independent of the machine's settings.
        folders.git({"config", "user.name", "Tagger"}, "repo");
        folders.git({"config", "user.email", "tagger@example.com"}, "repo");
        record = makeRecord("repo");
        manager = VLGitTagManager::managerWithRepository(record);
    }

    void TearDown() override
    {
        // Null in tests that made no key. Otherwise the agent is killed while GNUPGHOME still
        // names its home, since gpgconf finds the agent through that variable, and before the
        // directory goes away with the fixture.
        if (gnupgHome) {
            QProcess::execute(QStringLiteral("gpgconf"), {QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
            qunsetenv("GNUPGHOME");
        }
        ModelFixture::TearDown();
    }

    // Makes a key without passphrase; answers its fingerprint.
    QString makeKey(const QString& userID)
    {
        // The home is made on the first call, and later keys would join it.
        if (!gnupgHome) {
            gnupgHome = std::make_unique<QTemporaryDir>();
            qputenv("GNUPGHOME", QFile::encodeName(gnupgHome->path()));
        }
        QProcess gpg;
        // Loopback mode with an empty passphrase keeps gpg from prompting, which would stall an
        // unattended run. The last argument means the key does not expire.
        gpg.start(QStringLiteral("gpg"), {"--batch", "--pinentry-mode", "loopback", "--passphrase", "",
                                          "--quick-gen-key", userID, "default", "default", "never"});
        EXPECT_TRUE(gpg.waitForFinished(60000));
        gpg.start(QStringLiteral("gpg"), {"--batch", "--with-colons", "--list-secret-keys", userID});
        EXPECT_TRUE(gpg.waitForFinished(60000));
        // In colon output the fingerprint is the tenth field, index 9 after the split. The first
        // fpr line belongs to the primary key; those of subkeys follow it.
        for (const QByteArray& line : gpg.readAllStandardOutput().split('\n'))
            if (line.startsWith("fpr:"))
                return QString::fromLatin1(line.split(':').value(9));
        ADD_FAILURE() << "no key made";
        return {};
    }

    // Start receives a callable that it must have called once the command is over. The flag lives
    // in this frame, so that call has to come before wait returns; it is atomic so that it may
    // come from another thread.
    template <class Start> void wait(Start start)
    {
        std::atomic<bool> done = false;
        start([&] { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
    }

    // Answers nullopt when the command fails. An empty message asks for a lightweight tag. The
    // handler copies finished, a parameter of a lambda that returns as soon as the command has
    // started, but may refer to the locals here, which last until wait returns.
    std::optional<VLGitTagInfo> create(const QString& name, const QString& start, const QString& message,
                                       bool signs = false, const QString& key = {}, ErrorPtr* error = nullptr)
    {
        std::optional<VLGitTagInfo> created;
        wait([&](auto finished) {
            manager->createTagWithName(name, start, message, signs, key,
                                       [&, finished](const std::optional<VLGitTagInfo>& info, const ErrorPtr& e) {
                                           created = info;
                                           if (error)
                                               *error = e;
                                           // Comes last, because it ends the wait: the results
                                           // must be stored by then.
                                           finished();
                                       });
        });
        return created;
    }

    // Takes the command as a member pointer, so one helper serves any command of this signature. A
    // null answer means success.
    ErrorPtr run(void (VLGitTagManager::*command)(const QList<VLGitTagInfo>&, VLGitManager::CompletionHandler),
                 const QList<VLGitTagInfo>& infos)
    {
        ErrorPtr error;
        wait([&](auto finished) {
            (manager.get()->*command)(infos, [&, finished](const ErrorPtr& e) {
                error = e;
                finished();
            });
        });
        return error;
    }

    // The names are handed over even when there is an error, since a restore can succeed in part.
    ErrorPtr restore(const QList<VLGitTagInfo>& infos, QStringList* restored = nullptr)
    {
        ErrorPtr error;
        wait([&](auto finished) {
            manager->restoreTags(infos, [&, finished](const QStringList& names, const ErrorPtr& e) {
                if (restored)
                    *restored = names;
                error = e;
                finished();
            });
        });
        return error;
    }

    std::optional<VLGPGSignature> verify(const QString& name, ErrorPtr* error = nullptr)
    {
        std::optional<VLGPGSignature> result;
        wait([&](auto finished) {
            manager->verifyGPGSignatureForTagWithName(
                name, [&, finished](const std::optional<VLGPGSignature>& signature, const ErrorPtr& e) {
                    result = signature;
                    if (error)
                        *error = e;
                    finished();
                });
        });
        return result;
    }

    // For-each-ref prints nothing for a missing ref, so an empty string means there is no such
    // tag. For an annotated tag the value is the tag object's hash, for a lightweight one the
    // commit's.
    QString refValue(const QString& name) const
    {
        return QString::fromLatin1(
            folders.git({"for-each-ref", "--format=%(objectname)", "refs/tags/" + name}, "repo").trimmed());
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitTagManager> manager;
    // Set only by makeKey; being non-null also tells TearDown that there is an agent to stop.
    std::unique_ptr<QTemporaryDir> gnupgHome;
};

} // namespace

TEST_F(TagCommands, createsLightweightAndAnnotatedTagsAtTheStartNotAtABranchOfTheTagsName)
{
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // The branch stays on the first commit while HEAD moves on, so a tag that ignored its start
    // would show the wrong hash.
    folders.git({"branch", "v1"}, "repo");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    const auto light = create("light", "refs/heads/v1", {});
    ASSERT_TRUE(light);
    EXPECT_TRUE(light->objectHash.isEmpty());
    EXPECT_EQ(light->commitHash, first);
    EXPECT_EQ(refValue("light"), first);

    // Git's default message cleanup would drop the line beginning with #, so this text shows
    // whether it was bypassed.
    const auto annotated = create("v1", "HEAD", "Release\n\n# not a comment\n");
    ASSERT_TRUE(annotated);
    EXPECT_EQ(refValue("v1"), annotated->objectHash);
    EXPECT_EQ(folders.git({"cat-file", "-t", annotated->objectHash}, "repo").trimmed(), "tag");
    EXPECT_EQ(annotated->message, "Release\n\n# not a comment\n") << "the message is kept verbatim";

    ErrorPtr error;
    EXPECT_FALSE(create("v1", "HEAD", {}, false, {}, &error)) << "an existing tag is not replaced";
    EXPECT_TRUE(error);
    EXPECT_EQ(refValue("v1"), annotated->objectHash);
    // The first could pass for a command line option; git forbids two dots and spaces in ref
    // names.
    for (const QString& bad : {QStringLiteral("-x"), QStringLiteral("a..b"), QStringLiteral("with space")}) {
        error.reset();
        EXPECT_FALSE(create(bad, "HEAD", {}, false, {}, &error)) << bad.toStdString();
        EXPECT_TRUE(error);
    }
    EXPECT_FALSE(create("signed", "HEAD", "msg", true, {}, &error)) << "signing without a key is refused";
    EXPECT_TRUE(refValue("signed").isEmpty());
}

TEST_F(TagCommands, deletesAllOrNoneAndOnlyTagsThatStillNameTheirObject)
{
    const auto a = create("a", "HEAD", {});
    const auto b = create("b", "HEAD", "B");
    ASSERT_TRUE(a && b);
    // A lightweight tag at the same commit differs only in name, so this copy describes "moved" as
    // first made. The forced tag below then points it at the newer commit, leaving the info stale.
    VLGitTagInfo moved = *a;
    moved.name = "moved";
    folders.git({"tag", "moved", "HEAD"}, "repo");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    folders.git({"tag", "-f", "moved", "HEAD"}, "repo");

    // The stale tag comes last, so deleting one by one would already have removed a and b.
    EXPECT_TRUE(run(&VLGitTagManager::deleteTags, {*a, *b, moved})) << "a tag moved since fails the deletion";
    EXPECT_FALSE(refValue("a").isEmpty()) << "nothing was deleted";
    EXPECT_FALSE(refValue("b").isEmpty());

    EXPECT_FALSE(run(&VLGitTagManager::deleteTags, {*a, *b}));
    EXPECT_TRUE(refValue("a").isEmpty());
    EXPECT_TRUE(refValue("b").isEmpty());
    EXPECT_TRUE(run(&VLGitTagManager::deleteTags, {*a})) << "a tag that is gone is an error";
}

TEST_F(TagCommands, restoresTheSameObjectsAndReportsWhatItCouldNotRestore)
{
    const auto a = create("a", "HEAD", {});
    const auto b = create("b", "HEAD", "B");
    ASSERT_TRUE(a && b);
    ASSERT_FALSE(run(&VLGitTagManager::deleteTags, {*a, *b}));
    // HEAD has not moved, so this tag equals the deleted one, yet it still counts as being in the
    // way.
    folders.git({"tag", "a", "HEAD"}, "repo");

    // The first is in the way; the second is still restored, and named as such.
    QStringList restored;
    EXPECT_TRUE(restore({*a, *b}, &restored));
    // Deleting a ref leaves its tag object in the object store, so the old hash can be pointed to
    // again.
    EXPECT_EQ(refValue("b"), b->objectHash) << "the kept tag object, not a new one";
    EXPECT_EQ(restored, QStringList{"b"});
}

TEST_F(TagCommands, signsWithTheChosenKeyAndVerifiesGoodBadAndUnknownKeys)
{
    const QString key = makeKey("Tagger <tagger@example.com>");
    ASSERT_FALSE(key.isEmpty());
    const auto signedTag = create("signed", "HEAD", "Signed release", true, key);
    ASSERT_TRUE(signedTag);
    auto signature = verify("signed");
    ASSERT_TRUE(signature);
    EXPECT_TRUE(signature->isGoodSignature());
    EXPECT_EQ(signature->fingerprint().value_or(QString()), key);
    EXPECT_EQ(signature->email().value_or(QString()), "tagger@example.com");

    // A signed tag object whose message was changed afterwards.
    QByteArray object = folders.git({"cat-file", "tag", "refs/tags/signed"}, "repo");
    // The signature covers the message, so changing the text and keeping the signature block makes
    // the two disagree.
    object.replace("Signed release", "Forged release");
    QProcess mktag;
    mktag.setWorkingDirectory(folders.path("repo"));
    mktag.start(QStringLiteral("git"), {"hash-object", "-t", "tag", "-w", "--stdin", "--literally"});
    mktag.write(object);
    // With --stdin git reads until end of input, so it would not finish while the channel stayed
    // open.
    mktag.closeWriteChannel();
    ASSERT_TRUE(mktag.waitForFinished());
    folders.git({"update-ref", "refs/tags/forged", QString::fromLatin1(mktag.readAllStandardOutput().trimmed())},
                "repo");
    signature = verify("forged");
    ASSERT_TRUE(signature) << "a bad signature is a result, not an error";
    EXPECT_EQ(signature->status(), VLGPGSignature::Status::Bad);

    // Checked where the key is not known.
    folders.git({"config", "gpg.program", "gpg"}, "repo");
    const QByteArray home = qgetenv("GNUPGHOME");
    QTemporaryDir otherHome;
    // An empty home holds no public keys. The variable is put back straight after the check,
    // because the later verification needs the key and TearDown needs the home whose agent it
    // stops.
    qputenv("GNUPGHOME", QFile::encodeName(otherHome.path()));
    signature = verify("signed");
    qputenv("GNUPGHOME", home);
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->status(), VLGPGSignature::Status::CannotBeChecked);

    create("plain", "HEAD", "No signature");
    signature = verify("plain");
    ASSERT_TRUE(signature);
    EXPECT_FALSE(signature->isSigned());

    // Deleted and restored: the same signed object, still good.
    ASSERT_FALSE(run(&VLGitTagManager::deleteTags, {*signedTag}));
    ASSERT_FALSE(restore({*signedTag}));
    // An equal hash means equal content, signature included.
    EXPECT_EQ(refValue("signed"), signedTag->objectHash);
    signature = verify("signed");
    ASSERT_TRUE(signature);
    EXPECT_TRUE(signature->isGoodSignature());
}
