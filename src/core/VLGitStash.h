#pragma once

#include "VLGitRef.h"

#include <QDateTime>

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
    // The message git stores ("On main: wip"), and the part the user gave.
    QString message() const { return stringValue(QStringLiteral("message")); }
    void setMessage(const QString& message) { setValue(QStringLiteral("message"), message); }
    QString userMessage() const { return stringValue(QStringLiteral("userMessage")); }
    void setUserMessage(const QString& message) { setValue(QStringLiteral("userMessage"), message); }
    // What lists name it by: the user's message, else the one git wrote ("WIP on main: …").
    QString subject() const { return userMessage().isEmpty() ? message() : userMessage(); }
    QString originBranch() const { return stringValue(QStringLiteral("originBranch")); }
    void setOriginBranch(const QString& name) { setValue(QStringLiteral("originBranch"), name); }
    QString originCommitHash() const { return stringValue(QStringLiteral("originCommitHash")); }
    void setOriginCommitHash(const QString& hash) { setValue(QStringLiteral("originCommitHash"), hash); }
    QString indexCommitHash() const { return stringValue(QStringLiteral("indexCommitHash")); }
    void setIndexCommitHash(const QString& hash) { setValue(QStringLiteral("indexCommitHash"), hash); }
    // Empty when no untracked files were saved.
    QString untrackedCommitHash() const { return stringValue(QStringLiteral("untrackedCommitHash")); }
    void setUntrackedCommitHash(const QString& hash)
    {
        setValue(QStringLiteral("untrackedCommitHash"), hash);
    }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    void setCreationDate(const QDateTime& date) { setValue(QStringLiteral("creationDate"), date); }
    std::shared_ptr<VLGitRepository> repository() const;

protected:
    void awakeFromInsert() override;
};
