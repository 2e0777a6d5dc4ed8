#pragma once

#include "VLAutocompleteItemController.h"

#include <memory>

class VLGitChangeset;

// File suggestions of a pull request's changeset, from the changeset in memory: the changed files
// whose name, former name, path or former path (the first that matches) holds the typed characters
// in order, best first: the match's score less the matched text's length. An empty pattern keeps
// the last rows. Main thread.
class VLPullRequestsChangesetFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    void setChangeset(const std::shared_ptr<VLGitChangeset>& changeset) { m_changeset = changeset; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override {}
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    std::weak_ptr<VLGitChangeset> m_changeset;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
