#pragma once

#include "ObjectID.h"
#include "VLGPGSignature.h"
#include "VLGitActor.h"
#include "VLGitCommitRefDecorator.h"
#include "ZODivCommit.h"

#include <QDateTime>
#include <QSharedData>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class VLGitRepository;
class VLGitRepositoryDescriptor;
class ZODivRepository;

// One commit of a repository's history: the Git layer's commit stamped with its repository's
// object ID, and its signature when it was loaded with verification. A cheap value of two
// pointers: the commit's record, and a stamp of the repository's object ID and the signature, which
// the unsigned commits of one repository share. Built on any thread; only `repository` is
// main-thread only.
class VLGitCommit {
public:
    VLGitCommit() = default; // a null commit
    VLGitCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID,
                std::optional<VLGPGSignature> gpgSignature = std::nullopt);
    static VLGitCommit commitWithZODivCommit(const ZODivCommit& gitCommit, const ObjectID& repositoryID);
    static VLGitCommit commitWithGitCommit(const ZODivCommit& gitCommit,
                                           const VLGitRepositoryDescriptor& repositoryDescriptor);
    // The same commit with the signature that checking it gave.
    VLGitCommit commitWithGPGSignature(const VLGPGSignature& gpgSignature) const;

    bool isNull() const { return m_gitCommit.isNull(); }
    const ZODivCommit& gitCommit() const { return m_gitCommit; }
    const ObjectID& repositoryID() const;
    QString commitHash() const { return m_gitCommit.commitHash(); }
    QString shortCommitHash() const { return m_gitCommit.shortCommitHash(); }
    QString treeHash() const { return m_gitCommit.treeHash(); }
    QStringList parentCommitHashes() const { return m_gitCommit.parentCommitHashes(); }
    bool isMergeCommit() const { return m_gitCommit.isMerge(); }
    VLGitActor author() const;
    QDateTime authorDate() const { return gitCommit().authorDate(); }
    VLGitActor committer() const;
    QDateTime committerDate() const { return gitCommit().committerDate(); }
    QString subject() const { return gitCommit().subject(); }
    std::optional<QString> body() const { return gitCommit().body(); }
    QString message() const { return gitCommit().message(); }
    // The refs pointing at the commit, in git's order.
    QList<VLGitCommitRefDecorator> refs() const { return refDecoratorsFromGitRefs(gitCommit().refNames()); }
    // Present when the commit was loaded with verification.
    std::optional<VLGPGSignature> gpgSignature() const;
    // The main context's record, looked up on first use; main thread only.
    std::shared_ptr<VLGitRepository> repository() const;

    static QList<VLGitCommitRefDecorator> refDecoratorsFromGitRefs(const QStringList& fullRefNames);
    // The commits, in their order, each with the signature git's check of it gave; one git run.
    static std::optional<QList<VLGitCommit>> commitsByVerifyingSignatures(const QList<VLGitCommit>& commits,
                                                                          const ZODivRepository& repository,
                                                                          ErrorPtr* error);

    friend bool operator==(const VLGitCommit& a, const VLGitCommit& b);

private:
    struct Stamp : QSharedData {
        ObjectID repositoryID;
        std::optional<VLGPGSignature> gpgSignature;
    };
    ZODivCommit m_gitCommit;
    QExplicitlySharedDataPointer<const Stamp> m_stamp;
};
