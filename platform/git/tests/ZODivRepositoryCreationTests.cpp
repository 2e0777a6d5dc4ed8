/*
 * Tests creating repositories through ZODivRepository and reading and writing their description
 * file, including the refusals. Each test works in its own temporary folder and checks both the
 * returned value with its error and what is on disk. The description is an optional string: no
 * value without an error means that there is none, while an error means that the call failed.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ZODivRepositoryCreation, createsARepositoryInANewOrEmptyFolder)
{
    TemporaryRepository temp;
    ErrorPtr error;
    // Neither "new" nor "deep" exists, so the parent folders have to be created too.
    const auto created = ZODivRepository::createRepositoryAtPath(temp.path("new/deep"), 0, &error);
    ASSERT_TRUE(created) << qPrintable(error->debugDescription());
    EXPECT_TRUE(created->isValid());
    EXPECT_FALSE(created->isBare());
    EXPECT_EQ(created->workingTreeDirectoryPath(), temp.path("new/deep"));

    const auto bare = ZODivRepository::createRepositoryAtPath(temp.path("server.git"),
                                                              ZODivCreateRepositoryOptionBare, &error);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->isBare());
    // For a bare repository the folder is itself the Git directory; no ".git" is put below it.
    EXPECT_EQ(bare->gitDirectoryPath(), temp.path("server.git"));
}

TEST(ZODivRepositoryCreation, refusesAnExistingRepositoryARelativePathAndAPathUnderAFile)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    ErrorPtr error;
    EXPECT_FALSE(ZODivRepository::createRepositoryAtPath(repo, 0, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CreateRepositoryExists)));
    // The error carries the path, so a caller can name the folder that is already a repository.
    EXPECT_EQ(error->userInfo().value(ZODivRepositoryPathErrorKey).toString(), repo);

    // A relative path would depend on the current directory of the process, so it is an argument
    // error and not tried.
    EXPECT_FALSE(ZODivRepository::createRepositoryAtPath("relative/folder", 0, &error));
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));

    temp.writeFile("file", "x");
    // "file" is a regular file, so no folder can be made below it.
    EXPECT_FALSE(ZODivRepository::createRepositoryAtPath(temp.path("file/repo"), 0, &error));
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CreateRepositoryPathNotWritable)));
    EXPECT_FALSE(QFileInfo::exists(temp.path("file/repo")));
}

TEST(ZODivRepositoryDescription, readsAndWritesTheDescriptionFile)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(temp.makeRepository());
    ErrorPtr error;
    EXPECT_FALSE(repository.description(&error)) << "git's placeholder is no description";
    // Without an error the missing value means "no description", not a failed read.
    EXPECT_FALSE(error);

    ASSERT_TRUE(repository.setDescription(QStringLiteral("Läuft – the tool"), &error));
    EXPECT_EQ(repository.description(&error), QStringLiteral("Läuft – the tool"));
    QFile file(repository.gitDirectoryPath() + "/description");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Writing adds a line end and stores UTF-8; reading takes the line end off again, as the
    // comparison before shows.
    EXPECT_EQ(file.readAll(), "Läuft – the tool\n");
    file.close();

    // An empty string and no value are different: the first leaves a description that is empty,
    // the second removes the file.
    ASSERT_TRUE(repository.setDescription(QString(), &error));
    // An optional without a value does not equal QString(), so this also checks that a value is
    // present.
    EXPECT_EQ(repository.description(&error), QString());
    ASSERT_TRUE(repository.setDescription(std::nullopt, &error));
    // The file object was closed above, and exists() asks the file system again by name.
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(repository.description(&error));
    EXPECT_FALSE(error);
}

TEST(ZODivRepositoryDescription, failsForAFolderThatIsNoRepository)
{
    TemporaryRepository temp;
    temp.writeFile("plain/file", "x");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(temp.path("plain"));
    ErrorPtr error;
    EXPECT_FALSE(repository.setDescription(QStringLiteral("x"), &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
    // The refusal must come before any writing, or a stray file would be left in a folder that is
    // no repository.
    EXPECT_FALSE(QFile::exists(temp.path("plain/description")));
}
