#include "ModelFixture.h"
#include "Screenshots.h"
#include "VLFileStatusIconDrawer.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetEntry.h"
#include "VLGitFileEntry.h"
#include "VLGitFileIcons.h"
#include "VLGitFileStatusIcon.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLImages.h"
#include "VLOpenFileCache.h"
#include "ZODivWorkingTreeEntry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A picture of the icon; blank when it has a single colour (or none).
QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

bool isBlank(const QIcon& icon)
{
    return Screenshots::colourCount(pictureOf(icon), 1) < 2;
}

} // namespace

TEST(VLImages, everyShippedImageDrawsSomethingAndUnknownNamesGiveNothing)
{
    for (const char* name :
         {"activity_icon_fetch", "activity_icon_push", "activity_icon_pull",
          "empty_view_icon_working_copy_merge", "empty_view_icon_working_copy_rebase",
          "empty_view_icon_working_copy_pull", "empty_view_icon_working_copy_cherrypick",
          "empty_view_icon_working_copy_revert", "empty_view_icon_working_copy_abort",
          "empty_view_icon_working_copy_generic", "empty_view_icon_unchanged_file", "file", "folder"})
        EXPECT_FALSE(isBlank(VLImages::imageNamed(QString::fromLatin1(name)))) << name;
    for (const char* name : {"", "no_such_image", "../images/file", "/etc/passwd"})
        EXPECT_TRUE(VLImages::imageNamed(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_FALSE(isBlank(VLImages::themeIcon(QStringLiteral("no-such-theme-icon"), QStringLiteral("file"))));
    EXPECT_FALSE(isBlank(VLImages::iconForMimeTypeNamed(QStringLiteral("no/such-type"))));
}

// File lists ask for an icon per row: the same icon comes back each time, not one made (and its
// file parsed) anew.
TEST(VLImages, askingAgainGivesTheSameIcon)
{
    const auto text = QStringLiteral("text/plain");
    EXPECT_EQ(VLImages::imageNamed(QStringLiteral("file")).cacheKey(),
              VLImages::imageNamed(QStringLiteral("file")).cacheKey());
    EXPECT_EQ(VLImages::folderIcon().cacheKey(), VLImages::folderIcon().cacheKey());
    EXPECT_EQ(VLImages::iconForMimeTypeNamed(text).cacheKey(), VLImages::iconForMimeTypeNamed(text).cacheKey());
    EXPECT_NE(VLImages::imageNamed(QStringLiteral("file")).cacheKey(),
              VLImages::imageNamed(QStringLiteral("folder")).cacheKey());
}

class FileIconsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLOpenFileCache::sharedCache().setCacheDirectory(folders.path(QStringLiteral("cache")));
        root = folders.path(QStringLiteral("files"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/folder")));
        QFile file(root + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/notes.txt"), root + QStringLiteral("/link.txt")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/folder"), root + QStringLiteral("/folder-link")));
    }

    QString root;
};

TEST_F(FileIconsTest, noFileKindGetsABlankIconAndSubmodulesAndFoldersLookAlike)
{
    const QImage folder = pictureOf(VLImages::folderIcon());
    struct Case {
        const char* what;
        QString path;
        bool submodule;
        bool directory;
        bool showsFolder;
    };
    const QList<Case> cases = {
        {"a text file", root + "/notes.txt", false, false, false},
        {"a file that is gone", root + "/gone.png", false, false, false},
        {"a file without extension", root + "/Makefile", false, false, false},
        {"a folder", root + "/folder", false, true, true},
        {"a submodule", root + "/folder", true, true, true},
        {"a link to a file", root + "/link.txt", false, false, false},
        {"a link to a folder", root + "/folder-link", false, true, true},
    };
    for (const Case& c : cases) {
        const QIcon icon = VLGitFileIcons::fileIconForFileAtPath(c.path, c.submodule, c.directory);
        EXPECT_FALSE(isBlank(icon)) << c.what;
        EXPECT_EQ(pictureOf(icon) == folder, c.showsFolder) << c.what;
    }
}

TEST_F(FileIconsTest, entriesOfRevisionsAndChangesetsAreJudgedByModeAndName)
{
    const QImage folder = pictureOf(VLImages::folderIcon());
    const VLGitRepositoryDescriptor descriptor;
    const VLGitFileEntry submodule(descriptor, QStringLiteral("sub"), std::nullopt, VLGitFileMode::Submodule);
    const VLGitFileEntry directory(descriptor, QStringLiteral("src"), std::nullopt, VLGitFileMode::Directory);
    const VLGitFileEntry file(descriptor, QStringLiteral("src/main.cpp"), std::nullopt,
                              VLGitFileMode::RegularFile);
    EXPECT_EQ(pictureOf(VLGitFileIcons::fileIconForTreeEntry(submodule)), folder);
    EXPECT_EQ(pictureOf(VLGitFileIcons::fileIconForTreeEntry(directory)), folder);
    EXPECT_FALSE(isBlank(VLGitFileIcons::fileIconForTreeEntry(file)));
    EXPECT_NE(pictureOf(VLGitFileIcons::fileIconForTreeEntry(file)), folder);

    const auto changeset = VLGitChangeset::changesetWithRepository(*makeRecord(QStringLiteral("files")));
    VLGitChangesetEntry gitlink(changeset);
    gitlink.filePath = QStringLiteral("vendor/lib");
    gitlink.fileMode = VLGitFileMode::Submodule;
    VLGitChangesetEntry image(changeset);
    image.filePath = QStringLiteral("docs/shot.png");
    image.fileMode = VLGitFileMode::RegularFile;
    EXPECT_EQ(pictureOf(VLGitFileIcons::fileIconForChangesetEntry(gitlink)), folder);
    EXPECT_FALSE(isBlank(VLGitFileIcons::fileIconForChangesetEntry(image)));
    EXPECT_NE(pictureOf(VLGitFileIcons::fileIconForChangesetEntry(image)), folder);
}

TEST_F(FileIconsTest, aRepositorysFilesAreLookedUpInItsFolder)
{
    const auto repository = makeRepositoryRecord(RepositoryState::Submodule);
    ASSERT_TRUE(repository);
    const QImage folder = pictureOf(VLImages::folderIcon());
    // The submodule records come with the repository's reload, which this area does not run.
    EXPECT_EQ(pictureOf(VLGitFileIcons::fileIconForFileAtPath(QStringLiteral("sub"), *repository)), folder)
        << "a checked-out submodule is a folder on disk";
    EXPECT_NE(pictureOf(VLGitFileIcons::fileIconForFileAtPath(QStringLiteral(".gitmodules"), *repository)),
              folder);
}

TEST(VLGitFileStatusIcon, paintsTheBadgeOfItsStatusAndHighlight)
{
    VLGitFileStatusIcon icon;
    icon.resize(icon.sizeHint());
    icon.setGitFileStatus(VLGitFileStatus::Modified);
    VLFileStatusIconDrawer drawer;
    drawer.setFileStatus(VLGitFileStatus::Modified);
    EXPECT_EQ(icon.grab().toImage().pixelColor(2, 8), drawer.backgroundColor());

    const QColor plain = icon.grab().toImage().pixelColor(2, 8);
    icon.setHighlighted(true);
    EXPECT_TRUE(icon.isHighlighted());
    EXPECT_NE(icon.grab().toImage().pixelColor(2, 8), plain) << "a highlighted badge stands out";
}

namespace {

VLGitWorkingTreeEntry workingTreeEntry(const std::shared_ptr<const VLGitRepositoryDescriptor>& descriptor,
                                       const QByteArray& path, VLGitFileMode mode, VLGitFileStatus current)
{
    ZODivWorkingTreeEntry gitEntry;
    gitEntry.filePath = path;
    gitEntry.fileMode = ZODivFileMode(unsigned(mode));
    gitEntry.stagedStatus = ZODivFileStatus::Unchanged;
    gitEntry.currentStatus = ZODivFileStatus(unsigned(current));
    gitEntry.isSubmodule = mode == VLGitFileMode::Submodule;
    return VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(descriptor, gitEntry);
}

} // namespace

TEST_F(FileIconsTest, workingTreeEntriesShowWhatIsOnDiskOrWhatTheirNameSays)
{
    const auto record = makeRecord(QStringLiteral("files"));
    const auto descriptor = std::make_shared<const VLGitRepositoryDescriptor>(*record);
    const QImage folder = pictureOf(VLImages::folderIcon());
    const auto deleted =
        workingTreeEntry(descriptor, "gone.png", VLGitFileMode::RegularFile, VLGitFileStatus::Deleted);
    const auto present =
        workingTreeEntry(descriptor, "notes.txt", VLGitFileMode::RegularFile, VLGitFileStatus::Modified);
    const auto submodule =
        workingTreeEntry(descriptor, "folder", VLGitFileMode::Submodule, VLGitFileStatus::Modified);
    ASSERT_TRUE(deleted.isDeleted());
    EXPECT_FALSE(isBlank(VLGitFileIcons::fileIconForWorkingTreeEntry(deleted)));
    EXPECT_NE(pictureOf(VLGitFileIcons::fileIconForWorkingTreeEntry(deleted)), folder);
    EXPECT_FALSE(isBlank(VLGitFileIcons::fileIconForWorkingTreeEntry(present)));
    EXPECT_EQ(pictureOf(VLGitFileIcons::fileIconForWorkingTreeEntry(submodule)), folder);

    EXPECT_TRUE(VLGitFileIcons::fileURLsForOpeningFromEntries({}).isEmpty());
    EXPECT_TRUE(VLGitFileIcons::fileURLsForOpeningFromEntries({deleted}).isEmpty())
        << "nothing there to open";
    EXPECT_EQ(VLGitFileIcons::fileURLsForOpeningFromEntries({deleted, present}),
              (QList<QUrl>{deleted.absoluteFileURL(), present.absoluteFileURL()}));
}
