#pragma once

#include "VLHistoryTreeFileAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <memory>

inline constexpr char VLHistoryTreeSearchFilterFile[] = "VLHistoryTreeSearchFilterFile";

class VLGitRepository;

// The commit tree's scope of the window's search field, "Commit Tree": its one filter, File,
// searches on Return and suggests the files below the tree's folder in its commit, with their icons.
class VLHistoryTreeSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLHistoryTreeSearchScopeConfiguration(VLSearchControllerDelegate* owner);

    // Held weakly: the tree's view owns it.
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setCommitHash(const QString& commitHash) { m_commitHash = commitHash; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // Paths are cut at their start, so that their file names show.
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;

private:
    std::weak_ptr<VLGitRepository> m_repository;
    QString m_commitHash;
    QString m_filePath;
    VLHistoryTreeFileAutocompleteItemController m_files;
};
