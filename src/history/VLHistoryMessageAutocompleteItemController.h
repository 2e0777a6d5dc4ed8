#pragma once

#include "VLAutocompleteItemController.h"
#include "VLHistoryCommitItem.h"

#include <functional>

// The History's message suggestions: the subjects of the loaded commits whose message holds the
// typed text (case-insensitively), at most eight, in list order. The loaded commits are in memory,
// so each keystroke answers at once without asking git. Main thread.
class VLHistoryMessageAutocompleteItemController : public VLAutocompleteItemController {
public:
    static constexpr qsizetype MaximumNumberOfItems = 8;
    using LoadedCommitsProvider = std::function<QList<VLHistoryCommitItem>()>;

    void setLoadedCommitsProvider(LoadedCommitsProvider provider) { m_loadedCommits = std::move(provider); }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override {}
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    LoadedCommitsProvider m_loadedCommits;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
