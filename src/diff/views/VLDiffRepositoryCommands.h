#pragma once

#include "VLRepositoryCommands.h"

#include <QList>
#include <QStringList>
#include <functional>

class VLCompareToolController;
class VLGitCommit;
class VLGitWorkingTreeEntry;

// The external tools' repository commands: comparisons in the chosen diff tool and conflicts in
// the chosen merge tool. Without a chosen tool the select dialogue comes first and, once the
// user selects one, the comparison asked for goes on; every failure is presented.
class VLDiffRepositoryCommands : public VLRepositoryCommands<VLDiffRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    void compareWorkingTreeWithIndexForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void compareIndexWithBaseForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void compareWorkingTreeWithBaseForEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // Two revisions compare at once; any other count asks for the two, the first preset.
    void compareRevisions(const QStringList& revisions);
    // The compare dialogue, its starting revision the first given and its ending one the second of two.
    void compareRevisionsDialogue(const QStringList& revisions);
    // The stages of one conflicted file: mine and theirs, mine or theirs against the merge base.
    // Only for the kinds of conflict that have both stages.
    enum class UnmergedComparison { MineToTheirs, MineToBase, TheirsToBase };
    void compareUnmergedEntry(const VLGitWorkingTreeEntry& entry, UnmergedComparison comparison);
    static bool canCompareUnmergedEntry(const VLGitWorkingTreeEntry& entry, UnmergedComparison comparison);
    // Two blobs by their object hashes.
    void compareBlob(const QString& blobHash, const QString& otherBlobHash);
    // Two revisions, as the directory switch of the settings says: folders at once or file by file.
    void compareRevision(const QString& revision, const QString& otherRevision, const QStringList& filePaths);
    // A commit's files against its first parent; a root commit has none to compare with.
    void compareFilesWithFirstParent(const VLGitCommit& commit, const QStringList& filePaths);
    // One file as a commit left it against the parent; a file the commit renamed is compared with
    // its old name there, as the commit's changes tell.
    void compareFileWithParent(const QString& commitHash, const QString& parentRevision, const QString& filePath);
    // The changes of "start...end" (the end's since its merge base with the start); no paths: every file.
    void compareRevisionRange(const QString& revisionRange, const QStringList& filePaths);
    // The handler (optional) learns whether the tool resolved the conflict.
    void openMergeToolForEntry(const VLGitWorkingTreeEntry& entry,
                               std::function<void(bool resolved)> handler = {});

private:
    using Launch = std::function<void(VLCompareToolController& tools, VLDiffRepositoryCommands& self)>;
    // Runs the launch now when a diff tool is chosen, else after the user chose one.
    void withDiffTool(Launch launch);
    // With includesOriginalPaths, a renamed entry also names the path it was renamed from.
    static QStringList pathsOfEntries(const QList<VLGitWorkingTreeEntry>& entries, bool includesOriginalPaths);
    // A launch's handler: presents its failure on the repository's window.
    std::function<void(const ErrorPtr& error)> presentingFailure() const;
};
