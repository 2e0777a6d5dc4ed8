#pragma once

#include "VLAutocompleteItemController.h"
#include "VLPullRequestsConversationAuthor.h"

// Suggestions for a conversation's author filter: the authors whose name, else whose e-mail, holds
// the typed characters in order, the closest name match first, as "Name <e-mail>" or the bare name; a name
// seen with several e-mails is offered bare as well, just above them. From memory, at once.
class VLPullRequestsConversationAuthorAutocompleteItemController : public VLAutocompleteItemController {
public:
    void setAuthors(const QList<VLPullRequestsConversationAuthor>& authors) { m_authors = authors; }
    // The filter the suggestions are for.
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { reset(); }
    void reset() override { m_searchPattern.clear(); }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    QList<VLPullRequestsConversationAuthor> m_authors;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
