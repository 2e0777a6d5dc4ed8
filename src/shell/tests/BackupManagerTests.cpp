#include "VLBackupManager.h"
#include "VLKeptBackup.h"
#include "XdgFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(VLBackupManager, restoresBackedUpFilesAndFoldersAndRemovesTheBackup)
{
    QTemporaryDir dir;
    auto& manager = VLBackupManager::sharedManager();
    manager.setBackupLocation(dir.filePath("backups"));
    writeFile(dir.filePath("work/file.txt"), "original");
    writeFile(dir.filePath("work/tree/inner.txt"), "inner");

    ErrorPtr error;
    const auto info = manager.backupItemsAtURLs(
        {QUrl::fromLocalFile(dir.filePath("work/file.txt")), QUrl::fromLocalFile(dir.filePath("work/tree"))},
        &error);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->items.size(), 2);
    writeFile(dir.filePath("work/file.txt"), "changed");
    QDir(dir.filePath("work/tree")).removeRecursively();
    writeFile(dir.filePath("work/tree/added.txt"), "added");

    ASSERT_TRUE(manager.restoreItemsWithBackupInfo(*info, true, &error));
    EXPECT_EQ(readFile(dir.filePath("work/file.txt")), "original");
    EXPECT_EQ(readFile(dir.filePath("work/tree/inner.txt")), "inner");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("work/tree/added.txt")));
    EXPECT_FALSE(QFileInfo::exists(info->location.toLocalFile()));
}

TEST(VLBackupManager, aMissingItemFailsTheWholeBackupAndLeavesNoFolder)
{
    QTemporaryDir dir;
    auto& manager = VLBackupManager::sharedManager();
    manager.setBackupLocation(dir.filePath("backups"));
    writeFile(dir.filePath("work/file.txt"), "original");
    ErrorPtr error;
    EXPECT_FALSE(manager.backupItemsAtURLs({QUrl::fromLocalFile(dir.filePath("work/file.txt")),
                                            QUrl::fromLocalFile(dir.filePath("work/missing"))},
                                           &error));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(QDir(dir.filePath("backups")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

class BackupLocation : public XdgFixture {};

TEST_F(BackupLocation, backupsLiveInAFolderOfTheDataFolderOnlyTheUserEntersAndGoWithTheirLastHolder)
{
    auto& manager = VLBackupManager::sharedManager();
    manager.setBackupLocation(QString());
    const QString location =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("Backups");
    ASSERT_TRUE(location.startsWith(root()));
    QDir().mkpath(location);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(location,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | others);
    writeFile(root() + "/work/file.txt", "original");

    ErrorPtr error;
    auto first = manager.backupItemsAtURLs({QUrl::fromLocalFile(root() + "/work/file.txt")}, &error);
    ASSERT_TRUE(first);
    EXPECT_EQ(QFileInfo(first->location.toLocalFile()).absolutePath(), location);
    EXPECT_EQ(QFile::permissions(location) & others, QFileDevice::Permissions()) << "others may not enter";
    const auto second = manager.backupItemsAtURLs({QUrl::fromLocalFile(root() + "/work/file.txt")}, &error);
    ASSERT_TRUE(second);

    auto kept = std::make_shared<const VLKeptBackup>(*first);
    auto alsoKept = kept;
    kept.reset();
    EXPECT_TRUE(QFileInfo::exists(first->location.toLocalFile()));
    alsoKept.reset();
    EXPECT_FALSE(QFileInfo::exists(first->location.toLocalFile()));
    EXPECT_TRUE(QFileInfo::exists(second->location.toLocalFile()));

    manager.removeBackup({QUrl::fromLocalFile(root() + "/work"), {}});
    EXPECT_TRUE(QFileInfo::exists(root() + "/work/file.txt")) << "not a backup";
    manager.removeAllBackups();
    EXPECT_FALSE(QFileInfo::exists(second->location.toLocalFile()));
    EXPECT_TRUE(QFileInfo::exists(root() + "/work/file.txt"));
}
