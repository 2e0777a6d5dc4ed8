#pragma once

#include "VLCompareTool.h"

#include <QList>
#include <QStringList>
#include <mutex>
#include <optional>

class ZODivConfig;

// The known external tools, read from "CompareTools.plist" in each definitions folder: later
// folders win by identifier, the last entry of a file too, an entry taken whole. Folders, least
// important first: "CompareTools" beside the executable, "Velto/CompareTools" in each of
// $XDG_DATA_DIRS (least important first), then the user's data folder. Safe from any thread.
class VLCompareToolLoader {
public:
    static VLCompareToolLoader& sharedInstance();
    static QStringList defaultSearchPaths();

    // The folders are read at the first use of the tools after this, unless a reload comes first;
    // the tools of git's configuration are forgotten until their next reload.
    void setSearchPaths(const QStringList& searchPaths);
    QStringList searchPaths() const;
    // Reads every folder again; missing or unreadable files add nothing.
    void reloadCompareToolConfigurations();
    // Reads the tools defined in a git configuration (the user's global one, or what git uses in a
    // repository, its own settings too), listed after the definitions' own, and the tools its
    // "diff.tool" and "merge.tool" name; runs git, so never on the main thread. None are listed
    // before it.
    void reloadCompareToolsOfGitConfiguration(const ZODivConfig& configuration);
    // The listed tool git itself would run: one of its configuration by that name (the user's
    // command overrides git's own tool of the name), else a definition of that identifier; empty
    // when git names none or none is listed. Comparing takes "diff.tool", else "merge.tool", as git's
    // difftool does.
    QString identifierOfToolNamedInGitConfiguration(bool merging) const;

    // By display name, case-sensitively.
    QList<VLCompareTool> allCompareToolsSortedByName() const;
    QList<VLCompareTool> allMergeToolsSortedByName() const;
    std::optional<VLCompareTool> compareToolForIdentifier(const QString& identifier) const;

    // The definitions of one file: an array of dictionaries; anything else gives none.
    static QList<QVariantMap> configurationsInFile(const QString& path);

private:
    static QList<VLCompareTool> compareToolsInFolders(const QStringList& folders);
    // Read at first use; the caller holds the lock.
    const QList<VLCompareTool>& loadedCompareTools() const;

    mutable std::mutex m_mutex;
    QStringList m_searchPaths;
    mutable std::optional<QList<VLCompareTool>> m_loadedCompareTools;
    QList<VLCompareTool> m_gitConfigurationTools;
    QString m_gitConfigurationDiffToolName;
    QString m_gitConfigurationMergeToolName;
};
