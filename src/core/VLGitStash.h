#pragma once

#include "VLGitRef.h"

class ManagedObjectContext;
class VLGitRepository;

// A stash; identified by its commit hash, positioned by its index (0 the newest).
class VLGitStash : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitStash"); }
    // A new record without full ref name, inserted without saving.
    static std::shared_ptr<VLGitStash> stashWithCommitHash(const QString& commitHash,
                                                           ManagedObjectContext& context);

    qint64 index() const { return integerValue(QStringLiteral("index")); }
    void setIndex(qint64 index) { setValue(QStringLiteral("index"), index); }
    QString userMessage() const { return stringValue(QStringLiteral("userMessage")); }
    void setUserMessage(const QString& message) { setValue(QStringLiteral("userMessage"), message); }
    std::shared_ptr<VLGitRepository> repository() const;

protected:
    void awakeFromInsert() override;
};
