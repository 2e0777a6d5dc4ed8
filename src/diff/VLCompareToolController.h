#pragma once

#include "VLCompareTool.h"
#include "ZODivRepository.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class OperationQueue;
class VLGitRepository;
class VLGitWorkingTreeEntry;

inline constexpr char VLUserDefaultsDiffToolIdentifier[] = "VLUserDefaultsDiffToolIdentifier";
inline constexpr char VLUserDefaultsMergeToolIdentifier[] = "VLUserDefaultsMergeToolIdentifier";
inline constexpr char VLUserDefaultsDiffToolCompareDirectory[] = "VLUserDefaultsDiffToolCompareDirectory";
inline constexpr char VLUserDefaultsKeepBackupFilesForMergeConflicts[] =
    "VLUserDefaultsKeepBackupFilesForMergeConflicts";

// Opens comparisons and conflicts of one repository in the user's chosen external tools, run by
// git's own difftool and mergetool under the tool name "velto": the tool's command is written to
// the repository's configuration first (only when it differs), then git runs it off every
// repository queue, since a tool may stay open for hours; several launches may run at once. Each
// launch ends with one call of its handler on the main thread. Requests are made on the main thread.
class VLCompareToolController {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    // Resolved: the tool ended with 0 and git staged the result.
    using MergeCompletionHandler = std::function<void(bool resolved, const ErrorPtr& error)>;

    static constexpr char ToolName[] = "velto";

    explicit VLCompareToolController(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLCompareToolController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Reads the definitions folders again off the main thread, so that a program installed or a
    // definition edited since start shows, with the tools of git's configuration as the repository
    // has them (its own settings too), or without one the user's global ones; then calls the handler
    // on the main thread.
    static void reloadWithCompletionHandler(const std::optional<ZODivRepository>& repository,
                                            std::function<void()> completionHandler);
    // The tools chosen in the settings, when they are still defined.
    static std::optional<VLCompareTool> configuredDiffTool();
    static std::optional<VLCompareTool> configuredMergeTool();

    void compareWorkingTreeWithIndexForFilePaths(const QStringList& filePaths,
                                                 CompletionHandler completionHandler);
    void compareIndexWithBaseForFilePaths(const QStringList& filePaths, CompletionHandler completionHandler);
    void compareWorkingTreeWithBaseForFilePaths(const QStringList& filePaths,
                                                CompletionHandler completionHandler);
    // The directory switch of the settings applies to these two.
    void compareRevision(const QString& revision, const QString& otherRevision, const QStringList& filePaths,
                         CompletionHandler completionHandler);
    void compareRevisionRange(const QString& revisionRange, const QStringList& filePaths,
                              CompletionHandler completionHandler);
    // Two blobs, by hash or as "<revision>:<path>" (":2:<path>" for an index stage); always file
    // by file, since a folder comparison holds no single blob.
    void compareBlob(const QString& blob, const QString& otherBlob, CompletionHandler completionHandler);

    // The merge tool for one conflicted file. Only a file both sides modified or both added is
    // merged: for a deletion, a link or a submodule git would ask on a terminal instead.
    void openMergeToolForConflictedEntry(const VLGitWorkingTreeEntry& entry,
                                         MergeCompletionHandler completionHandler);

private:
    // With comparesWithBase, the base (HEAD, or the empty tree before the first commit) goes
    // before the revisions.
    void launchDiffTool(const QStringList& revisions, const QStringList& filePaths, unsigned options,
                        CompletionHandler completionHandler, bool comparesWithBase = false);
    static ErrorPtr unusableToolError(const std::optional<VLCompareTool>& tool, bool isMergeTool);
    static OperationQueue& launchQueue();

    std::shared_ptr<VLGitRepository> m_repository;
};
