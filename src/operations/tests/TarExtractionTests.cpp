/*
 * Archives made with the system's tar are unpacked by the operation under test, one at a time,
 * into folders prepared for each case. A plain archive must give its file; the others must end
 * with an error and leave the destination as it was.
 */
#include "OperationQueue.h"
#include "TemporaryRepository.h"
#include "VLExtractTarArchiveOperation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The assertions return from this helper only, so a failure marks the test as failed but the
// caller goes on.
void tar(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/usr/bin/tar"), arguments);
    // The -1 waits without a time limit.
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

} // namespace

TEST(VLExtractTarArchiveOperation, unpacksOnlySafeArchivesIntoAnEmptyFolder)
{
    TemporaryRepository temporary;
    const QString root = temporary.root();
    temporary.writeFile(QStringLiteral("content/dir/file.txt"), "hello");
    temporary.writeFile(QStringLiteral("content/outside.txt"), "outside");
    tar(root + QStringLiteral("/content"),
        {QStringLiteral("-cf"), root + QStringLiteral("/good.tar"), QStringLiteral("dir")});
    // With -P tar keeps names as given; otherwise it would strip the leading "../" or "/" and the
    // archive would be harmless to unpack. Run from content/dir, "../outside.txt" names
    // content/outside.txt.
    tar(root + QStringLiteral("/content/dir"),
        {QStringLiteral("-cPf"), root + QStringLiteral("/dotdot.tar"), QStringLiteral("file.txt"),
         QStringLiteral("../outside.txt")});
    tar(root, {QStringLiteral("-cPf"), root + QStringLiteral("/absolute.tar"),
               root + QStringLiteral("/content/outside.txt")});
    // The size of four 512-byte tar blocks, but without a valid header in them.
    temporary.writeFile(QStringLiteral("broken.tar"), QByteArray(2048, 'x'));
    temporary.writeFile(QStringLiteral("occupied/present.txt"), "x");

    struct Case {
        const char* name;
        QString archive;
        QString destination;
        bool succeeds;
    };
    // The last row uses the archive that succeeds in the first, so only the folder's contents can
    // make it fail.
    const Case cases[] = {
        {"plain archive", QStringLiteral("good.tar"), QStringLiteral("fresh1"), true},
        {"member with ..", QStringLiteral("dotdot.tar"), QStringLiteral("fresh2"), false},
        {"absolute member", QStringLiteral("absolute.tar"), QStringLiteral("fresh3"), false},
        {"not an archive", QStringLiteral("broken.tar"), QStringLiteral("fresh4"), false},
        {"missing archive", QStringLiteral("missing.tar"), QStringLiteral("fresh5"), false},
        {"folder not empty", QStringLiteral("good.tar"), QStringLiteral("occupied"), false},
    };
    OperationQueue queue(QStringLiteral("test.tar"), 1);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString destination = root + QLatin1Char('/') + testCase.destination;
        // Creates the fresh folders and changes nothing for "occupied", which already exists.
        QDir().mkpath(destination);
        // Taken before the run: empty for the fresh folders, "present.txt" for the occupied one. A
        // failed run must give the same list again.
        const QStringList before = QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        auto operation = std::make_shared<VLExtractTarArchiveOperation>(
            QUrl::fromLocalFile(root + QLatin1Char('/') + testCase.archive),
            QUrl::fromLocalFile(destination));
        queue.addOperation(operation);
        operation->waitUntilFinished();
        // Passes when both sides agree, so an unexpected success fails the test just like an
        // unexpected error.
        EXPECT_EQ(operation->error() == nullptr, testCase.succeeds)
            << (operation->error() ? operation->error()->debugDescription().toStdString() : "");
        if (testCase.succeeds) {
            QFile file(destination + QStringLiteral("/dir/file.txt"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "hello");
        } else {
            EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        }
    }
    // The member in absolute.tar names this very file, so it must still be there with its content
    // after all runs.
    QFile outside(root + QStringLiteral("/content/outside.txt"));
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "outside");
}
