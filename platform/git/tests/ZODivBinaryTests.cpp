/*
 * Checks how a git executable is asked for its version, how that answer is kept, and how a chosen
 * binary becomes the one GitRunner runs. Most tests write a fake git that prints a given version
 * line, build a ZODivBinary from its path and compare what it reports. Kept versions live in a
 * file in the cache folder, tied to the stat data of the executable, and one test adds lines to it
 * before asking about a path. The default binary and PATH belong to the whole process, so the
 * tests that change them put them back.
 */
#include "FakeGit.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivBinary.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Puts back the process-wide executable that every other test relies on.
class ZODivBinaryDefault : public ::testing::Test {
protected:
    // googletest calls this even when an ASSERT has ended the test body early, so a failed test
    // still restores the settings.
    void TearDown() override { GitRunner::setSettings(m_original); }

private:
    // Read while the fixture is constructed, which is before the test body replaces the default.
    GitRunner::Settings m_original = GitRunner::settings();
};

// Holds PATH at a given value for the lifetime of the object, for the whole process.
class ScopedPath {
public:
    // The initializer saves the old PATH before the body overwrites it.
    explicit ScopedPath(const QByteArray& value)
        : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", value);
    }
    ~ScopedPath() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

} // namespace

TEST(ZODivBinary, readsTheVersionFromWhatGitPrints)
{
    // The version is the leading run of numbers joined by dots: "2.41.0.windows.1" stops at
    // "2.41.0", and the dangling dot of "2.39." is dropped. At least two numbers are needed, so
    // "2" gives nothing, and the "git version" prefix must open the output.
    const struct {
        QByteArray output;
        std::optional<QString> version;
    } cases[] = {
        {"git version 2.39.5\n", QStringLiteral("2.39.5")},
        {"git version 2.37.1 (Apple Git-137.1)\n", QStringLiteral("2.37.1")},
        {"git version 2.41.0.windows.1\n", QStringLiteral("2.41.0")},
        {"git version 2.40.0.rc1\n", QStringLiteral("2.40.0")},
        {"git version 2.39.\n", QStringLiteral("2.39")},
        {"git version 2\n", std::nullopt},
        {"git version .39.5\n", std::nullopt},
        {"git version\n", std::nullopt},
        {"hello world\n", std::nullopt},
        {"", std::nullopt},
        {"not git version 2.39.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZODivBinary::versionFromVersionOutput(c.output), c.version) << c.output.constData();
}

TEST(ZODivBinary, comparesVersionsPartByPartAsNumbers)
{
    // As text "2.10.0" would sort before "2.9.9"; as numbers 10 beats 9. A missing part counts as
    // zero, so "2.25" equals "2.25.0", and "rc1" adds nothing to the comparison.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"2.39.5", "2.39.5", 0}, {"2.10.0", "2.9.9", 1}, {"2.25", "2.25.0", 0},
        {"2.25.1", "2.25", 1},   {"1.9", "2.0", -1},     {"2.40.0.rc1", "2.40.0", 0},
    };
    for (const auto& c : cases) {
        const int result = ZODivBinary::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Reduces the result to -1, 0 or 1, since just the sign matters: a result of 7 gives 1 - 0
        // = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(ZODivBinary, asksEachFileForItsVersion)
{
    TemporaryRepository temp;
    // Having a version and being valid are separate answers: 1.8.0 is read correctly yet is not
    // valid. The "plain" file has a good version line but no execute permission, so it yields no
    // version.
    const struct {
        const char* folder;
        QByteArray versionLine;
        bool executable;
        std::optional<QString> version;
        bool valid;
    } cases[] = {
        {"new", "git version 2.40.1", true, QStringLiteral("2.40.1"), true},
        {"old", "git version 1.8.0", true, QStringLiteral("1.8.0"), false},
        {"silent", "", true, std::nullopt, false},
        {"other", "some other program 1.0", true, std::nullopt, false},
        {"plain", "git version 2.40.1", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const QString path =
            writeFakeGit(temp.path(QString::fromLatin1(c.folder)), c.versionLine, c.executable);
        const ZODivBinary binary = ZODivBinary::gitBinaryWithPath(path);
        EXPECT_EQ(binary.version(), c.version) << c.folder;
        EXPECT_EQ(binary.isValid(), c.valid) << c.folder;
    }
    EXPECT_FALSE(ZODivBinary::gitBinaryWithPath(temp.path("missing/git")).version());
    EXPECT_FALSE(ZODivBinary::gitBinaryWithPath(temp.path("new")).version()) << "a folder is no executable";
}

TEST(ZODivBinary, asksAgainOnceTheFileChanged)
{
    TemporaryRepository temp;
    const QString path = writeFakeGit(temp.path("bin"), "git version 2.30.0");
    const ZODivBinary binary = ZODivBinary::gitBinaryWithPath(path);
    EXPECT_EQ(binary.version(), QStringLiteral("2.30.0"));
    // The same binary object is asked again, so its answer must follow the file. The new version
    // line is one character longer, which changes the size even if the times stay equal.
    writeFakeGit(temp.path("bin"), "git version 2.45.10");
    EXPECT_EQ(binary.version(), QStringLiteral("2.45.10"));
    // An answer given earlier must not outlive the file it came from.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(binary.version());
}

namespace {

QString keptVersionsPath()
{
    // Worked out at run time because Qt derives the cache folder from the user's environment and
    // the application's name.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/GitVersions");
}

// A line of the kept versions for the file as it is now, as a run that asked it writes one.
QByteArray keptVersionLine(const QByteArray& version, const QString& path)
{
    struct stat status;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The order of these seven numbers is part of the kept format, so a change to what ZODivBinary
    // writes has to be repeated here.
    const QList<qint64> identity{qint64(status.st_dev),          qint64(status.st_ino),
                                 qint64(status.st_size),         qint64(status.st_mtim.tv_sec),
                                 qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_sec),
                                 qint64(status.st_ctim.tv_nsec)};
    QByteArrayList numbers;
    for (const qint64 number : identity)
        numbers.append(QByteArray::number(number));
    // Three fields parted by tabs: the version, the numbers with spaces between them, then the
    // path.
    return version + '\t' + numbers.join(' ') + '\t' + path.toUtf8();
}

// Opening for append creates a missing file but not a missing folder, so a lookup that has written
// the file must come first. The line is flushed when the QFile goes out of scope, before the
// caller asks for a version.
void appendKeptLine(const QByteArray& line)
{
    QFile file(keptVersionsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_GT(file.write(line + '\n'), 0);
}

} // namespace

// A later run takes the version an earlier run found from the cache folder instead of running the
// file, as long as the file has not changed; what is kept there must still read as a version.
TEST(ZODivBinary, aVersionFoundOnceIsKeptForLaterRunsUntilTheFileChanges)
{
    TemporaryRepository temp;
    const QString asked = writeFakeGit(temp.path("asked"), "git version 2.31.4");
    EXPECT_EQ(ZODivBinary::gitBinaryWithPath(asked).version(), QStringLiteral("2.31.4"));
    QFile kept(keptVersionsPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Looks for one whole line, because other tests in the process may have added their own.
    EXPECT_TRUE(kept.readAll().split('\n').contains(keptVersionLine("2.31.4", asked)));
    kept.close();

    // Files this run never asked, known from an earlier run's lines.
    const QString known = writeFakeGit(temp.path("known"), "git version 2.40.2");
    // Each fake prints a different version from its kept line, so the answer shows whether the
    // line or the file was used.
    const QString garbled = writeFakeGit(temp.path("garbled"), "git version 2.40.3");
    appendKeptLine(keptVersionLine("2.29.7", known));
    // The stat numbers match here, but "2.29.7; echo" is not a plain version, so the file is run
    // and answers 2.40.3.
    appendKeptLine(keptVersionLine("2.29.7; echo", garbled));
    EXPECT_EQ(ZODivBinary::gitBinaryWithPath(known).version(), QStringLiteral("2.29.7"));
    EXPECT_EQ(ZODivBinary::gitBinaryWithPath(garbled).version(), QStringLiteral("2.40.3"));

    const QString changed = writeFakeGit(temp.path("changed"), "git version 2.41.0");
    // This line describes the file before it is rewritten below, so it must no longer count
    // afterwards.
    appendKeptLine(keptVersionLine("2.29.7", changed));
    // Of another size: the file's times may not move within a few milliseconds.
    writeFakeGit(temp.path("changed"), "git version 2.41.10");
    EXPECT_EQ(ZODivBinary::gitBinaryWithPath(changed).version(), QStringLiteral("2.41.10"));
}

TEST_F(ZODivBinaryDefault, everyLaterCommandRunsTheDefaultWithItsPathsAndExecPath)
{
    TemporaryRepository temp;
    const QString fake = writeFakeGit(temp.path("bin"), "git version 2.40.0");
    ASSERT_TRUE(QDir().mkpath(temp.path("flow")));
    // The exec path of a real git, so that git can still find its own commands when the default
    // points there.
    const QString execPath = QString::fromUtf8(TemporaryRepository().git({"--exec-path"}).trimmed());
    ZODivBinary binary = ZODivBinary::gitBinaryWithPath(fake, execPath);
    binary.setAdditionalPaths({temp.path("flow"), temp.path("missing")});
    ZODivBinary::setDefaultGitBinary(binary);

    EXPECT_EQ(GitRunner::executablePath(), fake);
    const std::optional<ZODivBinary> current = ZODivBinary::defaultGitBinary();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->path(), fake);
    EXPECT_EQ(current->libexecPath(), execPath);
    EXPECT_EQ(current->additionalPaths(), QStringList{temp.path("flow")}) << "only folders that exist";

    GitRunRequest versionRequest;
    versionRequest.arguments = {"--version"};
    EXPECT_EQ(GitRunner::run(versionRequest).standardOutput, "git version 2.40.0\n");
    GitRunRequest pathRequest;
    // The leading "!" makes git run the alias in a shell, so the output is the PATH that a child
    // of git sees.
    pathRequest.arguments = {"-c", "alias.showpath=!printf '%s' \"$PATH\"", "showpath"};
    const QString childPath = QString::fromUtf8(GitRunner::run(pathRequest).standardOutput);
    // git itself puts its exec path first.
    const QStringList folders = childPath.split(u':');
    ASSERT_TRUE(folders.contains(temp.path("flow"))) << qPrintable(childPath);
    // Also fails if /usr/bin is absent, as its index would then be -1.
    EXPECT_LT(folders.indexOf(temp.path("flow")), folders.indexOf("/usr/bin"));
    EXPECT_FALSE(childPath.contains(temp.path("missing")));

    ZODivBinary::setDefaultGitBinary(std::nullopt);
    EXPECT_FALSE(ZODivBinary::defaultGitBinary());
    // With no default set, some git must still be found; its version depends on the machine, so
    // just the prefix is compared.
    EXPECT_TRUE(GitRunner::run(versionRequest).standardOutput.startsWith("git version"));
}

TEST(ZODivBinary, searchesPathThenTheSystemFolders)
{
    // The relative and the empty entry are dropped, "/usr/bin/" loses its slash, and the repeated
    // folder counts once. /usr/local/bin is not in this PATH and comes from the system folders.
    const ScopedPath path("/opt/tools/bin:relative/bin::/usr/bin/:/opt/tools/bin");
    EXPECT_EQ(ZODivBinary::defaultSearchFolderPaths(),
              (QStringList{"/opt/tools/bin", "/usr/bin", "/usr/local/bin"}));
}
