#pragma once

#include "ManagedObjectContext.h"
#include "NotificationRecorder.h"
#include "ScopedEnvironmentVariable.h"
#include "ScopedUserDefaultsStorage.h"
#include "TemporaryRepository.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class VLCoreDataInitializer;
class VLGitRepository;

// The model as Velto runs it: a fresh store in a temporary folder opened by the real start-up step
// with its main and background contexts, a private home and settings, folders for repositories
// made by the real `git`, and a recorder of the repository notifications posted meanwhile.
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture();
    ~ModelFixture() override;
    void SetUp() override;
    void TearDown() override;

    ManagedObjectContext& mainContext() const { return *ManagedObjectContext::mainContext(); }
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    VLCoreDataInitializer& initializer() const { return *m_initializer; }
    QString storeDirectory() const { return m_storeDirectory.path(); }
    // Whether any file of the store's folder, the write-ahead log included, holds the bytes.
    bool storeFilesHold(const QByteArray& bytes) const;
    QUrl folderURL(const QString& relative) const { return QUrl::fromLocalFile(folders.path(relative)); }

    // A saved record of the main context for the folder (which need not hold a repository).
    std::shared_ptr<VLGitRepository> makeRecord(const QString& relative);
    // A repository in the state, made by git in `folders`, and its saved record.
    std::shared_ptr<VLGitRepository> makeRepositoryRecord(RepositoryState state,
                                                          const QString& relative = QStringLiteral("repo"));
    // The main context's record once the merges queued so far have run; null when there is none.
    std::shared_ptr<VLGitRepository> mainRecord(const ObjectID& repositoryID);

    TemporaryRepository folders;
    NotificationRecorder notifications;

private:
    QTemporaryDir m_storeDirectory;
    std::optional<ScopedEnvironmentVariable> m_dataHome;
    std::optional<ScopedEnvironmentVariable> m_configHome;
    QByteArray m_home;
    std::optional<QByteArray> m_globalGitConfig;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
    // Last, so that it goes first, while the store's folder is still there.
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
};
