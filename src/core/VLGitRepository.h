#pragma once

#include "Error.h"
#include "ManagedObject.h"
#include "VLGitRepositoryValidator.h"

#include <QUrl>
#include <functional>
#include <optional>

class ManagedObjectContext;
class VLBookmark;
class VLGitBranch;
class VLGitCloneActivity;
class VLGitContributor;
class VLGitFlowConfig;
class VLGitGPGConfig;
class VLGitRef;
struct VLGitRefSummaries;
struct VLGitRefSummary;
class VLGitRemote;
class VLGitRemoteBranch;
class VLGitRepositoryDescriptor;
class VLGitRepositorySettings;
class VLGitStash;
class VLGitSubmodule;
class VLGitTag;
class VLGitUser;
class VLGitWorkingTree;
class VLGitWorkingTreeEntry;
class VLGitWorkingTreeSnapshot;
class VLServiceRepository;
class ZODivRepository;

// The persistent record of one local Git repository. Its folders are stored in the one normalised
// form of normalizedRepositoryURL, so that every spelling of a folder finds the record.
class VLGitRepository : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRepository"); }

    // Creation: each inserts a new record into the context without saving. A URL whose path ends in
    // ".git" makes a bare record; any other a record with the working tree there and "<url>/.git".
    static std::shared_ptr<VLGitRepository> repositoryWithFileURL(const QUrl& fileURL,
                                                                  ManagedObjectContext& context);
    // The identifier becomes the uuid when it is not empty.
    static std::shared_ptr<VLGitRepository> repositoryWithFileURL(const QUrl& fileURL,
                                                                  const QString& repositoryIdentifier,
                                                                  ManagedObjectContext& context);
    static std::shared_ptr<VLGitRepository> bareRepositoryWithGitDirectoryURL(const QUrl& gitDirectoryURL,
                                                                              ManagedObjectContext& context);
    // An empty Git directory makes a record that is invalid from the start.
    static std::shared_ptr<VLGitRepository>
    repositoryWithWorkingTreeDirectoryURL(const QUrl& workingTreeDirectoryURL, const QUrl& gitDirectoryURL,
                                          ManagedObjectContext& context);
    static std::shared_ptr<VLGitRepository>
    repositoryWithWorkingTreeDirectoryURL(const QUrl& workingTreeDirectoryURL, const QUrl& gitDirectoryURL,
                                          const QString& repositoryIdentifier, ManagedObjectContext& context);
    static std::shared_ptr<VLGitRepository> repositoryWithGitRepository(const ZODivRepository& gitRepository,
                                                                        ManagedObjectContext& context);

    // Fetches: a failed fetch answers nothing (or null) with the store's error; a missing record is
    // null without error.
    static std::optional<QList<std::shared_ptr<VLGitRepository>>>
    fetchAllRepositoriesWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<QUrl>>
    fetchAllRepositoryFileURLsWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLGitRepository>
    fetchRepositoryWithFileURL(const QUrl& fileURL, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLGitRepository>
    fetchRepositoryWithUUID(const QString& uuid, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLGitRepository> repositoryWithID(const ObjectID& repositoryID,
                                                             ManagedObjectContext& context, ErrorPtr* error);

    // The stored form of a folder, the one every lookup by folder compares; empty for no URL.
    static QString fileURLStringForURL(const QUrl& url);
    // The folder a local URL leads to through symbolic links, as git resolves it; empty when it
    // is no local folder that exists.
    static QUrl resolvedFolderURL(const QUrl& url);

    // The last path component without a ".git" extension; empty for "/", "~" or an empty path.
    static QString repositoryNameForURL(const QUrl& url);

    // Validation of folders (see VLGitRepositoryValidator). A folder that fails without searching
    // parent directories gives false and a null error.
    static bool validateGitRepositoryAtURL(const QUrl& fileURL, bool searchParentDirectories,
                                           ErrorPtr* error);
    static QList<QUrl> validateFileURLs(const QList<QUrl>& fileURLs, VLGitRepositoryValidationOptions options,
                                        ErrorPtr* error);

    // Stored attributes.
    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    // The working-tree folder, or the Git directory of a repository without one.
    QUrl fileURL() const;
    void setFileURL(const QUrl& url);
    QString fileURLString() const { return stringValue(QStringLiteral("fileURLString")); }
    QUrl gitDirectoryURL() const;
    void setGitDirectoryURL(const QUrl& url);
    // Empty for a bare repository.
    QUrl workingTreeDirectoryURL() const;
    void setWorkingTreeDirectoryURL(const QUrl& url);
    bool isValid() const { return boolValue(QStringLiteral("valid")); }
    void setValid(bool valid) { setValue(QStringLiteral("valid"), valid); }
    bool isIgnored() const { return boolValue(QStringLiteral("ignored")); }
    void setIgnored(bool ignored) { setValue(QStringLiteral("ignored"), ignored); }
    bool isGitLFSEnabled() const { return boolValue(QStringLiteral("gitLFSEnabled")); }
    void setGitLFSEnabled(bool enabled) { setValue(QStringLiteral("gitLFSEnabled"), enabled); }
    QString userDescription() const { return stringValue(QStringLiteral("userDescription")); }
    void setUserDescription(const QString& description)
    {
        setValue(QStringLiteral("userDescription"), description);
    }
    QDateTime lastOpenedDate() const { return dateValue(QStringLiteral("lastOpenedDate")); }
    void setLastOpenedDate(const QDateTime& date) { setValue(QStringLiteral("lastOpenedDate"), date); }

    // To-one relationships.
    std::shared_ptr<VLGitSubmodule> submodule() const;
    std::shared_ptr<VLGitRepository> parentRepository() const;
    void setParentRepository(const std::shared_ptr<VLGitRepository>& repository);
    QList<std::shared_ptr<VLGitRepository>> childRepositories() const;
    std::shared_ptr<VLGitUser> user() const;
    void setUser(const std::shared_ptr<VLGitUser>& user);
    std::shared_ptr<VLGitRepositorySettings> settings() const;
    void setSettings(const std::shared_ptr<VLGitRepositorySettings>& settings);
    std::shared_ptr<VLGitFlowConfig> gitFlowConfig() const;
    void setGitFlowConfig(const std::shared_ptr<VLGitFlowConfig>& config);
    std::shared_ptr<VLGitGPGConfig> gpgConfig() const;
    void setGpgConfig(const std::shared_ptr<VLGitGPGConfig>& config);
    std::shared_ptr<VLBookmark> bookmark() const;
    std::shared_ptr<VLGitCloneActivity> cloneActivity() const;

    // Derived values.
    QString name() const;
    // Only a valid record without working tree is bare.
    bool isBare() const;
    // The working tree is not the parent folder of the Git directory (linked worktrees, GIT_DIR set-ups).
    bool isDetachedWorkingTree() const;
    bool isGitFlowEnabled() const;
    bool isCloning() const;
    // The URI string of the object ID.
    QString identifier() const;
    // The parent repository, its parent and so on, nearest first.
    QList<std::shared_ptr<VLGitRepository>> allParentRepositories() const;
    // New objects on every call: callers keep them for the length of their work.
    VLGitRepositoryDescriptor repositoryDescriptor() const;
    ZODivRepository gitRepository() const;
    // The in-memory working-tree model of the main context's record (main thread only); it lives
    // on with the repository's ID when this object goes.
    VLGitWorkingTree& workingTree() const;
    // Shortcuts for undo steps: each makes a new working-tree manager for the record and runs its
    // command of the same name (defined with the manager, VLGitRepository+WorkingTreeSnapshots.cpp).
    // The synchronous forms run on the main thread; the handlers are called on a worker thread.
    using SnapshotHandler =
        std::function<void(const VLGitWorkingTreeSnapshot& snapshot, const ErrorPtr& error)>;
    using ErrorHandler = std::function<void(const ErrorPtr& error)>;
    std::optional<VLGitWorkingTreeSnapshot> snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               ErrorPtr* error);
    void snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, SnapshotHandler completionHandler);
    std::optional<VLGitWorkingTreeSnapshot>
    indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);
    void indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                 SnapshotHandler completionHandler);
    bool restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, ErrorPtr* error);
    void restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, ErrorHandler completionHandler);
    bool restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries, ErrorPtr* error);
    void restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                         ErrorHandler completionHandler);
    bool recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error);
    void recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorHandler completionHandler);
    // For reports: "name", "path", "gitDirectoryPath", "workingTreeDirectoryPath" as printable texts;
    // "bare", "valid", "detachedWorkingTree" as Booleans.
    QVariantMap dictionaryRepresentation() const;

    // An invalid Git object only clears valid; a valid one sets the folders, then valid.
    void updateWithGitRepository(const ZODivRepository& gitRepository);
    // Points fileURL at the working tree, or without one at the Git directory.
    void updateFileURLIfNeeded();
    // Loads the repository's stashes, remotes and submodules, and every remote's branches and
    // connection options, so that a repository view's first display faults nothing in one by one.
    // Branches and tags are left to be read by what needs them: a window holds no record of each of
    // thousands (see loadRefSummaries). The store is read on a worker thread. Then
    // `loaded` runs on the record's queue, also when they could not be loaded (a relationship left
    // unloaded is read on first use); calls while a load runs wait for it.
    void prefetchData(std::function<void()> loaded = {});
    bool isPrefetchingData() const { return m_prefetchWaiters != nullptr; }
    // The Git directory of the submodule of that name; an error for a name that would lead outside
    // the repository's Git directory.
    QUrl fileURLForSubmoduleGitDirectoryWithName(const QString& name, ErrorPtr* error) const;

    // Branches.
    QList<std::shared_ptr<VLGitBranch>> allBranches() const;
    QStringList allBranchNames() const;
    QStringList allBranchFullRefNames() const;
    QList<std::shared_ptr<VLGitBranch>> allBranchesSortedByName() const;
    // The detached HEAD, the main branch, the master branch, the development branches, then the rest;
    // name order within each rank.
    QList<std::shared_ptr<VLGitBranch>> allBranchesSortedByRelevance() const;
    std::shared_ptr<VLGitBranch> headBranch() const;
    std::shared_ptr<VLGitBranch> branchForFullRefName(const QString& fullRefName) const;
    std::shared_ptr<VLGitBranch> branchForRefName(const QString& refName) const;
    QList<std::shared_ptr<VLGitBranch>> branchesWithPrefix(const QString& prefix) const;

    // The branches and tags as a list of many shows them, read from the store without loading a
    // record (the context's unsaved changes are not in them); main thread.
    std::optional<QList<VLGitRefSummary>> branchSummariesSortedByRelevance(ErrorPtr* error) const;
    std::optional<QList<VLGitRefSummary>> tagSummariesSortedByName(ErrorPtr* error) const;
    // Both, read and sorted on a worker thread; `loaded` runs on the main queue.
    void loadRefSummaries(std::function<void(const VLGitRefSummaries&)> loaded) const;

    // Tags.
    QList<std::shared_ptr<VLGitTag>> allTags() const;
    QList<std::shared_ptr<VLGitTag>> allTagsSortedByName() const;
    std::shared_ptr<VLGitTag> tagForFullRefName(const QString& fullRefName) const;
    std::shared_ptr<VLGitTag> tagForRefName(const QString& refName) const;

    // Stashes.
    QList<std::shared_ptr<VLGitStash>> allStashes() const;
    QList<std::shared_ptr<VLGitStash>> allStashesSortedByIndex() const;
    // The stash with the lowest index.
    std::shared_ptr<VLGitStash> lastStash() const;
    QStringList allStashNames() const;
    std::shared_ptr<VLGitStash> stashForFullRefName(const QString& fullRefName) const;
    std::shared_ptr<VLGitStash> stashForCommitHash(const QString& commitHash) const;

    // Remotes and remote branches.
    QList<std::shared_ptr<VLGitRemote>> allRemotes() const;
    QStringList allRemoteNames() const;
    QList<std::shared_ptr<VLGitRemote>> allRemotesSortedByName() const;
    // Origin first, the others in name order.
    QList<std::shared_ptr<VLGitRemote>> allRemotesSortedByRelevance() const;
    std::shared_ptr<VLGitRemote> originRemote() const;
    // Origin, else the first remote in name order.
    std::shared_ptr<VLGitRemote> defaultRemote() const;
    std::shared_ptr<VLGitRemote> remoteForName(const QString& name) const;
    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranches() const;
    QList<std::shared_ptr<VLGitRemoteBranch>> allRemoteBranchesSortedByRelevance() const;
    QStringList allRemoteBranchNames() const;
    std::shared_ptr<VLGitRemoteBranch> remoteBranchForRefName(const QString& refName) const;
    // The full ref name of the branch, remote branch or tag a revision names, else the revision as
    // given: a short name alone can name a branch and a tag at once.
    QString fullRefNameForRevision(const QString& revision) const;
    // What a command is given for the tag: its name as the user knows it, unless git would take
    // that name for something else (a branch of that name, or the commit of a hash it spells).
    QString revisionForTag(const VLGitTag& tag) const;
    bool hasSVNRemotes() const;
    QList<std::shared_ptr<VLGitRemote>>
    allRemotesForServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository) const;

    // Submodules.
    QList<std::shared_ptr<VLGitSubmodule>> allSubmodules() const;
    QStringList allSubmoduleNames() const;
    QList<std::shared_ptr<VLGitSubmodule>> allSubmodulesSortedByName() const;
    std::shared_ptr<VLGitSubmodule> submoduleForName(const QString& name) const;
    std::shared_ptr<VLGitSubmodule> submoduleForPath(const QString& path) const;

    // Refs: branches, tags and remote branches together.
    QList<std::shared_ptr<VLGitRef>> allRefs() const;
    // Whether there is any, asked of the store rather than by reading every ref.
    bool hasRefs() const;
    QList<std::shared_ptr<VLGitRef>> allRefsSortedByRelevance() const;
    QList<std::shared_ptr<VLGitRef>> allBranchRefsSortedByRelevance() const;
    // Looks among the stashes too when no branch, tag or remote branch matches.
    std::shared_ptr<VLGitRef> refForFullRefName(const QString& fullRefName) const;
    // Local branches whose revision is not excluded and whose name fuzzy-matches the term; remote
    // branches and tags pass whole while there is no term.
    QList<std::shared_ptr<VLGitRef>> allRefsFilteredBySearchTerm(const QString& searchTerm,
                                                                 const QStringList& excludedRevisions) const;

    // Git-flow branches, in name order.
    QList<std::shared_ptr<VLGitBranch>> allGitFlowFeatureBranches() const;
    QList<std::shared_ptr<VLGitBranch>> allGitFlowHotfixBranches() const;
    QList<std::shared_ptr<VLGitBranch>> allGitFlowReleaseBranches() const;
    // Lookups on the name without the git-flow prefix.
    std::shared_ptr<VLGitBranch> gitFlowFeatureBranchForName(const QString& name) const;
    std::shared_ptr<VLGitBranch> gitFlowHotifxBranchForName(const QString& name) const;
    std::shared_ptr<VLGitBranch> gitFlowReleaseBranchForName(const QString& name) const;
    // The remote named by "gitflow.origin" when it exists, else origin. Reads the Git configuration.
    std::shared_ptr<VLGitRemote> gitFlowRemote() const;

    // Contributors.
    QList<std::shared_ptr<VLGitContributor>> allContributors() const;
    QList<std::shared_ptr<VLGitContributor>> allAuthorContributors() const;
    QList<std::shared_ptr<VLGitContributor>> allCommitterContributors() const;

protected:
    void awakeFromInsert() override;
    void willSave() override;

private:
    static std::shared_ptr<VLGitRepository> insertRepository(ManagedObjectContext& context,
                                                             const QUrl& workingTreeDirectoryURL,
                                                             const QUrl& gitDirectoryURL,
                                                             const QString& repositoryIdentifier);
    QUrl urlValue(const QString& key) const;
    void finishPrefetch();

    // While a prefetch runs: what waits for it.
    std::shared_ptr<QList<std::function<void()>>> m_prefetchWaiters;
    mutable std::shared_ptr<VLGitBranch> m_headBranch;
};
