/*
 * Gives typed access to a stored settings record, whose values are read and written by string key.
 */
#pragma once

#include "ManagedObject.h"

class VLGitRepository;

// Per-repository settings: the saved draft of the next commit message.
class VLGitRepositorySettings : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRepositorySettings"); }

    // Getter and setter must spell the key alike; the compiler does not notice when they differ.
    QString commitSubjectDraft() const { return stringValue(QStringLiteral("commitSubjectDraft")); }
    void setCommitSubjectDraft(const QString& draft)
    {
        setValue(QStringLiteral("commitSubjectDraft"), draft);
    }
    QString commitBodyDraft() const { return stringValue(QStringLiteral("commitBodyDraft")); }
    void setCommitBodyDraft(const QString& draft) { setValue(QStringLiteral("commitBodyDraft"), draft); }
    std::shared_ptr<VLGitRepository> repository() const;
};
