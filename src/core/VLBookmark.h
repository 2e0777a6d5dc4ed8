#pragma once

#include "Error.h"
#include "ManagedObject.h"

class ManagedObjectContext;
class VLGitRepository;

// An entry of the repositories manager; it may show a repository.
class VLBookmark : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLBookmark"); }
    // The bookmark with that ID in the context; null with the error when it does not exist.
    static std::shared_ptr<VLBookmark> bookmarkWithID(const ObjectID& bookmarkID,
                                                      ManagedObjectContext& context, ErrorPtr* error);

    // Empty when the bookmark shows the repository's own name.
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
};
