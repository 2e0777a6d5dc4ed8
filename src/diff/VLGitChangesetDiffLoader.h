#pragma once

#include "VLBackgroundSession.h"
#include "VLDiffImageData.h"
#include "ZODivDiff.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLGitChangeset;
class VLGitChangesetDiffLoaderDelegate;
class VLGitChangesetEntry;
class VLGitDiffOptions;
class VLGitHistoryManager;
class VLGitRepository;
class VLGitRevisionRange;

// Loads the diffs of a changeset's files one by one, each on the repository's queue, and keeps
// them by revision and path, so a late result of an earlier commit never stands for a later
// one's. Every load ends with a report to the delegate, a diff, a picture's two sides (for an image
// file, by its path's type) or a failure; cancel drops what is in flight. Main thread.
class VLGitChangesetDiffLoader : public std::enable_shared_from_this<VLGitChangesetDiffLoader> {
public:
    explicit VLGitChangesetDiffLoader(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitChangesetDiffLoader>
    loaderWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLGitChangesetDiffLoaderDelegate* delegate) { m_delegate = delegate; }
    // Taken by every later request.
    void setDiffOptions(const std::shared_ptr<VLGitDiffOptions>& diffOptions) { m_diffOptions = diffOptions; }
    // From a request until no load of this loader is pending (reset does not end a load).
    bool isLoading() const { return !m_pendingLoads.isEmpty(); }

    // A renamed file is diffed with both paths and kept under its new one.
    void loadDiffForChangesetEntry(const VLGitChangesetEntry& entry, const QString& revision);
    void loadDiffForChangesetEntry(const VLGitChangesetEntry& entry, const VLGitRevisionRange& revisionRange);
    void loadAllDiffsForChangeset(const VLGitChangeset& changeset, const VLGitRevisionRange& revisionRange);

    std::optional<ZODivDiff> diffForFilePath(const QString& filePath, const QString& revision) const;
    std::optional<ZODivDiff> diffForFilePath(const QString& filePath,
                                             const VLGitRevisionRange& revisionRange) const;

    VLDiffImageDataPtr diffImageDataForFilePath(const QString& filePath, const QString& revision) const;

    // Drops every load in flight and everything kept.
    void cancel();
    // Forgets what is kept; loads in flight still arrive and are kept under their revisions.
    void reset()
    {
        m_filePathToDiff.clear();
        m_filePathToImageData.clear();
    }

private:
    void load(const VLGitChangesetEntry& entry, const QString& revision,
              const std::optional<VLGitRevisionRange>& revisionRange);
    void didLoadDiffs(const std::shared_ptr<VLBackgroundTask>& task, const QString& loadIdentifier,
                      const QString& filePath, const QString& revision, const QList<ZODivDiff>& diffs,
                      const ErrorPtr& error);
    // A commit's old side is its first parent; a range's is read at the merge base, as "A...B" diffs.
    void loadImage(const VLGitChangesetEntry& entry, const QString& revision,
                   const std::optional<VLGitRevisionRange>& revisionRange, const QString& loadIdentifier,
                   const std::shared_ptr<VLBackgroundTask>& task);
    void didLoadImageData(const std::shared_ptr<VLBackgroundTask>& task, const QString& loadIdentifier,
                          const QString& filePath, const QString& revision, const VLDiffImageDataPtr& data,
                          const ErrorPtr& error);
    VLGitHistoryManager& historyManager();
    static QString keyWithFilePath(const QString& filePath, const QString& revision);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLGitChangesetDiffLoaderDelegate* m_delegate = nullptr;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    QHash<QString, ZODivDiff> m_filePathToDiff;
    QHash<QString, VLDiffImageDataPtr> m_filePathToImageData;
    QSet<QString> m_pendingLoads;
    VLBackgroundSession m_session;
};
