/*
 * Gives typed access to a contributor record whose values live in ManagedObject under string keys,
 * with no fields of its own. Getter and setter of a property must use the same key, since a
 * misspelt one is not caught when compiling.
 */
#pragma once

#include "ManagedObject.h"

// The declaration is enough for a shared_ptr return type; the .cpp includes the full class for the
// typed lookup.
class VLGitRepository;

// An author or committer of a repository, for completion.
class VLGitContributor : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitContributor"); }

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    quint64 numberOfAuthoredCommits() const
    {
        return quint64(integerValue(QStringLiteral("numberOfAuthoredCommits")));
    }
    void setNumberOfAuthoredCommits(quint64 count)
    {
        setValue(QStringLiteral("numberOfAuthoredCommits"), count);
    }
    quint64 numberOfCommittedCommits() const
    {
        return quint64(integerValue(QStringLiteral("numberOfCommittedCommits")));
    }
    void setNumberOfCommittedCommits(quint64 count)
    {
        setValue(QStringLiteral("numberOfCommittedCommits"), count);
    }
    std::shared_ptr<VLGitRepository> repository() const;
};
