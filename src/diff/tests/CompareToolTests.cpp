/*
 * Checks how external compare and merge tools are found, chosen and launched. The first tests feed
 * the shared tool loader folders of property lists and scripts; the others launch a fake tool
 * through real git commands and read back what its script recorded. The loader, the user defaults
 * and the environment are shared by the whole process, so tests set what they depend on and the
 * launch fixture undoes its changes to PATH and the defaults. Completions arrive through the main
 * queue, which the fixture's helpers pump until a result is there.
 */
#include "Error.h"
#include "GitRunner.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RepositoryFingerprint.h"
#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Creates the parent folders and replaces an existing file. It returns void because ASSERT_TRUE
// may only be used in a function without a return value.
void writeFile(const QString& path, const QByteArray& contents, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// One tool entry of a CompareTools.plist. The values go into the XML unescaped, so callers must
// avoid characters such as & and <. All five placeholders are filled by a single arg() call, so a
// percent sign inside a value is not taken for a placeholder.
QByteArray definition(const QString& identifier, const QString& name, const QString& script,
                      const QString& program = QStringLiteral("velto-fake-tool"), bool merges = true)
{
    return QStringLiteral(
               "<dict><key>Identifier</key><string>%1</string><key>DisplayName</key><string>%2</string>"
               "<key>ApplicationName</key><string>%3</string><key>LaunchScript</key><string>%4</string>"
               "<key>SupportsMergeTool</key><%5/></dict>")
        .arg(identifier, name, program, script, merges ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// Wraps the entries in an array as the root element, the shape the loader reads definitions from.
QByteArray plist(const QList<QByteArray>& definitions)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>" + definitions.join() +
           "</array></plist>\n";
}

} // namespace

// The definition and the script of a tool are looked up separately: "x" takes its definition from
// the user's folder and its script from the shipped one.
TEST(VLCompareToolLoader, laterFoldersWinByIdentifierAndTheLastExecutableScriptIsTaken)
{
    QTemporaryDir folders;
    const QString shipped = folders.filePath("shipped");
    const QString system = folders.filePath("system");
    const QString user = folders.filePath("user");
    // The identifier "a" occurs twice in this one file; the second entry wins and brings sh as its
    // program and no merge support.
    writeFile(shipped + "/CompareTools.plist",
              plist({definition("x", "Shipped X", "x.sh"), definition("b", "beta", "b.sh"),
                     definition("a", "Alpha", "a.sh"), definition("a", "Alpha Again", "a.sh", "sh", false)}));
    writeFile(shipped + "/x.sh", "#!/bin/sh\n", true);
    writeFile(system + "/x.sh", "#!/bin/sh\n", false); // not executable: never taken
    writeFile(user + "/CompareTools.plist", plist({definition("x", "User X", "x.sh")}));
    // Its root is a dictionary, not an array. Such a file must add no tool and must not keep the
    // folders after it from being read.
    writeFile(folders.filePath("broken/CompareTools.plist"), "<plist><dict/></plist>");

    // A single loader serves the whole process, so what an earlier test loaded is still there
    // until the paths are set again.
    VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    loader.setSearchPaths({shipped, system, folders.filePath("broken"), folders.filePath("missing"), user});
    loader.reloadCompareToolConfigurations();
    QStringList names;
    for (const VLCompareTool& tool : loader.allCompareToolsSortedByName())
        names.append(tool.displayName);
    // Case-sensitive order; the later "a" of the same file, the user's "x".
    EXPECT_EQ(names, (QStringList{"Alpha Again", "User X", "beta"}));
    const std::optional<VLCompareTool> x = loader.compareToolForIdentifier("x");
    ASSERT_TRUE(x);
    // The system folder comes later but its x.sh is not executable, and the user's folder has no
    // script, so the shipped one remains.
    EXPECT_EQ(x->fullLaunchScriptPath, QFileInfo(shipped + "/x.sh").absoluteFilePath());
    EXPECT_FALSE(x->isAvailable()) << "no program of that name on PATH";
    EXPECT_TRUE(loader.compareToolForIdentifier("a")->isAvailable()) << "sh is on PATH";
    // No folder holds an a.sh: a tool can count as available because its program is found while
    // its script path is empty.
    EXPECT_TRUE(loader.compareToolForIdentifier("a")->fullLaunchScriptPath.isEmpty());
    EXPECT_FALSE(loader.compareToolForIdentifier("none"));
    QStringList merging;
    for (const VLCompareTool& tool : loader.allMergeToolsSortedByName())
        merging.append(tool.identifier);
    // "a" drops out because its winning entry does not support merging. The order is that of the
    // display names, "User X" before "beta".
    EXPECT_EQ(merging, (QStringList{"x", "b"}));

    loader.setSearchPaths({folders.filePath("missing")});
    // A reload replaces the earlier list, so a folder that does not exist leaves no tools at all.
    loader.reloadCompareToolConfigurations();
    EXPECT_TRUE(loader.allCompareToolsSortedByName().isEmpty());
}

// No reload is called in this test: setting the paths only marks the folders as unread, and the
// first query reads them.
TEST(VLCompareToolLoader, readsItsFoldersAtTheFirstUseAfterTheirPathsAreSet)
{
    QTemporaryDir folders;
    VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    // As a start sets them: a definition written after that is still read.
    loader.setSearchPaths({folders.filePath("first")});
    writeFile(folders.filePath("first/CompareTools.plist"), plist({definition("a", "Alpha", "a.sh")}));
    writeFile(folders.filePath("second/CompareTools.plist"), plist({definition("b", "Beta", "b.sh")}));
    ASSERT_TRUE(loader.compareToolForIdentifier("a"));
    EXPECT_EQ(loader.compareToolForIdentifier("a")->displayName, "Alpha");

    // New paths discard what was read from the first folder; otherwise "Alpha" would still be
    // listed.
    loader.setSearchPaths({folders.filePath("second")});
    QStringList names;
    for (const VLCompareTool& tool : loader.allCompareToolsSortedByName())
        names.append(tool.displayName);
    EXPECT_EQ(names, QStringList{"Beta"});
    // Leaves the shared loader without folders, since the temporary ones are deleted with this
    // test.
    loader.setSearchPaths({});
}

namespace {

// A repository whose diff and merge tool is a script of the test's own: it records its
// arguments, folder and TMPDIR (and whether that folder is private), writes bin/message to its
// standard error, then ends with the code in bin/code.
class CompareToolLaunchTest : public ModelFixture {
protected:
    // Prepares everything a launch depends on, except the repository, which each test builds and
    // then assigns.
    void SetUp() override
    {
        ModelFixture::SetUp();
        tools = folders.path("tools");
        bin = folders.path("bin");
        record = folders.path("record");
        // This program only has to exist, so that the tool counts as installed; what a launch runs
        // is fake.sh below.
        writeFile(bin + "/velto-fake-tool", "#!/bin/sh\nexit 0\n", true);
        writeFile(tools + "/CompareTools.plist", plist({definition("fake", "Fake Tool", "fake.sh")}));
        // Writes one argument per line, then a pwd line and a tmp line: a comparison with two
        // arguments leaves 4 lines, a merge with four leaves 6. In a merge, bin/merged, if
        // present, is copied over the fourth argument, the file to resolve. Without bin/code the
        // script ends with 0.
        writeFile(tools + "/fake.sh",
                  "#!/bin/sh\n"
                  "for argument do printf '%s\\n' \"$argument\"; done > \"" +
                      record.toUtf8() +
                      "\"\n"
                      "printf 'pwd=%s\\n' \"$(pwd)\" >> \"" +
                      record.toUtf8() +
                      "\"\n"
                      "printf 'tmp=%s %s\\n' \"$TMPDIR\" \"$(stat -c %a \"$TMPDIR\")\" >> \"" +
                      record.toUtf8() +
                      "\"\n"
                      "if [ \"$#\" -eq 4 ] && [ -f \"" +
                      bin.toUtf8() + "/merged\" ]; then cat \"" + bin.toUtf8() +
                      "/merged\" > \"$4\"; fi\n"
                      "cat \"" +
                      bin.toUtf8() +
                      "/message\" >&2 2>/dev/null\n"
                      "exit $(cat \"" +
                      bin.toUtf8() + "/code\" 2>/dev/null || echo 0)\n",
                  true);
        // Saved before the change, so that TearDown can put the exact value back.
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + oldPath);
        // Comes after the change of PATH, because whether a tool is available depends on finding
        // its program there.
        VLCompareToolLoader::sharedInstance().setSearchPaths({tools});
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
        UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffToolIdentifier, "fake");
        UserDefaults::standardUserDefaults().setValue(VLUserDefaultsMergeToolIdentifier, "fake");
    }
    void TearDown() override
    {
        // The environment and the defaults outlive the fixture object; left as they are, they
        // would make later tests pick the fake tool.
        qputenv("PATH", oldPath);
        UserDefaults::standardUserDefaults().removeObject(VLUserDefaultsDiffToolIdentifier);
        UserDefaults::standardUserDefaults().removeObject(VLUserDefaultsMergeToolIdentifier);
        ModelFixture::TearDown();
    }

    // The lines the script wrote, or an empty list when there is no record, which the tests read
    // as "the tool never ran". A record left by an earlier launch would spoil that, so tests
    // remove it before such a check.
    QStringList recorded() const
    {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Turns an asynchronous launch into a call that returns its error, null for success. A timeout
    // also returns null but has failed the test by then.
    ErrorPtr compare(const std::function<void(VLCompareToolController&,
                                              VLCompareToolController::CompletionHandler)>& launch)
    {
        // Two levels: the optional says whether the completion has run, the pointer inside it
        // whether the launch failed. A plain null pointer could not tell success from still
        // waiting.
        std::optional<ErrorPtr> result;
        // The pointer to the controller is a temporary that ends with this statement, so the
        // launch has to complete without the caller keeping the controller alive.
        launch(*VLCompareToolController::controllerWithRepository(repository),
               [&result](const ErrorPtr& error) { result = error; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }, 20000));
        return result.value_or(nullptr);
    }
    // Reloads the status first, so the entry reflects what the test has just done to the
    // repository. A path without an entry gives a default one, not a failure.
    VLGitWorkingTreeEntry entry(const QByteArray& path)
    {
        std::optional<ErrorPtr> result;
        VLGitWorkingTreeManager::managerWithRepository(repository)
            ->reloadStatusWithOptions(0, [&result](const ErrorPtr& error) {
                // Passed on through the main queue, so that result is written on the thread that
                // reads it while pumping.
                MainQueue::async([&result, error] { result = error; });
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
        return repository->workingTree().workingTreeEntryForPath(path).value_or(VLGitWorkingTreeEntry());
    }
    // Like compare(), for a merge: the first value says whether the conflict was resolved, the
    // second holds the error.
    std::pair<bool, ErrorPtr> merge(const VLGitWorkingTreeEntry& conflicted)
    {
        std::optional<std::pair<bool, ErrorPtr>> result;
        VLCompareToolController::controllerWithRepository(repository)
            ->openMergeToolForConflictedEntry(conflicted, [&result](bool resolved, const ErrorPtr& error) {
                result = std::pair(resolved, error);
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }, 20000));
        return result.value_or(std::pair(false, nullptr));
    }
    // Both branches changed "c.txt".
    void makeConflict()
    {
        folders.writeFile("repo/c.txt", "base\n");
        folders.writeFile("repo/d.txt", "base\n");
        folders.commitAll("repo", "base");
        folders.git({"checkout", "-q", "-b", "other"}, "repo");
        folders.writeFile("repo/c.txt", "theirs\n");
        // Deleted here and changed on main below: d.txt becomes a conflict between a deletion and
        // a change, beside the conflicting contents of c.txt.
        folders.git({"rm", "-q", "d.txt"}, "repo");
        folders.commitAll("repo", "theirs");
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/c.txt", "ours\n");
        folders.writeFile("repo/d.txt", "ours\n");
        folders.commitAll("repo", "ours");
        // git merge ends with a code other than 0 when it stops at conflicts, so this confirms
        // that the setup produced them.
        EXPECT_NE(folders.gitStatus({"merge", "-q", "other"}, "repo"), 0);
    }

    QString tools;
    QString bin;
    // A path, not the contents: the file appears only once the script has run.
    QString record;
    QByteArray oldPath;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(CompareToolLaunchTest, eachComparisonHandsGitsFilesToTheToolInAPrivateFolderThatGoesAfterwards)
{
    folders.makeRepository();
    // The leading dash could be taken for an option, and the space and the dollar sign would be
    // split or expanded by a shell that gets the name unquoted.
    folders.writeFile("repo/-dash $name.txt", "one\n");
    folders.commitAll("repo", "one");
    folders.writeFile("repo/-dash $name.txt", "two\n");
    repository = makeRecord("repo");
    const QStringList paths{"-dash $name.txt"};

    ASSERT_FALSE(compare([&](VLCompareToolController& tools, auto done) {
        tools.compareWorkingTreeWithIndexForFilePaths(paths, done);
    }));
    // The lines are the old side, the new side, the folder and TMPDIR with its mode, in this
    // order.
    QStringList lines = recorded();
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    // git hands the old side as a temporary copy and the working-tree file by its path.
    EXPECT_EQ(lines[1], "-dash $name.txt");
    EXPECT_EQ(lines[2], "pwd=" + QFileInfo(folders.path("repo")).canonicalFilePath());
    // From "tmp=/t/x 700", mid(4) drops "tmp=" and the sections at the space give "/t/x" and
    // "700"; the folder's path must therefore hold no space.
    const QString privateFolder = lines[3].mid(4).section(' ', 0, 0);
    EXPECT_EQ(lines[3].section(' ', 1), "700");
    EXPECT_TRUE(lines[0].startsWith(privateFolder)) << "git's own copies go to the private folder";
    // By the time the completion has run, the folder is already gone.
    EXPECT_FALSE(QFileInfo::exists(privateFolder));
    // The command git runs was written once, into the repository's own configuration.
    EXPECT_TRUE(
        folders.git({"config", "--local", "--get", "difftool.velto.cmd"}, "repo").contains("fake.sh"));

    // Without this, the record of the first comparison could pass for that of the second.
    QFile::remove(record);
    // Once staged, the change no longer shows between working tree and index, but does between
    // index and HEAD.
    folders.git({"add", "."}, "repo");
    ASSERT_FALSE(compare([&](VLCompareToolController& tools, auto done) {
        tools.compareIndexWithBaseForFilePaths(paths, done);
    }));
    EXPECT_EQ(recorded().size(), 4) << "staged changes compare too";
}

// Links in TMPDIR where runs of this process once named their folders, and where a crashed run
// left one: no run enters, changes or empties what they point to.
TEST_F(CompareToolLaunchTest, linksPlantedInTheTemporaryFolderLeaveTheirTargetsAsTheyWere)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "one\n");
    folders.commitAll("repo", "one");
    folders.writeFile("repo/a.txt", "two\n");
    repository = makeRecord("repo");
    folders.writeFile("victim/notes.txt", "the user's notes\n");
    folders.writeFile("victim/photos/p1.jpg", "picture\n");
    // Mode 705 differs from the 700 a private folder gets, so a change of permissions that went
    // through a link would show.
    QFile::setPermissions(folders.path("victim"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther);
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("victim"));
    const QFileDevice::Permissions permissions = QFileInfo(folders.path("victim")).permissions();
    QDir().mkpath(folders.path("tmp"));
    // Runs a short process just to obtain the ID of one that has really ended, as a crashed run
    // would leave it in a name.
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForStarted());
    // Read while the process object still has it: once the process has finished, processId()
    // returns 0.
    const qint64 endedID = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QStringList links{QStringLiteral("velto-tool-%1-1").arg(endedID)};
    // Occupies the names for run numbers 1 to 3 of this very process, so that a launch using such
    // a name would meet a link.
    for (int run = 1; run <= 3; ++run)
        links.append(QStringLiteral("velto-tool-%1-%2").arg(::getpid()).arg(run));
    for (const QString& link : links)
        ASSERT_TRUE(QFile::link(folders.path("victim"), folders.path("tmp/" + link)));
    const QByteArray previousTemporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folders.path("tmp")));

    const ErrorPtr error = compare([&](VLCompareToolController& tools, auto done) {
        tools.compareWorkingTreeWithIndexForFilePaths({"a.txt"}, done);
    });
    // Restored before the first ASSERT, since a failing one returns at once and would leave TMPDIR
    // changed for later tests.
    qputenv("TMPDIR", previousTemporaryFolder);
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    const QStringList lines = recorded();
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    const QString privateFolder = lines[3].mid(4).section(' ', 0, 0);
    // The private folder is still created in the given TMPDIR, but under a name that none of the
    // links has.
    EXPECT_EQ(QFileInfo(privateFolder).absolutePath(), folders.path("tmp"));
    EXPECT_FALSE(links.contains(QFileInfo(privateFolder).fileName())) << privateFolder.toStdString();
    EXPECT_EQ(lines[3].section(' ', 1), "700");
    EXPECT_FALSE(QFileInfo::exists(privateFolder));
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("victim"));
    EXPECT_EQ(before, after) << before.differences(after).join('\n').toStdString();
    EXPECT_EQ(QFileInfo(folders.path("victim")).permissions(), permissions);
    // The links themselves must survive too: a launch may neither remove them nor put a folder in
    // their place.
    for (const QString& link : links)
        EXPECT_TRUE(QFileInfo(folders.path("tmp/" + link)).isSymLink()) << link.toStdString();
}

// Covers two refusals before anything runs: a tool whose program is gone, and no tool chosen at
// all. In both the record stays empty or is never reached.
TEST_F(CompareToolLaunchTest, aToolWhoseProgramOrScriptIsMissingIsRefusedWithTheReason)
{
    folders.makeRepository();
    repository = makeRecord("repo");
    QFile::remove(bin + "/velto-fake-tool");
    VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    const ErrorPtr missingProgram = compare([&](VLCompareToolController& tools, auto done) {
        tools.compareWorkingTreeWithIndexForFilePaths({}, done);
    });
    ASSERT_TRUE(missingProgram);
    EXPECT_NE(missingProgram->localizedFailureReason().indexOf("velto-fake-tool"), -1);
    EXPECT_TRUE(recorded().isEmpty());

    // With no identifier stored, the launch must end in an error and not fall back on some tool,
    // even though one is defined.
    UserDefaults::standardUserDefaults().removeObject(VLUserDefaultsDiffToolIdentifier);
    const ErrorPtr none = compare([&](VLCompareToolController& tools, auto done) {
        tools.compareWorkingTreeWithIndexForFilePaths({}, done);
    });
    ASSERT_TRUE(none);
    EXPECT_EQ(none->code(), 5);
}

// The tool lists are read at start and when a tool dialogue opens; the configured tool is launched
// as this computer has it now. A program installed since was refused as not installed, and one
// removed since ran the tool's script, which then failed.
TEST_F(CompareToolLaunchTest, aProgramInstalledOrRemovedSinceTheToolsWereReadIsTakenAsItIsNow)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "one\n");
    folders.commitAll("repo", "one");
    folders.writeFile("repo/a.txt", "two\n");
    repository = makeRecord("repo");
    const QString program = bin + "/velto-fake-tool";
    // The order matters: the first round ends with the program in place, which is what the second
    // needs to read it as installed before removing it.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed since" : "removed since");
        if (installed)
            QFile::remove(program);
        // Read while the program is in the opposite state, so that the loaded list is out of date
        // at the launch.
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
        if (installed)
            writeFile(program, "#!/bin/sh\nexit 0\n", true);
        else
            QFile::remove(program);
        QFile::remove(record);
        const ErrorPtr error = compare([&](VLCompareToolController& tools, auto done) {
            tools.compareWorkingTreeWithIndexForFilePaths({"a.txt"}, done);
        });
        if (installed) {
            EXPECT_FALSE(error) << error->debugDescription().toStdString();
            EXPECT_EQ(recorded().size(), 4);
        } else {
            ASSERT_TRUE(error);
            EXPECT_NE(error->localizedFailureReason().indexOf("velto-fake-tool"), -1);
            EXPECT_TRUE(recorded().isEmpty());
        }
    }
}

// What git refuses before the tool starts comes in the application's own Git domain, with git's
// reason, as the failures of every other command do.
TEST_F(CompareToolLaunchTest, aComparisonGitRefusesComesInTheApplicationsGitDomainWithGitsReason)
{
    folders.makeRepository();
    repository = makeRecord("repo");
    const ErrorPtr refused = compare([&](VLCompareToolController& tools, auto done) {
        // git cannot resolve the name, so it fails before it would start a tool; the empty record
        // below confirms that.
        tools.compareRevision("no-such-revision", {}, {}, done);
    });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain(), VLGitErrorDomain);
    EXPECT_NE(refused->localizedFailureReason().indexOf("no-such-revision"), -1)
        << refused->localizedFailureReason().toStdString();
    EXPECT_TRUE(recorded().isEmpty());
}

// git ends with 0 after a tool that failed unless told to pass its code on: the failure shows,
// with what the tool said, in the application's Git domain.
TEST_F(CompareToolLaunchTest, aDiffToolThatFailsIsAFailureWithWhatTheToolSaid)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "one\n");
    folders.commitAll("repo", "one");
    folders.writeFile("repo/a.txt", "two\n");
    repository = makeRecord("repo");
    // Written for every case, also the one that ends with 0: output on standard error alone must
    // not count as a failure.
    writeFile(bin + "/message", "the tool broke\n", false);
    const struct {
        const char* code;
        // 127 is what a shell returns for a command it cannot find; here the script itself ends
        // with it, so the record is still written.
        bool fails;
    } cases[] = {{"0", false}, {"3", true}, {"127", true}};
    for (const auto& c : cases) {
        writeFile(bin + "/code", c.code, false);
        const ErrorPtr error = compare([&](VLCompareToolController& tools, auto done) {
            tools.compareWorkingTreeWithIndexForFilePaths({"a.txt"}, done);
        });
        EXPECT_EQ(bool(error), c.fails) << c.code;
        EXPECT_EQ(recorded().size(), 4) << c.code << ": the tool ran";
        if (!error)
            continue;
        EXPECT_EQ(error->domain(), VLGitErrorDomain) << c.code;
        // The error's git output, which its alert shows, holds the tool's own words.
        EXPECT_TRUE(error->userInfo().value(VLGitErrorMessageErrorKey).toString().contains("the tool broke"))
            << error->debugDescription().toStdString();
    }
}

// Three merges in one repository: the tool fails, the tool succeeds, and a conflict that cannot be
// handed to a tool.
TEST_F(CompareToolLaunchTest, theMergeToolResolvesOnlyWhenItEndsWithZero)
{
    folders.makeRepository();
    makeConflict();
    repository = makeRecord("repo");
    // A stored command without trust would make git ask "Was the merge successful?".
    folders.git({"config", "--local", "mergetool.velto.trustExitCode", "false"}, "repo");

    // There is no bin/merged yet, so this run also leaves the conflicted file untouched.
    writeFile(bin + "/code", "1\n");
    const auto [failed, failure] = merge(entry("c.txt"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failure);
    // Four arguments plus the pwd and tmp lines; index 3 is therefore the file to resolve.
    EXPECT_EQ(recorded().size(), 6) << "LOCAL, REMOTE, BASE and MERGED";
    EXPECT_EQ(recorded().value(3), "c.txt");
    // ls-files -u lists only unmerged entries, so finding the path there means that the index
    // still holds the conflict.
    EXPECT_TRUE(folders.git({"ls-files", "-u", "--", "c.txt"}, "repo").contains("c.txt"))
        << "still conflicted";

    // From here on the script copies bin/merged over the conflicted file and ends with 0.
    writeFile(bin + "/code", "0\n");
    writeFile(bin + "/merged", "merged\n");
    const auto [resolved, error] = merge(entry("c.txt"));
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(error);
    // ":c.txt" names the index, so this shows that the resolved contents were staged and not
    // merely written to the working tree.
    EXPECT_EQ(folders.git({"show", ":c.txt"}, "repo"), "merged\n");
    // The "false" stored at the start has been corrected by the launch.
    EXPECT_EQ(folders.git({"config", "--local", "--get", "mergetool.velto.trustExitCode"}, "repo").trimmed(),
              "true");

    // Removed so that an empty record proves that no tool started for d.txt.
    QFile::remove(record);
    const auto [deleted, refusal] = merge(entry("d.txt"));
    EXPECT_FALSE(deleted);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(recorded().isEmpty()) << "git would ask on a terminal: the tool never starts";
}

// A name is one file to git's merge tool, never a pattern: "*.txt" leaves "sub/s.txt" conflicted.
TEST_F(CompareToolLaunchTest, theMergeToolTakesAWildcardNameAsTheOneFileItNames)
{
    folders.makeRepository();
    // Both files get the same conflict. As a git pattern "*.txt" would match sub/s.txt as well,
    // because there the star also crosses slashes.
    for (const char* path : {"repo/*.txt", "repo/sub/s.txt"})
        folders.writeFile(path, "base\n");
    folders.commitAll("repo", "base");
    folders.git({"checkout", "-q", "-b", "other"}, "repo");
    for (const char* path : {"repo/*.txt", "repo/sub/s.txt"})
        folders.writeFile(path, "theirs\n");
    folders.commitAll("repo", "theirs");
    folders.git({"checkout", "-q", "main"}, "repo");
    for (const char* path : {"repo/*.txt", "repo/sub/s.txt"})
        folders.writeFile(path, "ours\n");
    folders.commitAll("repo", "ours");
    ASSERT_NE(folders.gitStatus({"merge", "-q", "other"}, "repo"), 0);
    repository = makeRecord("repo");
    // Without a bin/code the script ends with 0, so the copied contents count as a successful
    // merge.
    writeFile(bin + "/merged", "merged\n");

    const auto [resolved, error] = merge(entry("*.txt"));
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(error);
    EXPECT_EQ(recorded().value(3), "*.txt");
    EXPECT_EQ(folders.git({"show", ":*.txt"}, "repo"), "merged\n");
    // Had the name been used as a pattern, this file would have been handed to the tool and
    // resolved as well.
    EXPECT_TRUE(folders.git({"ls-files", "-u", "--", "sub/s.txt"}, "repo").contains("sub/s.txt"))
        << "still conflicted";
}

// A tool the user defined in git's own configuration is offered beside the definitions and runs
// under its own name with the user's command: nothing is written over it.
TEST_F(CompareToolLaunchTest, aToolDefinedInTheUsersGitConfigurationIsOfferedAndRunsWithItsOwnCommand)
{
    folders.makeRepository();
    folders.writeFile("repo/-dash $name.txt", "one\n");
    folders.commitAll("repo", "one");
    folders.writeFile("repo/-dash $name.txt", "two\n");
    const QString recordPath = record;
    // "peek" can only compare, "mine" is a merge tool and "velto" is the name under which the
    // application stores its own command, so it must not be offered as the user's.
    for (const auto& [key, value] : QList<std::pair<QString, QString>>{
             {"difftool.peek.cmd", "printf '%s\\n' \"$LOCAL\" \"$REMOTE\" > '" + recordPath + "'"},
             {"mergetool.mine.cmd",
              "printf '%s\\n' \"$BASE\" \"$MERGED\" > '" + recordPath + "'; echo merged > \"$MERGED\""},
             {"mergetool.mine.trustExitCode", "true"},
             {"difftool.velto.cmd", "false"}})
        folders.git({"config", "--global", key, value});
    {
        // The inner block limits the life of this permission to the one reading of the
        // configuration.
        GitRunner::MainThreadPermission permission;
        VLCompareToolLoader::sharedInstance().reloadCompareToolsOfGitConfiguration(
            ZODivConfig::globalConfig());
    }
    // Marks tools that cannot be used with " [off]", so the comparisons below also check that each
    // tool listed is usable.
    const auto names = [](const QList<VLCompareTool>& tools) {
        QStringList shown;
        for (const VLCompareTool& tool : tools)
            shown.append(tool.displayName + (tool.isUsable() ? "" : " [off]"));
        return shown;
    };
    // "mine" is offered for comparing although it is only a merge tool, while "peek" is missing
    // from the merge list below because it has no merge command.
    EXPECT_EQ(names(VLCompareToolLoader::sharedInstance().allCompareToolsSortedByName()),
              (QStringList{"Fake Tool", "mine (Git configuration)", "peek (Git configuration)"}));
    EXPECT_EQ(names(VLCompareToolLoader::sharedInstance().allMergeToolsSortedByName()),
              (QStringList{"Fake Tool", "mine (Git configuration)"}));
    repository = makeRecord("repo");
    // The "git:" prefix keeps a tool of git's configuration apart from a definition with the same
    // name.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffToolIdentifier, "git:peek");
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsMergeToolIdentifier, "git:mine");

    ASSERT_FALSE(compare([&](VLCompareToolController& tools, auto done) {
        tools.compareWorkingTreeWithIndexForFilePaths({"-dash $name.txt"}, done);
    }));
    // The user's command prints LOCAL and then REMOTE, so index 1 is the file in the working tree.
    EXPECT_EQ(recorded().value(1), "-dash $name.txt");
    // git config --get ends with a code other than 0 when the key is not set.
    EXPECT_NE(folders.gitStatus({"config", "--local", "--get", "difftool.velto.cmd"}, "repo"), 0)
        << "the user's tool is not copied under this application's name";

    makeConflict();
    const auto [resolved, error] = merge(entry("c.txt"));
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : "");
    // This command prints BASE and then MERGED, so the conflicted file is at index 1, not 3 as
    // with the fake script.
    EXPECT_EQ(recorded().value(1), "c.txt");
    // These contents come from the user's command, which echoes "merged" into the file; bin/merged
    // is not written in this test.
    EXPECT_EQ(folders.git({"show", ":c.txt"}, "repo"), "merged\n");

    // Until git's configuration is read again (as after a start), the chosen tool is taken by name.
    VLCompareToolLoader::sharedInstance().setSearchPaths({tools});
    // Setting the paths has dropped the tools read from git's configuration, so only the stored
    // identifier "git:mine" is left to go by.
    ASSERT_TRUE(VLCompareToolController::configuredMergeTool());
    EXPECT_EQ(VLCompareToolController::configuredMergeTool()->gitToolName, "mine");
}

// The tool git's own configuration names for comparing ("diff.tool", else "merge.tool") and for
// merging ("merge.tool") is the one the tool lists start at: the user's command of that name when
// there is one (it overrides git's own tool), else the definition of that identifier, or of the
// shipped one for git's other names of it ("bc" is "bcompare"). What git uses in a repository
// counts the repository's own settings too.
TEST_F(CompareToolLaunchTest, theToolGitsConfigurationNamesIsTheOneItWouldRun)
{
    folders.makeRepository();
    const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(folders.path("repo"));
    using Entries = QList<std::pair<QString, QString>>;
    // One row of the table: the settings to write globally and in the repository, then the
    // identifiers expected for comparing and merging, first from the global configuration alone,
    // then as the repository sees it. An empty string means that no tool is named.
    struct Case {
        Entries global;
        Entries local;
        QString diff;
        QString merge;
        QString diffInRepository;
        QString mergeInRepository;
    };
    // The commands only have to be defined; this test launches none of them.
    const QString command = "true";
    // The shipped identifiers of the programs git knows under other names of its own.
    writeFile(tools + "/CompareTools.plist",
              plist({definition("fake", "Fake Tool", "fake.sh"), definition("bcompare", "Beyond", "fake.sh"),
                     definition("gvimdiff", "gVim", "fake.sh"), definition("bc4", "Own bc4", "fake.sh")}));
    VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    // With merge.tool set to "bc" both purposes give "bcompare", while diff.tool alone leaves
    // merging empty. "bc4" has a definition of its own here, which goes before the mapping to
    // "bcompare". An unknown diff.tool gives nothing instead of falling back on merge.tool, and
    // "velto", the application's own name, is never taken. In the last row the repository's
    // diff.tool changes the answer for comparing only.
    for (const Case& row : QList<Case>{
             {{{"merge.tool", "bc"}}, {}, "bcompare", "bcompare", "bcompare", "bcompare"},
             {{{"diff.tool", "bc3"}}, {}, "bcompare", "", "bcompare", ""},
             {{{"merge.tool", "gvimdiff2"}}, {}, "gvimdiff", "gvimdiff", "gvimdiff", "gvimdiff"},
             {{{"merge.tool", "bc4"}}, {}, "bc4", "bc4", "bc4", "bc4"},
             {{{"diff.tool", "fake"}}, {}, "fake", "", "fake", ""},
             {{{"merge.tool", "fake"}}, {}, "fake", "fake", "fake", "fake"},
             {{{"diff.tool", "peek"}, {"difftool.peek.cmd", command}}, {}, "git:peek", "", "git:peek", ""},
             {{{"merge.tool", "fake"}, {"mergetool.fake.cmd", command}},
              {},
              "git:fake",
              "git:fake",
              "git:fake",
              "git:fake"},
             {{{"merge.tool", "peek"}, {"difftool.peek.cmd", command}}, {}, "git:peek", "", "git:peek", ""},
             {{{"diff.tool", "unknown"}, {"merge.tool", "velto"}, {"mergetool.velto.cmd", command}},
              {},
              "",
              "",
              "",
              ""},
             {{{"merge.tool", "fake"}},
              {{"difftool.own.cmd", command}, {"diff.tool", "own"}},
              "fake",
              "fake",
              "git:own",
              "fake"},
         }) {
        for (const auto& [key, value] : row.global)
            folders.git({"config", "--global", key, value});
        for (const auto& [key, value] : row.local)
            folders.git({"config", key, value}, "repo");
        // Names the row in failure messages by its settings, such as "merge.tool=bc".
        const QString trace = [&] {
            QStringList keys;
            for (const auto& [key, value] : row.global + row.local)
                keys.append(key + "=" + value);
            return keys.join(", ");
        }();
        SCOPED_TRACE(trace.toStdString());
        VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
        GitRunner::MainThreadPermission permission;
        loader.reloadCompareToolsOfGitConfiguration(ZODivConfig::globalConfig());
        // The argument chooses the purpose: false for comparing, true for merging.
        EXPECT_EQ(loader.identifierOfToolNamedInGitConfiguration(false), row.diff);
        EXPECT_EQ(loader.identifierOfToolNamedInGitConfiguration(true), row.merge);
        // This second reading replaces the first, so the same loader now answers with the
        // repository's settings counted in.
        loader.reloadCompareToolsOfGitConfiguration(ZODivConfig::configWithRepository(gitRepository));
        EXPECT_EQ(loader.identifierOfToolNamedInGitConfiguration(false), row.diffInRepository);
        EXPECT_EQ(loader.identifierOfToolNamedInGitConfiguration(true), row.mergeInRepository);
        // Takes the row's settings out again, since any that stayed would count for the rows after
        // it. The loop has only EXPECT checks, so a failed one does not skip this step.
        for (const auto& [key, value] : row.global)
            folders.git({"config", "--global", "--unset-all", key});
        for (const auto& [key, value] : row.local)
            folders.git({"config", "--unset-all", key}, "repo");
    }
}
