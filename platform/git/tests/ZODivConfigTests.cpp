/*
 * Reads git settings through ZODivConfig, using real git on files in a temporary directory. Some
 * tests compare lookups with what plain git wrote; others count the git processes started, to pin
 * when a global read is shared between objects and when it must be made again. ScopedGlobalConfig
 * and CountedGit change process-wide state, the environment and GitRunner's settings, and restore
 * it in their destructors. They are declared after the TemporaryRepository whose paths they use,
 * so they are destroyed before it.
 */
#include "Error.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Points git's global scope at a file of the test for the lifetime of the object.
class ScopedGlobalConfig {
public:
    explicit ScopedGlobalConfig(const QString& path)
    {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // presence is recorded separately; otherwise the destructor could turn an unset variable
        // into an empty one.
        m_previous = qgetenv("GIT_CONFIG_GLOBAL");
        m_hadValue = qEnvironmentVariableIsSet("GIT_CONFIG_GLOBAL");
        qputenv("GIT_CONFIG_GLOBAL", path.toUtf8());
    }
    ~ScopedGlobalConfig()
    {
        if (m_hadValue)
            qputenv("GIT_CONFIG_GLOBAL", m_previous);
        else
            qunsetenv("GIT_CONFIG_GLOBAL");
    }

private:
    QByteArray m_previous;
    bool m_hadValue = false;
};

// Git under the test's own names ("git", "other-git"), each of which counts its runs.
class CountedGit {
public:
    explicit CountedGit(TemporaryRepository& temp)
        : m_temp(temp)
        , m_previous(GitRunner::settings())
    {
        for (const QString name : {"git", "other-git"}) {
            // The script adds a line to "runs" beside itself, then becomes the real git. Both
            // scripts lie in one directory, so they share one count. The bare name git is looked
            // up in PATH, so this directory must stay out of PATH or the script would start itself
            // again.
            temp.writeFile(name, "#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nexec git \"$@\"\n");
            QFile::setPermissions(temp.path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        GitRunner::updateSettings(
            [&](GitRunner::Settings& settings) { settings.executablePath = temp.path("git"); });
    }
    ~CountedGit() { GitRunner::setSettings(m_previous); }

    int runs() const
    {
        QFile file(m_temp.path("runs"));
        // The file appears with the first run, so failing to open it counts as zero.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

private:
    TemporaryRepository& m_temp;
    const GitRunner::Settings m_previous;
};

} // namespace

TEST(ZODivConfig, readsEveryScopeWithMultipleValuesNewlinesAndEqualSigns)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Must come before the --global writes below, which would otherwise go to a different global
    // file.
    const ScopedGlobalConfig global(temp.path("global.gitconfig"));
    temp.git({"config", "--global", "user.name", "Global Name"});
    temp.git({"config", "--global", "core.editor", "vi"});
    temp.git({"config", "user.name", "Local Name"}, "repo");
    temp.git({"config", "--add", "remote.Origin.fetch", "+refs/heads/*:refs/remotes/origin/*"}, "repo");
    temp.git({"config", "--add", "remote.Origin.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    temp.git({"config", "velto.message", "first line\nsecond = line"}, "repo");
    temp.git({"config", "velto.empty", ""}, "repo");
    // A key without "=", which "git config" cannot write.
    QFile localConfig(repo + "/.git/config");
    ASSERT_TRUE(localConfig.open(QIODevice::Append));
    localConfig.write("[velto]\n\tflag\n");
    localConfig.close();

    const ZODivConfig config = ZODivRepository::repositoryWithPath(repo).config();
    ErrorPtr error;
    const auto values = config.allEffectiveConfigValues(&error);
    ASSERT_TRUE(values) << (error ? error->debugDescription().toStdString() : "");
    // Values are listed in the order git reads them, global before local, and the last one wins:
    // of the two names here valueForKey gives Local Name.
    EXPECT_EQ(values->value("user.name"), QStringList({"Global Name", "Local Name"}));
    EXPECT_EQ(config.valueForKey("user.name", &error), "Local Name");
    EXPECT_EQ(config.valueForKey("USER.Name", &error), "Local Name");
    EXPECT_EQ(config.valueForKey("core.editor", &error), "vi");
    EXPECT_EQ(config.valuesForKey("Remote.Origin.FETCH", &error),
              QStringList({"+refs/heads/*:refs/remotes/origin/*", "+refs/tags/*:refs/tags/*"}));
    EXPECT_TRUE(config.valuesForKey("remote.origin.fetch", &error).isEmpty()); // subsections keep their case
    EXPECT_EQ(config.valueForKey("velto.message", &error), "first line\nsecond = line");
    // Three cases must stay apart: an empty value gives a string that is empty but not null, a key
    // without "=" gives a null string, and an absent key gives no value and no error.
    const std::optional<QString> empty = config.valueForKey("velto.empty", &error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_FALSE(empty->isNull());
    const std::optional<QString> flag = config.valueForKey("velto.flag", &error);
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->isNull());
    EXPECT_FALSE(config.valueForKey("velto.absent", &error));
    EXPECT_FALSE(error);

    const ZODivConfig globalOnly = ZODivConfig::globalConfig();
    EXPECT_EQ(globalOnly.valuesForKey("user.name", &error), QStringList{"Global Name"});
    EXPECT_FALSE(globalOnly.valueForKey("velto.message", &error));
}

TEST(ZODivConfig, aSnapshotKeepsWhatItRead)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.git({"config", "velto.value", "before"}, "repo");
    const ZODivConfig config = ZODivRepository::repositoryWithPath(repo).config();
    // By this lookup at the latest the object has read its values, so the change that follows must
    // not show through it. A new object for the same repository does see it.
    EXPECT_EQ(config.valueForKey("velto.value", nullptr), "before");
    temp.git({"config", "velto.value", "after"}, "repo");
    EXPECT_EQ(config.valueForKey("velto.value", nullptr), "before");
    EXPECT_EQ(ZODivRepository::repositoryWithPath(repo).config().valueForKey("velto.value", nullptr),
              "after");
}

TEST(ZODivConfig, aMissingGlobalFileIsEmptyAndAnInvalidRepositoryAnError)
{
    TemporaryRepository temp;
    const ScopedGlobalConfig global(temp.path("missing.gitconfig"));
    ErrorPtr error;
    const auto globalValues = ZODivConfig::globalConfig().allEffectiveConfigValues(&error);
    ASSERT_TRUE(globalValues);
    EXPECT_TRUE(globalValues->isEmpty());
    EXPECT_FALSE(error);

    const auto invalid =
        ZODivRepository::repositoryWithPath(temp.path("")).config().allEffectiveConfigValues(&error);
    EXPECT_FALSE(invalid);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
}

TEST(ZODivConfig, keysAreNormalisedAsGitPrintsThem)
{
    EXPECT_EQ(ZODivConfig::normalizedKey("Core.Editor"), "core.editor");
    EXPECT_EQ(ZODivConfig::normalizedKey("Branch.Feature/X.Remote"), "branch.Feature/X.remote");
    // The parts before the first dot and after the last are lowercased and what lies between is
    // kept, so the middle part here keeps its own dot and its capital A.
    EXPECT_EQ(ZODivConfig::normalizedKey("URL.https://A.b/.insteadOf"), "url.https://A.b/.insteadof");
    EXPECT_EQ(ZODivConfig::normalizedKey("NoDot"), "nodot");
}

TEST(ZODivConfig, theGlobalSettingsAreReadOnceWhileTheirFilesAndTheGitThatReadsThemStayTheSame)
{
    TemporaryRepository temp;
    const CountedGit git(temp);
    const auto runs = [&] { return git.runs(); };
    temp.writeFile("plain.gitconfig", "[user]\n\tname = Ada\n");
    QThread::msleep(2100); // older than the clock's granularity could hide a change in
    const ScopedGlobalConfig global(temp.path("plain.gitconfig"));
    // Each read uses a new object, so a count of one shows that the result is shared between
    // objects, not just kept in one.
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Ada");
    EXPECT_EQ(runs(), 1);

    // A read that another git made, or one made in another environment, is not shared: start-up
    // reads before it has chosen its git and set the user's variables.
    const std::vector<std::function<void(GitRunner::Settings&)>> changes{
        [](GitRunner::Settings& settings) { settings.environment.insert("VELTO_TEST_VARIABLE", "1"); },
        [&](GitRunner::Settings& settings) { settings.executablePath = temp.path("other-git"); },
        [&](GitRunner::Settings& settings) { settings.additionalPaths = {temp.path("bin")}; },
    };
    // The changes pile up: the second round runs other-git with the extra variable still set. In
    // each round the first read starts git and the second reuses its result, so the count goes
    // from 1 to 2, 3 and 4.
    for (const auto& change : changes) {
        const int before = runs();
        GitRunner::updateSettings(change);
        for (int read = 0; read < 2; ++read)
            EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Ada");
        EXPECT_EQ(runs(), before + 1);
    }

    temp.git({"config", "--global", "user.name", "Bob"});
    EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Bob");
}

TEST(ZODivConfig, theGlobalSettingsFollowTheirIncludesAndSeeAnIncludedFileChange)
{
    TemporaryRepository temp;
    temp.writeFile("included.gitconfig", "[user]\n\tname = Ada\n");
    temp.writeFile("main.gitconfig", "[include]\n\tpath = included.gitconfig\n");
    QThread::msleep(2100); // older than the clock's granularity could hide a change in
    const ScopedGlobalConfig global(temp.path("main.gitconfig"));
    EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Ada");
    // The main file stays untouched and the new text is as long as the old, so neither the main
    // file nor a comparison of sizes could reveal this change.
    temp.writeFile("included.gitconfig", "[user]\n\tname = Bob\n");
    EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Bob");
}

TEST(ZODivConfig, noGlobalFileIsReadOnceUntilTheFileIsWritten)
{
    TemporaryRepository temp;
    const CountedGit git(temp);
    const ScopedGlobalConfig global(temp.path("missing.gitconfig"));
    for (int read = 0; read < 3; ++read) {
        ErrorPtr error;
        EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", &error), std::nullopt);
        EXPECT_FALSE(error) << "no file is no settings, not a failure";
    }
    EXPECT_EQ(git.runs(), 1);

    // Git creates the file here, which must end the sharing of the empty result. The count was
    // checked before, so a run made by this command does not matter.
    temp.git({"config", "--global", "user.name", "Ada"});
    EXPECT_EQ(ZODivConfig::globalConfig().valueForKey("user.name", nullptr), "Ada");
}
