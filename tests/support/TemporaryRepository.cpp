/*
 * Runs git and the Subversion tools as child processes inside one temporary folder that goes with
 * the object. Callers name files and repositories relative to that folder, and path() turns the
 * names into absolute ones. The methods that make repositories are built from git(), writeFile()
 * and commitAll(), which report trouble as failures of the current test, so their callers check
 * nothing. gitStatus() is the one to use where git is expected to fail.
 */
#include "TemporaryRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The environment of the git commands run here. The names and addresses given in it take
// precedence over user.name and user.email, so commits do not depend on who runs the tests, and
// LC_ALL keeps git's messages untranslated.
QProcessEnvironment testGitEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    env.insert(QStringLiteral("GIT_AUTHOR_NAME"), QStringLiteral("Test Author"));
    env.insert(QStringLiteral("GIT_AUTHOR_EMAIL"), QStringLiteral("author@example.com"));
    env.insert(QStringLiteral("GIT_COMMITTER_NAME"), QStringLiteral("Test Committer"));
    env.insert(QStringLiteral("GIT_COMMITTER_EMAIL"), QStringLiteral("committer@example.com"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // A test's own status or diff must not refresh the index behind the app's back: the index.lock it
    // takes makes a command of the app that runs meanwhile fail.
    env.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    // Inherited, as when a git hook runs the tests, these would send the commands to that other
    // repository whatever their working folder.
    env.remove(QStringLiteral("GIT_DIR"));
    env.remove(QStringLiteral("GIT_WORK_TREE"));
    return env;
}

} // namespace

TemporaryRepository::TemporaryRepository()
{
    EXPECT_TRUE(m_dir.isValid());
    // Resolve symbolic links once so that paths compare equal to what git reports.
    const QString canonical = QFileInfo(m_dir.path()).canonicalFilePath();
    EXPECT_FALSE(canonical.isEmpty());
}

TemporaryRepository::~TemporaryRepository()
{
    // Qt reads file names as UTF-8 and cannot remove a file whose name is not, which tests make on
    // purpose; the names' own bytes can. What is left, Qt's own removal takes.
    std::error_code error;
    // The overload with an error code reports a failed removal there instead of throwing, which in
    // a destructor would end the whole test run. m_dir is destroyed after this body, so its own
    // removal comes second.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(m_dir.path()).toStdString()), error);
}

QString TemporaryRepository::path(const QString& relative) const
{
    // Asked anew on each call, as the constructor only checks that the folder resolves. Where /tmp
    // is a link to /private/tmp, the base starts with /private/tmp, as in git's own output.
    const QString base = QFileInfo(m_dir.path()).canonicalFilePath();
    return relative.isEmpty() ? base : QDir(base).filePath(relative);
}

// Answers the exit code without judging it, so a test can expect a conflict or a refusal.
int TemporaryRepository::gitStatus(const QStringList& arguments, const QString& relativeFolder) const
{
    QProcess process;
    process.setProcessEnvironment(testGitEnvironment());
    process.setWorkingDirectory(path(relativeFolder));
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(60000);
    // After a crash the exit code means nothing, so -1 stands for it, which no normal exit gives.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray TemporaryRepository::git(const QStringList& arguments, const QString& relativeFolder) const
{
    QProcess process;
    process.setProcessEnvironment(testGitEnvironment());
    process.setWorkingDirectory(path(relativeFolder));
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(60000);
    const QByteArray output = process.readAllStandardOutput();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The output
    // is therefore returned after a failure too, and the caller runs on.
    EXPECT_EQ(process.exitCode(), 0) << "git " << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return output;
}

// The folder is made first because git runs inside it. The branch is named outright so that a
// user's init.defaultBranch has no say. Without a commit, HEAD names a main that does not exist
// yet.
QString TemporaryRepository::makeRepository(const QString& relative, bool withCommit) const
{
    QDir().mkpath(path(relative));
    git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")},
        relative);
    if (withCommit) {
        writeFile(relative + QStringLiteral("/README.md"), "hello\n");
        commitAll(relative, QStringLiteral("Initial commit"));
    }
    return path(relative);
}

// Makes a history from a prepared stream in one process instead of several per commit. fast-import
// writes objects and refs but neither index nor working files, so the folder stays without a
// checkout.
QString TemporaryRepository::makeRepositoryFromFastImport(const QByteArray& stream,
                                                          const QString& relative) const
{
    makeRepository(relative, false);
    QProcess process;
    process.setProcessEnvironment(testGitEnvironment());
    process.setWorkingDirectory(path(relative));
    process.start(QStringLiteral("git"), {QStringLiteral("fast-import"), QStringLiteral("--quiet")});
    process.write(stream);
    // The end of input tells fast-import that the stream is complete; without it the process would
    // wait for more. The wait is ten minutes, against one for other git commands, to leave room
    // for large streams.
    process.closeWriteChannel();
    process.waitForFinished(600000);
    EXPECT_EQ(process.exitCode(), 0) << "git fast-import: " << process.readAllStandardError().toStdString();
    return path(relative);
}

QString TemporaryRepository::makeBareRepository(const QString& relative) const
{
    QDir().mkpath(path(relative));
    git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--bare"), QStringLiteral("-b"),
         QStringLiteral("main")},
        relative);
    return path(relative);
}

QString TemporaryRepository::makeSubversionRepository(const QString& relative) const
{
    const QString url = QUrl::fromLocalFile(path(relative)).toString();
    EXPECT_EQ(QProcess::execute(QStringLiteral("svnadmin"), {QStringLiteral("create"), path(relative)}), 0);
    // Given URLs, svn works on the repository directly and needs no working copy; the three
    // folders go in as a single revision.
    EXPECT_EQ(QProcess::execute(QStringLiteral("svn"),
                                {QStringLiteral("mkdir"), QStringLiteral("-q"), QStringLiteral("-m"),
                                 QStringLiteral("Layout"), url + QStringLiteral("/trunk"),
                                 url + QStringLiteral("/branches"), url + QStringLiteral("/tags")}),
              0);
    return url;
}

void TemporaryRepository::writeFile(const QString& relative, const QByteArray& contents) const
{
    const QString filePath = path(relative);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    // ASSERT works here as the function returns nothing, but it leaves only this function: the
    // caller goes on without the file. On success the file is closed on return, so a git command
    // that follows sees all of the contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Takes in new, changed and deleted files alike. There has to be some change, since git exits
// non-zero with nothing to commit and git() then fails the test.
void TemporaryRepository::commitAll(const QString& repositoryRelative, const QString& message) const
{
    git({QStringLiteral("add"), QStringLiteral("-A")}, repositoryRelative);
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message}, repositoryRelative);
}

// Makes a base commit with one child on each of two branches: theirs on "side", mine on the first
// branch, which is checked out at the end. Both children replace the only line of l.txt, so
// merging them conflicts.
TemporaryRepository::DivergedCommits
TemporaryRepository::makeDivergedRepository(const QString& relative) const
{
    makeRepository(relative, false);
    const auto commit = [&](const QByteArray& text) {
        writeFile(relative + QStringLiteral("/l.txt"), text);
        commitAll(relative, QString::fromLatin1(text));
        // rev-parse ends its line with a newline, which would spoil comparisons with the hash.
        return git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, relative).trimmed();
    };
    DivergedCommits commits;
    commits.base = commit("base\n");
    git({QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("side")},
        relative);
    commits.theirs = commit("theirs\n");
    // "-" is the branch left by the switch before, so mine starts from base and not from theirs.
    git({QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-")}, relative);
    commits.mine = commit("mine\n");
    return commits;
}
