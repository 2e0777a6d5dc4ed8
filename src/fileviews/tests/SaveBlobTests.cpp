/*
 * Saves files of a revision from a real repository into temporary folders and checks the bytes
 * written, the errors given and that nothing appears outside the chosen folder. One table of paths
 * runs first with replacing allowed; its results on disk are checked after the loop, and the file
 * it saved as top.txt is then the existing file for the test of refusing and replacing.
 */
#include "Error.h"
#include "ModelFixture.h"
#include "VLAppErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitSaveBlobOperation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(ModelFixture, savingAFileOfARevisionWritesItsBytesUnderItsPathAndNeverOutsideTheFolder)
{
    folders.makeRepository("repo", false);
    // The length is given because the bytes contain a zero: measured as a C string they would end
    // there, after six of the nine.
    const QByteArray bytes("\x89PNG\r\n\0\xff\xfe", 9);
    folders.writeFile("repo/docs/image.bin", bytes);
    folders.writeFile("repo/top.txt", "top\n");
    folders.writeFile("repo/docs/linked.txt", "ours\n");
    folders.commitAll("repo", "files");
    const auto repository = makeRecord("repo");
    const auto manager = VLGitHistoryManager::managerWithRepository(repository);
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());

    QTemporaryDir destination;
    // "with" has the docs folder that the saved paths need, while "without" stays empty to provoke
    // the missing-folder error.
    QDir(destination.path()).mkpath("with/docs");
    QDir(destination.path()).mkpath("without");
    // Through this link "escape/top.txt" would land in the system's temporary folder, which is
    // looked into after the loop.
    QFile::link(QDir::tempPath(), destination.filePath("with/escape"));
    // A link where the file would go leads the write wherever it points, even when replacing.
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath("theirs.txt");
    // The link's target does not exist, so a write that followed the link would create it and be
    // noticed below.
    QFile::link(outsideFile, destination.filePath("with/docs/linked.txt"));
    const struct {
        const char* folder;
        const char* path;
        bool saves;
    } cases[] = {
        {"with", "docs/image.bin", true},
        {"with", "top.txt", true},
        // The folders on the way must be there.
        {"without", "docs/image.bin", false},
        // Nothing leads out of the chosen folder, by name or through a link in it.
        {"with", "../top.txt", false},
        {"with", "/top.txt", false},
        {"with", "escape/top.txt", false},
        {"with", "docs/linked.txt", false},
    };
    for (const auto& [folder, path, saves] : cases) {
        SCOPED_TRACE(path);
        ErrorPtr error;
        // Replacing is allowed in all cases, so no refusal here can be put down to a file already
        // in the way.
        const bool saved =
            manager->runOperation(std::make_shared<VLGitSaveBlobOperation>(
                                      backgroundContext(), repository, head, QString::fromUtf8(path),
                                      QUrl::fromLocalFile(destination.filePath(folder)), true),
                                  &error);
        EXPECT_EQ(saved, saves) << qPrintable(error ? error->debugDescription() : QString());
        // An error must come with each refusal and with no success.
        EXPECT_EQ(error != nullptr, !saves);
    }
    // A missing folder on the way is named, rather than git's or the system's "No such file".
    ErrorPtr error;
    // The folder was refused in the table too; here the wording of the reason is checked.
    EXPECT_FALSE(manager->runOperation(
        std::make_shared<VLGitSaveBlobOperation>(backgroundContext(), repository, head, "docs/image.bin",
                                                 QUrl::fromLocalFile(destination.filePath("without"))),
        &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), "There is no folder “docs” in “" +
                                                   destination.filePath("without") +
                                                   "” to save “image.bin” into.");
    EXPECT_EQ(contentsOf(destination.filePath("with/docs/image.bin")), bytes);
    EXPECT_EQ(contentsOf(destination.filePath("with/top.txt")), "top\n");
    // This is where "../top.txt", taken from the folder "with", would have ended up.
    EXPECT_FALSE(QFile::exists(destination.filePath("top.txt")));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("top.txt")));
    EXPECT_FALSE(QFile::exists(outsideFile));
    // Saving again over the file is refused unasked, leaving it as it was; asked, it replaces the
    // file whole, leaving no temporary beside it.
    folders.writeFile("repo/top.txt", "changed\n");
    folders.commitAll("repo", "change");
    // Cleared so that the error checked next can come from the next save alone.
    error.reset();
    // HEAD now holds "changed", while the folder still has "top" from the table; the flag is left
    // at its default, which refuses to replace.
    EXPECT_FALSE(manager->runOperation(
        std::make_shared<VLGitSaveBlobOperation>(backgroundContext(), repository, "HEAD", "top.txt",
                                                 QUrl::fromLocalFile(destination.filePath("with"))),
        &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationExportFileExistsError));
    EXPECT_EQ(contentsOf(destination.filePath("with/top.txt")), "top\n");
    ASSERT_TRUE(manager->runOperation(
        std::make_shared<VLGitSaveBlobOperation>(backgroundContext(), repository, "HEAD", "top.txt",
                                                 QUrl::fromLocalFile(destination.filePath("with")), true),
        nullptr));
    EXPECT_EQ(contentsOf(destination.filePath("with/top.txt")), "changed\n");
    // Lists files and not folders, so docs and the link to a folder do not count.
    EXPECT_EQ(QDir(destination.filePath("with")).entryList(QDir::Files), QStringList{"top.txt"});
}
