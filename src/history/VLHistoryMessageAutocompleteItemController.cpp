#include "VLHistoryMessageAutocompleteItemController.h"

#include "Assert.h"

#include <QSet>

void VLHistoryMessageAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_items.clear();
    if (!m_searchPattern.isEmpty() && m_loadedCommits) {
        const QList<VLHistoryCommitItem> commits = m_loadedCommits();
        // A subject repeated by several commits is offered once.
        QSet<QString> subjects;
        for (const VLHistoryCommitItem& commit : commits) {
            if (!commit.commit().message().contains(m_searchPattern, Qt::CaseInsensitive))
                continue;
            const QString subject = commit.commit().subject();
            if (subject.isEmpty() || subjects.contains(subject))
                continue;
            subjects.insert(subject);
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(subject);
            item->setSourceFilterName(m_filterName);
            m_items.append(std::move(item));
            if (m_items.size() == MaximumNumberOfItems)
                break;
        }
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLHistoryMessageAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    reload();
    if (completionHandler)
        completionHandler(m_items);
}

void VLHistoryMessageAutocompleteItemController::reset()
{
    m_items.clear();
    m_searchPattern.clear();
}
