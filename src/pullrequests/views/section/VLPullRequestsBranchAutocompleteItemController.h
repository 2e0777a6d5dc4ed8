#pragma once

#include "VLAutocompleteItemController.h"

#include <memory>

class VLServiceRepository;

// Suggestions for the list's branch filter: the head branch names of the service repository's
// pull requests in every state that hold the typed characters in order, each once, closest first.
// From the store's records, at once.
class VLPullRequestsBranchAutocompleteItemController : public VLAutocompleteItemController {
public:
    void setServiceRepository(const std::shared_ptr<VLServiceRepository>& repository) { m_serviceRepository = repository; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { reset(); }
    void reset() override { m_searchPattern.clear(); }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
