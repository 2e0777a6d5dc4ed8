#pragma once

#include "VLSearchScopeConfiguration.h"

#include <QIcon>
#include <functional>
#include <memory>

class VLGitChangeset;
class VLPullRequestsChangesetFileAutocompleteItemController;

inline constexpr char VLPullRequestsChangesetSearchFilterFile[] = "VLPullRequestsChangesetSearchFilterFile";

// The Changeset tab's scope of the window's search field, "Pull Request Changeset", with its one
// filter, File, suggesting the changed files of the changeset last loaded.
class VLPullRequestsChangesetSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLPullRequestsChangesetSearchScopeConfiguration(VLSearchControllerDelegate* owner);
    ~VLPullRequestsChangesetSearchScopeConfiguration() override;

    // Held weakly: a changeset the tab let go suggests nothing.
    void setChangeset(const std::shared_ptr<VLGitChangeset>& changeset) { m_changeset = changeset; }

    // The icon of a file suggestion's path, given by the tab's view (icons are the views' own).
    using FileIconProvider = std::function<QIcon(const QString& filePath)>;
    void setFileIconProvider(FileIconProvider provider) { m_fileIconProvider = std::move(provider); }

    VLAutocompleteItemController* autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // A long path is cut at its start, so that its file name shows.
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;

private:
    FileIconProvider m_fileIconProvider;
    std::weak_ptr<VLGitChangeset> m_changeset;
    std::unique_ptr<VLPullRequestsChangesetFileAutocompleteItemController> m_fileController;
};
