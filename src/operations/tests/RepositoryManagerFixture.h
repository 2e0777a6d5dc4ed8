#pragma once

#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "TemporaryRepository.h"
#include "VLCoreDataInitializer.h"
#include "VLUpdateChangeset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class VLGitRepository;

// A fresh model store opened by the real start-up step, folders for real repositories, and a record
// of the repository-list notifications posted meanwhile.
class RepositoryManagerFixture : public ::testing::Test {
protected:
    struct Posted {
        QString name;
        std::optional<VLUpdateChangeset> changeset;
        std::optional<ObjectID> repositoryID;
    };

    void SetUp() override;
    void TearDown() override;

    ManagedObjectContext& mainContext() const { return *ManagedObjectContext::mainContext(); }
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    QUrl folderURL(const QString& relative) const { return QUrl::fromLocalFile(folders.path(relative)); }

    // A saved record of the main context for the folder.
    std::shared_ptr<VLGitRepository> makeRecord(const QString& relative);
    // The main context's record, once the merges queued so far have run; null when there is none.
    std::shared_ptr<VLGitRepository> mainRecord(const ObjectID& repositoryID);
    QList<Posted> postedNamed(const char* name) const;

    TemporaryRepository folders;
    QList<Posted> posted;

private:
    QTemporaryDir m_storeDirectory;
    QByteArray m_home;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
    std::vector<ObserverToken> m_observers;
};
