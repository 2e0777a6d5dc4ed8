#include "FileLock.h"
#include "VLCrashReportsInitializer.h"
#include "VLVelto2DataMigrationInitializer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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

TEST(VLCrashReportsInitializer, keepsAReportOnlyForARunThatDidNotQuit)
{
    QTemporaryDir dir;
    VLCrashReportsInitializer first(dir.path());
    ErrorPtr error;
    ASSERT_TRUE(first.initialize(&error));
    first.uninitialize();
    VLCrashReportsInitializer second(dir.path());
    ASSERT_TRUE(second.initialize(&error));
    EXPECT_TRUE(QDir(second.reportsDirectory()).entryList({"report-*.json"}).isEmpty());

    // The second run ends without quitting; the third start finds its marker.
    VLCrashReportsInitializer third(dir.path());
    ASSERT_TRUE(third.initialize(&error));
    const QStringList reports = QDir(third.reportsDirectory()).entryList({"report-*.json"});
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject report =
        QJsonDocument::fromJson(readFile(QDir(third.reportsDirectory()).filePath(reports.first()))).object();
    EXPECT_EQ(report["application"].toObject()["version"].toString(), VELTO_VERSION);
    EXPECT_FALSE(report["started"].toString().isEmpty());
}

// Reports are kept on this machine only: the newest twenty stay, the oldest go, other files stay.
TEST(VLCrashReportsInitializer, keepsTheNewestTwentyReports)
{
    QTemporaryDir dir;
    const QDir reports(VLCrashReportsInitializer(dir.path()).reportsDirectory());
    for (int day = 1; day <= 25; ++day)
        writeFile(reports.filePath(QStringLiteral("report-202001%1-120000-000.json").arg(day, 2, 10, QLatin1Char('0'))),
                  "{}");
    writeFile(reports.filePath("notes.txt"), "the user's");
    writeFile(reports.filePath("running"), "2020-01-26T12:00:00Z");

    ErrorPtr error;
    ASSERT_TRUE(VLCrashReportsInitializer(dir.path()).initialize(&error));
    const QStringList kept = reports.entryList({"report-*.json"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.first(), "report-20200107-120000-000.json") << "the six oldest went";
    EXPECT_EQ(QJsonDocument::fromJson(readFile(reports.filePath(kept.last())))
                  .object()["started"]
                  .toString(),
              "2020-01-26T12:00:00Z")
        << "the new report is kept";
    EXPECT_EQ(readFile(reports.filePath("notes.txt")), "the user's");
}

TEST(VLVelto2DataMigrationInitializer, copiesThePreviousCompareToolsOnceAndNeverOverTheUsersOwn)
{
    QTemporaryDir dir;
    const QString previous = dir.filePath("previous");
    const QString current = dir.filePath("current");
    writeFile(previous + "/CompareTools/CompareTools.plist", "previous tools");
    writeFile(previous + "/CompareTools/nested/extra.plist", "nested");

    ErrorPtr error;
    ASSERT_TRUE(VLVelto2DataMigrationInitializer(previous, current).initialize(&error));
    EXPECT_EQ(readFile(current + "/CompareTools/CompareTools.plist"), "previous tools");
    EXPECT_EQ(readFile(current + "/CompareTools/nested/extra.plist"), "nested");
    EXPECT_TRUE(QFileInfo::exists(current + "/.migrated"));
    EXPECT_FALSE(QFileInfo::exists(current + "/CompareTools.migrating"));

    // Done once: a later change of the previous version's folder is not carried over again.
    QDir(current + "/CompareTools").removeRecursively();
    ASSERT_TRUE(VLVelto2DataMigrationInitializer(previous, current).initialize(&error));
    EXPECT_FALSE(QFileInfo::exists(current + "/CompareTools"));

    const QString other = dir.filePath("other");
    writeFile(other + "/CompareTools/mine.plist", "mine");
    ASSERT_TRUE(VLVelto2DataMigrationInitializer(previous, other).initialize(&error));
    EXPECT_EQ(QDir(other + "/CompareTools").entryList(QDir::Files), QStringList{"mine.plist"});
}

TEST(VLVelto2DataMigrationInitializer, leavesTheMigrationToTheInstanceHoldingTheLock)
{
    QTemporaryDir dir;
    const QString previous = dir.filePath("previous");
    const QString current = dir.filePath("current");
    writeFile(previous + "/CompareTools/CompareTools.plist", "previous tools");
    QDir().mkpath(current);
    FileLock lock(current + "/migration.lock");
    ASSERT_EQ(lock.tryLock(), FileLock::Result::Locked);
    ErrorPtr error;
    EXPECT_TRUE(VLVelto2DataMigrationInitializer(previous, current).initialize(&error));
    EXPECT_FALSE(QFileInfo::exists(current + "/CompareTools"));
    EXPECT_FALSE(QFileInfo::exists(current + "/.migrated"));
}
