#pragma once

#include "VLGitManager.h"
#include "VLGitRewrite.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QString>
#include <optional>

// History rewriting, resets and exports of one repository, on its queue: each command announces the working
// tree's change, and its handler runs on the worker thread that ended it.
class VLGitRewriteManager : public VLGitManager {
public:
    // HEAD before and after a rewrite; after a stop on conflicts, where the stop left it.
    using RewriteHandler = std::function<void(const QString& originalHeadCommitHash,
                                              const QString& headCommitHash, const ErrorPtr& error)>;

    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitRewriteManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void rewriteRevisions(const VLGitRewrite& rewrite, RewriteHandler completionHandler);
    // An unfinished rewrite is aborted; a finished one undone while HEAD is still its result (an
    // amend with its changes staged again).
    void undoRewrite(const VLGitRewrite& rewrite, const QString& originalHeadCommitHash,
                     const QString& headCommitHash, CompletionHandler completionHandler);
    using ResetHandler =
        std::function<void(const QString& originalHeadCommitHash, const QString& headCommitHash,
                           const std::optional<ZODivWorkingTreeSnapshot>& snapshot, const ErrorPtr& error)>;
    // HEAD to the revision in reset mode 1, 2 or 4 (VLGitResetRevisionOperation); given the commit
    // HEAD must be at, refused when it is elsewhere.
    void resetToRevision(const QString& revision, qint64 mode,
                         const std::optional<QString>& expectedHeadCommitHash,
                         ResetHandler completionHandler);
    // Back over a reset while HEAD is still where it went (VLGitUndoResetOperation).
    void undoReset(const QString& originalHeadCommitHash, const QString& headCommitHash,
                   const std::optional<ZODivWorkingTreeSnapshot>& snapshot,
                   CompletionHandler completionHandler);
    // The local changes of a rewrite an ended Velto left, back where they were
    // (VLGitPutBackInterruptedRewriteOperation); the error says what was found and done.
    void putBackInterruptedRewrite(CompletionHandler completionHandler);
    using ExportHandler = std::function<void(bool destinationItemExists, const ErrorPtr& error)>;
    // The revision's files into a ZIP archive or a folder (VLGitExportRevisionOperation).
    void exportRevision(const QString& revision, const QStringList& filePaths, const QString& destinationPath,
                        bool createsArchive, bool overwrites, ExportHandler completionHandler);
};
