#pragma once

#include "VLGitRepositoryOperation.h"

#include <QMap>

// The full names of every ref of the repository, in git's order; or, given a prefix, the refs
// under it with the objects they name.
class VLGitLoadRefNamesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadRefNamesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository, QString prefix = {});

    // After success.
    const QStringList& refNames() const { return m_refNames; }
    const QMap<QString, QString>& objectHashesByRefName() const { return m_objectHashesByRefName; }

protected:
    void execute() override;

private:
    const QString m_prefix;
    QStringList m_refNames;
    QMap<QString, QString> m_objectHashesByRefName;
};
