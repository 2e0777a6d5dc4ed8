#include "GitRunner.h"
#include "ModelStoreFixture.h"
#include "PropertyList.h"
#include "TemporaryRepository.h"
#include "VLGitBinaryManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "ZODivBinary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const char* const Secrets[] = {"ghp_abcdefghijklmnopqrstuvwx", "bearer-secret-123456", "hunter2",
                               "envtoken42", "proxypass9"};

class ReportTest : public ModelStoreFixture {
protected:
    void SetUp() override
    {
        ModelStoreFixture::SetUp();

        const QString path = folders.makeRepository();
        folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                     QStringLiteral("https://ghp_abcdefghijklmnopqrstuvwx@github.example/owner/repo.git")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("config"), QStringLiteral("http.extraHeader"),
                     QStringLiteral("Authorization: Bearer bearer-secret-123456")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("config"), QStringLiteral("http.proxy"),
                     QStringLiteral("http://bob:hunter2@proxy.example:3128")},
                    QStringLiteral("repo"));
        folders.git({QStringLiteral("config"), QStringLiteral("difftool.meld.cmd"), QStringLiteral("meld")},
                    QStringLiteral("repo"));
        repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context());

        VLGitRepositoryReportController::setApplicationReportCreator([] {
            return QVariantMap{
                {QStringLiteral("application"),
                 QVariantMap{{QStringLiteral("version"), QStringLiteral("1.0")},
                             {QStringLiteral("environment"),
                              QVariantMap{{QStringLiteral("CI_JOB_TOKEN"), QStringLiteral("envtoken42")},
                                          {QStringLiteral("HTTPS_PROXY"),
                                           QStringLiteral("http://ann:proxypass9@proxy:8080")},
                                          {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}}}}}};
        });
    }

    void TearDown() override { VLGitRepositoryReportController::setApplicationReportCreator({}); }

    TemporaryRepository folders;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(ReportTest, writesAPropertyListWithoutAnySecret)
{
    const QString path = folders.path(QStringLiteral("RepositoryDiagnoseReport.plist"));
    ErrorPtr error;
    ASSERT_TRUE(VLGitRepositoryReportController::writeReportForRepository(repository,
                                                                          QUrl::fromLocalFile(path), &error))
        << (error ? error->debugDescription().toStdString() : "");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* secret : Secrets)
        EXPECT_FALSE(bytes.contains(secret)) << secret;

    const auto parsed = PropertyList::readFromFile(path, &error);
    ASSERT_TRUE(parsed);
    const QVariantMap report = parsed->toMap();
    EXPECT_EQ(report.keys(), (QStringList{QStringLiteral("application"), QStringLiteral("gitBinaries"),
                                          QStringLiteral("gitConfig"), QStringLiteral("repository")}));
    const QVariantMap gitConfig = report.value(QStringLiteral("gitConfig")).toMap();
    const QVariantMap http = gitConfig.value(QStringLiteral("http")).toMap();
    EXPECT_TRUE(http.contains(QStringLiteral("http.extraheader")));
    EXPECT_TRUE(http.value(QStringLiteral("http.proxy"))
                    .toList()
                    .value(0)
                    .toString()
                    .endsWith(QStringLiteral("@proxy.example:3128")));
    const QString url = gitConfig.value(QStringLiteral("remote"))
                            .toMap()
                            .value(QStringLiteral("remote.origin.url"))
                            .toList()
                            .value(0)
                            .toString();
    EXPECT_TRUE(url.endsWith(QStringLiteral("@github.example/owner/repo.git"))) << url.toStdString();
    // The prefix match puts the difftool keys under "diff" as well as under "difftool".
    EXPECT_TRUE(
        gitConfig.value(QStringLiteral("diff")).toMap().contains(QStringLiteral("difftool.meld.cmd")));
    EXPECT_TRUE(
        gitConfig.value(QStringLiteral("difftool")).toMap().contains(QStringLiteral("difftool.meld.cmd")));
    EXPECT_FALSE(gitConfig.contains(QStringLiteral("submodule")));
    EXPECT_EQ(report.value(QStringLiteral("repository")).toMap().value(QStringLiteral("name")).toString(),
              QStringLiteral("repo"));
    EXPECT_EQ(report.value(QStringLiteral("application"))
                  .toMap()
                  .value(QStringLiteral("environment"))
                  .toMap()
                  .value(QStringLiteral("LANG"))
                  .toString(),
              QStringLiteral("C.UTF-8"));
}

TEST_F(ReportTest, aFailedWriteGivesAnErrorAndLeavesNoFile)
{
    const QString path = folders.path(QStringLiteral("missing-folder/RepositoryDiagnoseReport.plist"));
    ErrorPtr error;
    EXPECT_FALSE(VLGitRepositoryReportController::writeReportForRepository(
        repository, QUrl::fromLocalFile(path), &error));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->localizedDescription().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));

    error.reset();
    EXPECT_FALSE(VLGitRepositoryReportController::writeReportForRepository(
        repository, QUrl(QStringLiteral("https://example.com/report.plist")), &error));
    EXPECT_TRUE(error);
}

TEST_F(ReportTest, listsTheKnownGitExecutablesInOrderAndMarksTheDefault)
{
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    const QList<VLGitBinaryPtr> knownBefore = manager.allGitBinaries();
    const VLGitBinaryPtr defaultBefore = manager.defaultGitBinary();
    const std::optional<ZODivBinary> runnerDefaultBefore = ZODivBinary::defaultGitBinary();
    const QString systemGit = QStringLiteral("/usr/bin/git");
    const QString linkedGit = folders.path(QStringLiteral("bin/git"));
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::link(systemGit, linkedGit));
    const QString missingGit = folders.path(QStringLiteral("missing/git"));

    manager.removeAllGitBinaries();
    const auto first = std::make_shared<VLGitBinary>(QUrl::fromLocalFile(systemGit));
    const auto second = std::make_shared<VLGitBinary>(QUrl::fromLocalFile(linkedGit));
    manager.addGitBinaries({first, second, std::make_shared<VLGitBinary>(QUrl::fromLocalFile(missingGit))});
    // Another object of the same path stands for the known one. Set-up: the default is chosen at
    // start-up, where its validation may run git.
    {
        const GitRunner::MainThreadPermission gitOnThisThread;
        manager.setDefaultGitBinary(std::make_shared<VLGitBinary>(QUrl::fromLocalFile(linkedGit)));
    }

    const QVariantList binaries = VLGitRepositoryReportController::reportForRepository(repository)
                                      .value(QStringLiteral("gitBinaries"))
                                      .toList();
    manager.removeAllGitBinaries();
    manager.addGitBinaries(knownBefore);
    manager.setDefaultGitBinary(defaultBefore);
    ZODivBinary::setDefaultGitBinary(runnerDefaultBefore);

    ASSERT_EQ(binaries.size(), 3);
    const QStringList paths{systemGit, linkedGit, missingGit};
    const QStringList defaults{QStringLiteral("NO"), QStringLiteral("YES"), QStringLiteral("NO")};
    const QStringList valid{QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("NO")};
    for (int index = 0; index < 3; ++index) {
        const QVariantMap entry = binaries[index].toMap();
        EXPECT_EQ(entry.value(QStringLiteral("path")).toString(), paths[index]);
        EXPECT_EQ(entry.value(QStringLiteral("default")).toString(), defaults[index]) << index;
        EXPECT_EQ(entry.value(QStringLiteral("valid")).toString(), valid[index]) << index;
    }
    EXPECT_TRUE(
        binaries[0].toMap().value(QStringLiteral("version")).toString().startsWith(QStringLiteral("2.")));
}
