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

// The copy goes on the stash list with the messages git's own stash would give it, naming the branch
// and HEAD's subject as they were typed, whatever the log's output encoding.
TEST(ZODivDiscardSafeguard, theStashOfAKeptDiscardNamesHEADsSubjectAsTypedWhateverTheLogsOutputEncoding)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/a.txt", "a\n");
    temp.commitAll("repo", "Café à la carte");
    temp.git({"switch", "-q", "-c", "café"}, "repo");
    temp.git({"config", "i18n.logOutputEncoding", "ISO-8859-1"}, "repo");
    temp.writeFile("repo/a.txt", "changed\n");

    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    ErrorPtr error;
    const auto snapshot = ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
                              .snapshotForFilePaths({"a.txt"}, true, &error);
    ASSERT_TRUE(snapshot) << qPrintable(error->debugDescription());
    const std::optional<QString> record =
        ZODivDiscardSafeguard::save(repository, *snapshot, {"a.txt"}, &error);
    ASSERT_TRUE(record && !record->isEmpty()) << (error ? qPrintable(error->debugDescription()) : "");
    ASSERT_TRUE(ZODivDiscardSafeguard::storeOnStashList(repository, *record, &error))
        << (error ? qPrintable(error->debugDescription()) : "");
    EXPECT_EQ(QString::fromUtf8(temp.git({"stash", "list", "--encoding=UTF-8", "--format=%gs"}, "repo")),
              QStringLiteral("On café: Changes discarded before Velto ended\n"));
    const QString index =
        QString::fromUtf8(temp.git({"log", "-1", "--encoding=UTF-8", "--format=%s", "stash@{0}^2"}, "repo"));
    EXPECT_TRUE(index.startsWith(QStringLiteral("index on café: ")) &&
                index.contains(QStringLiteral("Café à la carte")))
        << index.toStdString();
}
