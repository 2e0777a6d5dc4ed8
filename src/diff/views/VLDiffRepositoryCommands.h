#pragma once

#include "VLRepositoryCommands.h"

#include <QList>
#include <QStringList>
#include <functional>

class VLCompareToolController;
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
    // Two revisions, as the directory switch of the settings says: folders at once or file by file.
    void compareRevision(const QString& revision, const QString& otherRevision, const QStringList& filePaths);
    // The handler (optional) learns whether the tool resolved the conflict.
    void openMergeToolForEntry(const VLGitWorkingTreeEntry& entry,
                               std::function<void(bool resolved)> handler = {});

private:
    using Launch = std::function<void(VLCompareToolController& tools, VLDiffRepositoryCommands& self)>;
    // Runs the launch now when a diff tool is chosen, else after the user chose one.
    void withDiffTool(Launch launch);
    static QStringList pathsOfEntries(const QList<VLGitWorkingTreeEntry>& entries);
};
