#pragma once

#include "VLGitRepositoryOperation.h"

#include <QMap>

// Deletes refs given by their full names, all or none; given with their objects, each only while
// it still names that object.
class VLGitDeleteRefsOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QStringList refNames);
    VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository,
                             QMap<QString, QString> oldObjectHashesByRefName);

protected:
    void execute() override;

private:
    QStringList m_refNames;
    QMap<QString, QString> m_oldObjectHashesByRefName;
};
