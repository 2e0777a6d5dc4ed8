/*
 * Checks that CacheFile::write creates missing folders, replaces earlier contents completely and
 * reports failure without leaving files behind.
 */
#include "CacheFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    // A file that cannot be opened reads as empty, so compare with non-empty contents to prove
    // that it exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A write replaces the file whole, makes its folder, and leaves no temporary file beside it.
TEST(FoundationCacheFile, replacesTheFileWholeAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cache/Images/kept");
    ASSERT_TRUE(CacheFile::write(path, "first"));
    EXPECT_EQ(contentsOf(path), "first");
    ASSERT_TRUE(CacheFile::write(path, QByteArray(100000, 'x')));
    EXPECT_EQ(contentsOf(path), QByteArray(100000, 'x'));
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.filePath("Cache/Images")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept"});
}

TEST(FoundationCacheFile, aFolderThatCannotBeMadeWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(CacheFile::write(dir.filePath("plain"), "a file where a folder would go"));
    // "plain" is a regular file, so no folder of that name can be made for "kept".
    EXPECT_FALSE(CacheFile::write(dir.filePath("plain/kept"), "contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}
