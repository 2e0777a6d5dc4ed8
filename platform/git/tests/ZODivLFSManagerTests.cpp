/*
 * Drives ZODivLFSManager against real temporary repositories with the installed git-lfs, and skips
 * where there is none. What the manager did is read from git's side: the local configuration, the
 * hooks, the bytes of .gitattributes, and the "filter" attribute git gives a path. The tests go
 * from installing and uninstalling, through tracking and untracking of patterns, to listing stored
 * files and replacing pointers by content. Most install Git LFS first, since the tracking and the
 * filters they look at build on it.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivLFSManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Asks git itself to run "lfs version", so git-lfs counts as installed only where git finds it as
// a subcommand.
bool hasGitLFS()
{
    TemporaryRepository temp;
    return temp.gitStatus({QStringLiteral("lfs"), QStringLiteral("version")}) == 0;
}

// A missing file and an empty one both read as empty, so a comparison with QByteArray() holds
// whether a removal of the last pattern empties .gitattributes or deletes it.
QByteArray attributes(const TemporaryRepository& temp)
{
    QFile file(temp.path(QStringLiteral("repo/.gitattributes")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The repository's own configuration and its hooks, each with its text.
std::string configAndHooks(const TemporaryRepository& temp)
{
    // "--local" keeps the user's global and system settings out of the snapshot.
    QString text = QString::fromUtf8(temp.git({"config", "--local", "--list"}, "repo"));
    const QDir hooks(temp.path(QStringLiteral("repo/.git/hooks")));
    // Sorted by name, so that two snapshots of the same hooks are the same text.
    for (const QString& name : hooks.entryList({}, QDir::Files, QDir::Name)) {
        // Git never runs the ".sample" files its template puts here.
        if (name.endsWith(QLatin1String(".sample")))
            continue;
        QFile hook(hooks.filePath(name));
        // The permissions belong to the snapshot because git skips a hook that is not executable:
        // one restored with its text but without that bit would be lost all the same.
        text += QStringLiteral("\n%1 (%2):\n").arg(name).arg(int(hook.permissions()));
        if (hook.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(hook.readAll());
    }
    return text.toStdString();
}

} // namespace

// git-lfs stops at a hook of its own name that is not its own, and at a locked configuration,
// after it wrote part of its set-up (and an uninstall that cannot write says it succeeded).
TEST(ZODivLFSManager, aFailingInstallOrUninstallLeavesTheConfigurationAndHooksAsTheyWere)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    struct Case {
        const char* name;
        // Also chooses the operation: true sets Git LFS up first and then tests the uninstall,
        // false tests the install.
        bool installedBefore;
        const char* hookOfItsOwn; // a hook git-lfs would write, already there and not git-lfs's
        bool configurationLocked;
    };
    const Case cases[] = {
        {"install over a pre-push hook of the user's", false, "pre-push", false},
        {"install over a post-merge hook of the user's", false, "post-merge", false},
        {"install with a locked configuration", false, nullptr, true},
        {"uninstall with a locked configuration", true, nullptr, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryRepository temp;
        const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(temp.makeRepository()));
        // Done before the lock is written, as this set-up has to write the configuration itself.
        if (testCase.installedBefore)
            temp.git({"lfs", "install", "--local"}, "repo");
        if (testCase.hookOfItsOwn)
            temp.writeFile(QStringLiteral("repo/.git/hooks/") + QLatin1String(testCase.hookOfItsOwn),
                           "#!/bin/sh\necho mine\n");
        // Git creates config.lock to change the configuration and gives up when it already exists.
        // Reading needs no lock, so the snapshots still work while it stands.
        if (testCase.configurationLocked)
            temp.writeFile(QStringLiteral("repo/.git/config.lock"), "");
        // Taken after the preparations, so the user's hook, or the set-up already installed, is
        // part of what must come back.
        const std::string before = configAndHooks(temp);

        ErrorPtr error;
        const bool succeeded = testCase.installedBefore ? manager.uninstallGitLFS(&error)
                                                        : manager.installGitLFS(&error);
        EXPECT_FALSE(succeeded);
        ASSERT_TRUE(error);
        if (testCase.installedBefore) {
            EXPECT_TRUE(error->localizedFailureReason().contains("Git LFS stays enabled"))
                << "git-lfs said it succeeded: the alert says what is left";
        }
        EXPECT_EQ(configAndHooks(temp), before);
    }
}

TEST(ZODivLFSManager, tracksPatternsAndReportsOnlyThoseThatAreNew)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    TemporaryRepository temp;
    const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(temp.makeRepository()));
    ErrorPtr error;
    ASSERT_TRUE(manager.installGitLFS(&error)) << (error ? error->debugDescription().toStdString() : "");

    const QString name =
        ZODivLFSManager::stringByEscapingReservedGitPatternCharacters(QStringLiteral("a[1].bin"));
    // The brackets are escaped because they would form a character class: unescaped, "a[1].bin"
    // matches "a1.bin" and not the file of that name.
    EXPECT_EQ(name, QStringLiteral("a\\[1\\].bin"));
    std::optional<QStringList> added =
        manager.addTrackedFilePatterns({QStringLiteral("*.psd"), name}, &error);
    ASSERT_TRUE(added) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(*added, (QStringList{QStringLiteral("*.psd"), name}));
    // The escaped name matches only itself.
    temp.writeFile(QStringLiteral("repo/a[1].bin"), "x");
    temp.writeFile(QStringLiteral("repo/a1.bin"), "x");
    // check-attr prints "<path>: filter: <value>", and the value is "lfs" where a tracking line
    // matches, "unspecified" where none does.
    EXPECT_TRUE(temp.git({"check-attr", "filter", "--", "a[1].bin"}, "repo").endsWith(": lfs\n"));
    EXPECT_TRUE(temp.git({"check-attr", "filter", "--", "a1.bin"}, "repo").endsWith(": unspecified\n"));

    // One known and one new pattern in a single call: the result names just the new one, which is
    // what an undo may remove without touching earlier tracking.
    added = manager.addTrackedFilePatterns({QStringLiteral("*.psd"), QStringLiteral("*.zip")}, &error);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, QStringList{QStringLiteral("*.zip")}) << "*.psd was tracked before";

    ASSERT_TRUE(manager.removeTrackedFilePatterns({QStringLiteral("*.zip")}, &error))
        << (error ? error->debugDescription().toStdString() : "");
    // git-lfs mangles the backslashes of an escaped pattern it is to untrack: its line is taken out
    // of the attributes file instead, the other lines kept as they were.
    const QByteArray before = attributes(temp);
    // `before` was read after "*.zip" had gone, so it holds the lines of "*.psd" and of the
    // escaped name, and the latter is the one difference expected below.
    ASSERT_TRUE(manager.removeTrackedFilePatterns({name}, &error))
        << (error ? error->debugDescription().toStdString() : "");
    const std::optional<QList<ZODivLFSTrackingEntry>> entries = manager.allTrackingEntries(&error);
    ASSERT_TRUE(entries);
    QStringList patterns;
    for (const ZODivLFSTrackingEntry& entry : *entries)
        patterns.append(entry.pattern);
    EXPECT_EQ(patterns, QStringList{QStringLiteral("*.psd")});
    QByteArray expected = before;
    expected.replace("a\\[1\\].bin filter=lfs diff=lfs merge=lfs -text\n", "");
    EXPECT_EQ(attributes(temp), expected);
    EXPECT_TRUE(temp.git({"check-attr", "filter", "--", "a[1].bin"}, "repo").endsWith(": unspecified\n"));
    // The bracket is escaped but the star is not, so the pattern is neither a plain name nor free
    // of escapes, and it is refused.
    EXPECT_FALSE(manager.addTrackedFilePatterns({QStringLiteral("a\\[*.bin")}, &error)) << "half escaped";
    EXPECT_FALSE(manager.addTrackedFilePatterns({QStringLiteral("--help")}, &error))
        << "no option through a pattern";
}

// git-lfs writes and lists a space of a pattern as "[[:space:]]": a file name with a space tracked
// again is not new, so undoing that second tracking keeps the first; removing the name, also one
// with escaped characters, takes its line out; and the pattern as listed, removed and tracked again
// (a removal from the list, undone), tracks the file again.
TEST(ZODivLFSManager, aPatternWithASpaceIsKnownAsGitLFSWritesIt)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    // The second name needs both treatments at once: its brackets are escaped, its spaces are
    // rewritten.
    for (const QString& fileName : {QStringLiteral("my file.bin"), QStringLiteral("my [1] file.bin")}) {
        SCOPED_TRACE(fileName.toStdString());
        TemporaryRepository temp;
        const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(temp.makeRepository()));
        ErrorPtr error;
        ASSERT_TRUE(manager.installGitLFS(&error));
        temp.writeFile(QStringLiteral("repo/") + fileName, "x");
        const QString pattern = ZODivLFSManager::stringByEscapingReservedGitPatternCharacters(fileName);
        std::optional<QStringList> added = manager.addTrackedFilePatterns({pattern}, &error);
        ASSERT_TRUE(added) << (error ? error->debugDescription().toStdString() : "");
        // The pattern comes back in the caller's spelling, not in the one git-lfs writes to the
        // file.
        EXPECT_EQ(*added, QStringList{pattern});
        EXPECT_TRUE(temp.git({"check-attr", "filter", "--", fileName}, "repo").endsWith(": lfs\n"));
        added = manager.addTrackedFilePatterns({pattern}, &error);
        ASSERT_TRUE(added);
        EXPECT_EQ(*added, QStringList()) << "tracked before";

        const std::optional<QList<ZODivLFSTrackingEntry>> entries = manager.allTrackingEntries(&error);
        ASSERT_TRUE(entries && entries->size() == 1) << attributes(temp).toStdString();
        // Kept before the removal: this is the spelling a user sees in the list, and it is added
        // and removed below in place of `pattern`.
        const QString listed = entries->first().pattern;

        const bool removed = manager.removeTrackedFilePatterns({pattern}, &error);
        EXPECT_TRUE(removed) << (error ? error->debugDescription().toStdString() : "");
        EXPECT_EQ(attributes(temp), QByteArray());
        EXPECT_TRUE(temp.git({"check-attr", "filter", "--", fileName}, "repo").endsWith(": unspecified\n"));

        // The listed spelling must not be escaped a second time, or its "[[:space:]]" would stand
        // for literal brackets and the file would stay untracked.
        added = manager.addTrackedFilePatterns({listed}, &error);
        ASSERT_TRUE(added) << listed.toStdString() << ": "
                           << (error ? error->debugDescription().toStdString() : "");
        EXPECT_TRUE(temp.git({"check-attr", "filter", "--", fileName}, "repo").endsWith(": lfs\n"));
        EXPECT_TRUE(manager.removeTrackedFilePatterns({listed}, &error));
        EXPECT_EQ(attributes(temp), QByteArray());
    }
}

TEST(ZODivLFSManager, installAndUninstallChangeOnlyTheRepositorysConfiguration)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(repo));
    // Without "--local", "git lfs install" writes its filters to the global configuration, the
    // file this variable names for git.
    const QString global = qEnvironmentVariable("GIT_CONFIG_GLOBAL");
    const auto globalText = [&] {
        QFile file(global);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = globalText();
    ErrorPtr error;
    ASSERT_TRUE(manager.installGitLFS(&error));
    EXPECT_TRUE(temp.git({"config", "--local", "filter.lfs.process"}, "repo").contains("git-lfs"));
    EXPECT_TRUE(QFile::exists(temp.path("repo/.git/hooks/post-checkout")));
    // Runs between install and uninstall, while the hooks and filters are in place.
    EXPECT_TRUE(manager.update(&error));
    ASSERT_TRUE(manager.uninstallGitLFS(&error));
    // "git config" exits with a status other than 0 when the key is not set.
    EXPECT_NE(temp.gitStatus({"config", "--local", "filter.lfs.process"}, "repo"), 0);
    EXPECT_FALSE(QFile::exists(temp.path("repo/.git/hooks/post-checkout")));
    EXPECT_EQ(globalText(), before);
}

// git-lfs sets up its hooks whenever "track" runs, also to list: a look at the patterns of a
// repository without Git LFS (or where it was uninstalled) would set it up again.
TEST(ZODivLFSManager, listingThePatternsLeavesARepositoryWithoutGitLFSAsItWas)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    TemporaryRepository temp;
    const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(temp.makeRepository()));
    // Written by hand rather than through the manager, so no tracking command has had a chance to
    // set up hooks before the listing.
    temp.writeFile(QStringLiteral("repo/.gitattributes"), "*.psd filter=lfs diff=lfs merge=lfs -text\n");
    ErrorPtr error;
    const std::optional<QList<ZODivLFSTrackingEntry>> entries = manager.allTrackingEntries(&error);
    ASSERT_TRUE(entries) << (error ? error->debugDescription().toStdString() : "");
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->first().pattern, QStringLiteral("*.psd"));
    // pre-push is one of the hooks git-lfs installs, so its absence shows that the listing set up
    // nothing.
    EXPECT_FALSE(QFile::exists(temp.path("repo/.git/hooks/pre-push")));
}

TEST(ZODivLFSManager, listsTheFilesItStoresAndChecksOutTheirContentOverPointers)
{
    if (!hasGitLFS())
        GTEST_SKIP() << "git-lfs is not installed";
    TemporaryRepository temp;
    const ZODivLFSManager manager(ZODivRepository::repositoryWithPath(temp.makeRepository()));
    ErrorPtr error;
    ASSERT_TRUE(manager.installGitLFS(&error));
    std::optional<QList<ZODivLFSTrackedFile>> files = manager.allTrackedFiles(&error);
    // Having no files is an empty list; an optional without a value would mean that the listing
    // failed.
    ASSERT_TRUE(files) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(files->isEmpty()) << "nothing before the first commit";

    // The pattern has to be tracked before "git add", since it is then that the filter stores the
    // content and puts a pointer in its place in the commit.
    ASSERT_TRUE(manager.addTrackedFilePatterns({QStringLiteral("*.bin")}, &error));
    temp.writeFile(QStringLiteral("repo/a b.bin"), "abc");
    temp.writeFile(QStringLiteral("repo/Über.bin"), "x");
    temp.writeFile(QStringLiteral("repo/plain.txt"), "text");
    temp.git({"add", "."}, "repo");
    temp.git({"commit", "-q", "-m", "files"}, "repo");
    // The working tree holds a pointer where a clone without the objects' download would.
    temp.writeFile(QStringLiteral("repo/a b.bin"), temp.git({"cat-file", "blob", "HEAD:a b.bin"}, "repo"));

    // Asks the manager anew on each call, so the same rows can be compared before and after the
    // checkout. A failed listing gives no rows and thus fails the comparison.
    const auto listed = [&] {
        QStringList rows;
        if (const auto stored = manager.allTrackedFiles(&error))
            for (const ZODivLFSTrackedFile& file : *stored)
                rows.append(
                    QStringLiteral("%1 %2 %3")
                        .arg(file.filePath)
                        .arg(file.size)
                        .arg(file.isCheckedOut ? QStringLiteral("checked out") : QStringLiteral("pointer")));
        return rows;
    };
    // The size is that of the stored content, 3 for "abc", although the working tree holds the
    // longer pointer text. The umlaut arrives as typed, not in git's quoted form, and plain.txt is
    // left out because no pattern tracks it.
    EXPECT_EQ(listed(), (QStringList{"a b.bin 3 pointer", "Über.bin 1 checked out"}));
    // Needs no server: "git add" above left the content in the repository's own LFS storage.
    ASSERT_TRUE(manager.checkout(&error)) << (error ? error->debugDescription().toStdString() : "");
    QFile file(temp.path(QStringLiteral("repo/a b.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abc");
    EXPECT_EQ(listed(), (QStringList{"a b.bin 3 checked out", "Über.bin 1 checked out"}));
}
