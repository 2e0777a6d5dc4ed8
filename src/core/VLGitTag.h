#pragma once

#include "VLGitRef.h"

class ManagedObjectContext;
class VLGitRepository;

class VLGitTag : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitTag"); }
    // A new record, inserted without saving.
    static std::shared_ptr<VLGitTag> tagWithFullRefName(const QString& fullRefName,
                                                        ManagedObjectContext& context);

    // The annotation; empty for a lightweight tag.
    QString message() const { return stringValue(QStringLiteral("message")); }
    void setMessage(const QString& message) { setValue(QStringLiteral("message"), message); }
    // The tag object's hash; empty for a lightweight tag.
    QString objectHash() const { return stringValue(QStringLiteral("objectHash")); }
    void setObjectHash(const QString& hash) { setValue(QStringLiteral("objectHash"), hash); }
    bool isAnnotatedTag() const { return !objectHash().isEmpty(); }
    // Whether the tag object is signed: only then is there a signature to verify.
    bool hasSignature() const { return boolValue(QStringLiteral("hasSignature")); }
    void setHasSignature(bool hasSignature) { setValue(QStringLiteral("hasSignature"), hasSignature); }
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void awakeFromInsert() override;
};
