#include "PrivateTemporaryFolders.h"
#include "RepositoryFingerprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

// The id of a process that has ended; the kernel hands it out again only after many others.
qint64 endedProcessID()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    EXPECT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return pid;
}

// A TMPDIR of the test's own beside a victim folder with files, a subfolder and a link, whose
// bytes every clean-up must leave as they are.
class PrivateTemporaryFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        previousTemporaryFolder = qgetenv("TMPDIR");
        QDir(root.path()).mkpath(QStringLiteral("tmp"));
        qputenv("TMPDIR", QFile::encodeName(path("tmp")));
        writeFile(path("victim/notes.txt"), "the user's notes\n");
        writeFile(path("victim/photos/p1.jpg"), QByteArray("\xff\xd8\xff\xe0 picture"));
        ASSERT_TRUE(QFile::link(QStringLiteral("notes.txt"), path("victim/latest")));
        before = RepositoryFingerprint::of(path("victim"));
        ASSERT_EQ(before.files.size(), 4);
        live.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        ASSERT_TRUE(live.waitForStarted());
    }

    void TearDown() override
    {
        live.kill();
        live.waitForFinished();
        qputenv("TMPDIR", previousTemporaryFolder);
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    QString temporary(const QString& name) const { return path(QStringLiteral("tmp/") + name); }

    void expectVictimUntouched() const
    {
        const RepositoryFingerprint after = RepositoryFingerprint::of(path("victim"));
        EXPECT_EQ(before, after) << before.differences(after).join('\n').toStdString();
    }

    QTemporaryDir root;
    QByteArray previousTemporaryFolder;
    RepositoryFingerprint before;
    QProcess live;
};

TEST_F(PrivateTemporaryFoldersTest, madeFoldersArePrivateAndNamedForThisProcess)
{
    const PrivateTemporaryFolders folders(QStringLiteral("velto-tool-"));
    const std::optional<QString> first = folders.makeFolder();
    const std::optional<QString> second = folders.makeFolder();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    const QString prefix = QStringLiteral("velto-tool-%1-").arg(::getpid());
    for (const QString& made : {*first, *second}) {
        const QFileInfo info(made);
        EXPECT_EQ(info.absolutePath(), path("tmp"));
        EXPECT_TRUE(info.fileName().startsWith(prefix)) << made.toStdString();
        EXPECT_EQ(info.fileName().size(), prefix.size() + 6) << made.toStdString();
        struct stat status;
        ASSERT_EQ(::lstat(QFile::encodeName(made).constData(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }

    writeFile(path("plain-file"), "no folder\n");
    for (const char* location : {"plain-file", "missing"}) {
        qputenv("TMPDIR", QFile::encodeName(path(QString::fromLatin1(location))));
        QString reason;
        EXPECT_FALSE(folders.makeFolder(&reason)) << location;
        EXPECT_FALSE(reason.isEmpty()) << location;
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"plain-file", "tmp", "victim"}))
        << "nothing made elsewhere instead";
}

TEST_F(PrivateTemporaryFoldersTest, cleanUpsRemoveOnlyRealFoldersOfTheirKindAndNeverFollowALink)
{
    const qint64 ended = endedProcessID();
    const QString mine = QString::number(::getpid());
    const QString running = QString::number(live.processId());
    const QString endedText = QString::number(ended);
    // A crashed run's folder, with a link inside to the victim and a read-only subfolder.
    writeFile(temporary("velto-export-" + endedText + "-aB3dE6/file.txt"), "left over\n");
    ASSERT_TRUE(QFile::link(path("victim"), temporary("velto-export-" + endedText + "-aB3dE6/inside")));
    writeFile(temporary("velto-export-" + endedText + "-aB3dE6/locked/copy.txt"), "read-only\n");
    QFile::setPermissions(temporary("velto-export-" + endedText + "-aB3dE6/locked"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::link(path("victim"), temporary("velto-export-" + endedText + "-1")));
    ASSERT_TRUE(QFile::link(path("victim/notes.txt"), temporary("velto-export-" + endedText + "-2")));
    const QStringList kept{"velto-export-" + running + "-xY7zW2", "velto-export-" + mine + "-qR4sT5",
                           "velto-export-" + endedText,         "velto-export-aB3dE6",
                           "velto-tool-" + endedText + "-aB3dE6", "velto-export-" + endedText + "x-aB3dE6"};
    for (const QString& name : kept)
        writeFile(temporary(name + "/file.txt"), "kept\n");

    const PrivateTemporaryFolders folders(QStringLiteral("velto-export-"));
    folders.removeLeftoverFolders();
    const QStringList links{"velto-export-" + endedText + "-1", "velto-export-" + endedText + "-2"};
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              [&] {
                  QStringList expected = kept + links;
                  expected.sort();
                  return expected;
              }())
        << "the crashed run's folder went, links and the others stayed";
    expectVictimUntouched();

    folders.removeOwnFolders();
    EXPECT_FALSE(QFileInfo::exists(temporary("velto-export-" + mine + "-qR4sT5")));
    EXPECT_TRUE(QFileInfo::exists(temporary("velto-export-" + running + "-xY7zW2")))
        << "another running Velto's folder";

    for (const QString& link : links) {
        EXPECT_TRUE(PrivateTemporaryFolders::removeWithoutFollowingLinks(temporary(link)));
        EXPECT_FALSE(QFileInfo(temporary(link)).isSymLink());
    }
    expectVictimUntouched();
}

} // namespace
