#pragma once

#include "ManagedObject.h"

class VLGitRepository;

// A submodule of a repository; submoduleRepository is the record of the submodule's own folder.
class VLGitSubmodule : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitSubmodule"); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString path() const { return stringValue(QStringLiteral("path")); }
    void setPath(const QString& path) { setValue(QStringLiteral("path"), path); }
    std::shared_ptr<VLGitRepository> repository() const;
    std::shared_ptr<VLGitRepository> submoduleRepository() const;
    void setSubmoduleRepository(const std::shared_ptr<VLGitRepository>& repository);
};
