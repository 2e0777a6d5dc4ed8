#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivDiscardSafeguard.h"
#include "ZODivRepository.h"
#include "ZODivWorkingTreeManager.h"

#include <QFile>
#include <gtest/gtest.h>

// What a discard throws away is kept as a commit of the discarded files, a deleted one left out, in
// either object format: the null name of a file absent is as long as the repository's hashes.
TEST(ZODivDiscardSafeguard, keepsAChangedAndADeletedFileInEitherObjectFormat)
{
    for (const QString& format : {QStringLiteral("sha1"), QStringLiteral("sha256")}) {
        SCOPED_TRACE(format.toStdString());
        TemporaryRepository temp;
        temp.git({"init", "-q", "--object-format=" + format, "-b", "main", temp.path(format)});
        temp.writeFile(format + "/a.txt", "a\n");
        temp.writeFile(format + "/b.txt", "b\n");
        temp.commitAll(format, "a and b");
        temp.writeFile(format + "/a.txt", "changed\n");
        QFile::remove(temp.path(format + "/b.txt"));

        const ZODivRepository repository = ZODivRepository::repositoryWithPath(temp.path(format));
        ErrorPtr error;
        const auto snapshot = ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
                                  .snapshotForFilePaths({"a.txt", "b.txt"}, true, &error);
        ASSERT_TRUE(snapshot) << qPrintable(error->debugDescription());
        const std::optional<QString> record =
            ZODivDiscardSafeguard::save(repository, *snapshot, {"a.txt", "b.txt"}, &error);
        ASSERT_TRUE(record && !record->isEmpty()) << (error ? qPrintable(error->debugDescription()) : "");
        QFile file(*record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString commit = QString::fromLatin1(file.readAll().trimmed());
        EXPECT_EQ(temp.git({"ls-tree", "--name-only", commit}, format), "a.txt\n");
        EXPECT_EQ(temp.git({"show", commit + ":a.txt"}, format), "changed\n");
    }
}
