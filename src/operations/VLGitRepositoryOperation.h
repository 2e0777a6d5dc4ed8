#pragma once

#include "VLGitOperation.h"
#include "VLGitRepositoryDescriptor.h"

#include <QStringList>
#include <functional>
#include <optional>

class QDateTime;
class VLGitRepository;

// The parts of a repository an operation touches; the repository queue orders operations by them.
inline constexpr char VLGitOperationGroupRepository[] = "VLGitOperationGroupRepository";
inline constexpr char VLGitOperationGroupBranches[] = "VLGitOperationGroupBranches";
inline constexpr char VLGitOperationGroupTags[] = "VLGitOperationGroupTags";
inline constexpr char VLGitOperationGroupRemotes[] = "VLGitOperationGroupRemotes";
inline constexpr char VLGitOperationGroupRemoteBranches[] = "VLGitOperationGroupRemoteBranches";
inline constexpr char VLGitOperationGroupStashes[] = "VLGitOperationGroupStashes";
inline constexpr char VLGitOperationGroupSubmodules[] = "VLGitOperationGroupSubmodules";
inline constexpr char VLGitOperationGroupHistory[] = "VLGitOperationGroupHistory";
// In no default list: only operations that name it belong to it.
inline constexpr char VLGitOperationGroupWorkingTree[] = "VLGitOperationGroupWorkingTree";

// The area code of an operation, copied into its activity record.
enum class VLGitRepositoryOperationType : qint64 {
    Refs = 0,
    WorkingTree = 1,
    Stashes = 2,
    Branches = 3,
    Tags = 4,
    Merge = 5,
    Rebase = 6,
    Submodules = 7,
    Remotes = 8,
    RefLog = 9,
};

// What the repository queue orders an operation by and the activity log shows of it, stated once by
// each leaf; without groups, the operation is in every group but the working tree.
struct VLGitRepositoryOperationTraits {
    QString title = QStringLiteral("Generic Repository Activity");
    VLGitRepositoryOperationType type = VLGitRepositoryOperationType::Refs;
    bool isWriteOperation = false;
    std::optional<QStringList> groups;
};

// Base of the operations on one repository. It carries the repository's descriptor (never the
// record) and declares the groups, write flag, type key and area code by which the repository
// queue orders it. An operation that ends with the invalid-repository error marks the record invalid.
class VLGitRepositoryOperation : public VLGitOperation {
public:
    VLGitRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository,
                             VLGitRepositoryOperationTraits traits = {});
    VLGitRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             VLGitRepositoryDescriptor repositoryDescriptor,
                             VLGitRepositoryOperationTraits traits = {});

    const ObjectID& repositoryID() const { return m_repositoryDescriptor.repositoryID(); }
    const VLGitRepositoryDescriptor& repositoryDescriptor() const { return m_repositoryDescriptor; }
    const ZODivRepository& gitRepository() const { return m_repositoryDescriptor.gitRepository(); }

    QString title() const override;
    virtual VLGitRepositoryOperationType type() const;
    virtual bool isWriteOperation() const;
    // The type key the repository queue files the operation under.
    virtual QString group() const;
    virtual QStringList groups() const;

    // Every group but the working tree, in the order operations declare them by default.
    static QStringList defaultGroups();

    // Called on the worker thread as git is about to run, with the commit HEAD is on then (empty
    // when unborn or unreadable): a commit made outside a moment before is already in it.
    using StartHandler = std::function<void(const QString& headCommitHash)>;
    void setStartHandler(StartHandler handler) { m_startHandler = std::move(handler); }

protected:
    void operationWillExecute() override;
    void operationDidStart() override;
    void operationDidExecute() override;

    // Changes this operation's repository record and says what changed in the changeset; false
    // (with the error) when it cannot be completed.
    using RepositoryEdit =
        std::function<bool(const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext& context,
                           VLUpdateChangeset& changeset, ErrorPtr* error)>;
    // Fetches the record and saves the edit as saveContextEdit does, each a timed step of the
    // detailed progress. A record that is gone is no error: nothing is changed.
    ErrorPtr saveRepositoryEdit(const RepositoryEdit& edit);
    // The end of a records update begun at executionDate: its timing logged, then unless cancelled
    // the save's error, or the summary of what changed, reported.
    void finishRecordsUpdate(const QDateTime& executionDate, const ErrorPtr& saveError);

private:
    void invalidateRepositoryRecord();

    const VLGitRepositoryDescriptor m_repositoryDescriptor;
    const VLGitRepositoryOperationTraits m_traits;
    StartHandler m_startHandler;
};
