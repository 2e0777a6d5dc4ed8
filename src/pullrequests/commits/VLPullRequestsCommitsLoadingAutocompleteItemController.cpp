/*
 * Carries suggestion texts from a worker back to the main queue and turns them into rows. A
 * subclass's reload() takes a finisher from startLoadWithTaskName() and calls it with the texts.
 * finish() then stores the rows before it tells the delegate and the handler.
 */
#include "VLPullRequestsCommitsLoadingAutocompleteItemController.h"

#include "MainQueue.h"
#include "VLBackgroundTask.h"

void VLPullRequestsCommitsLoadingAutocompleteItemController::dropLoad()
{
    m_backgroundSession.restartSession();
}

VLPullRequestsCommitsLoadingAutocompleteItemController::LoadFinisher
VLPullRequestsCommitsLoadingAutocompleteItemController::startLoadWithTaskName(const QString& name)
{
    m_backgroundSession.restartSession();
    const auto task = VLBackgroundTask::taskWithName(name);
    m_backgroundSession.addTask(task);
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    return [self, alive, task](std::optional<QStringList> texts) {
        MainQueue::async([self, alive, task, texts = std::move(texts)] {
            // The alive check comes first, since self may already be destroyed and its session
            // must not be read then.
            if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                return;
            // Removed before finish(), so the ended load no longer counts in isLoading() when the
            // delegate and the handler run.
            self->m_backgroundSession.removeTask(task);
            self->finish(texts);
        });
    };
}

void VLPullRequestsCommitsLoadingAutocompleteItemController::finish(const std::optional<QStringList>& texts)
{
    if (texts) {
        m_items.clear();
        for (const QString& text : *texts) {
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(text);
            item->setSourceFilterName(m_filterName);
            m_items.append(item);
        }
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    // Emptied before the call, so a handler that starts another reload with a new handler does not
    // lose that one.
    if (m_completionHandler)
        std::exchange(m_completionHandler, {})(m_items);
}

void VLPullRequestsCommitsLoadingAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    // Stored first, because reload() may finish before it returns.
    m_completionHandler = std::move(completionHandler);
    reload();
}

void VLPullRequestsCommitsLoadingAutocompleteItemController::cancel()
{
    dropLoad();
    m_completionHandler = {};
}

void VLPullRequestsCommitsLoadingAutocompleteItemController::reset()
{
    cancel();
    m_items.clear();
    m_searchPattern.clear();
}
