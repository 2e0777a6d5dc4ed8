/*
 * Passes the loader's rows on to the delegate and the completion handler, in two stages. A reload
 * shows the searching row at once; performRemoteSearches() starts the real search, whose answer
 * comes back through loaderDidLoadItems().
 */
#include "VLCloneRepositoryAutocompleteItemController.h"

#include "Assert.h"
#include "MainQueue.h"

VLCloneRepositoryAutocompleteItemController::VLCloneRepositoryAutocompleteItemController()
{
    m_loader.setItemsHandler([this] { loaderDidLoadItems(); });
}

void VLCloneRepositoryAutocompleteItemController::reload()
{
    loadItems();
}

void VLCloneRepositoryAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    // The weak pointer expires with the controller, so a queued reload does not touch a destroyed
    // one.
    MainQueue::async([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (const auto isAlive = alive.lock(); !isAlive || !*isAlive)
            return;
        loadItems();
        if (m_completionHandler)
            m_completionHandler(m_items);
    });
}

void VLCloneRepositoryAutocompleteItemController::loadItems()
{
    VL_ASSERT_MAIN_THREAD();
    // Only a reload lifts the cancel; a search started without one would have its answer dropped.
    m_cancelled = false;
    m_loader.reload();
    takeItemsOfLoader();
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLCloneRepositoryAutocompleteItemController::performRemoteSearches()
{
    m_loader.startSearchWithTerms(m_searchPattern);
}

void VLCloneRepositoryAutocompleteItemController::cancel()
{
    m_cancelled = true;
    m_loader.cancel();
}

void VLCloneRepositoryAutocompleteItemController::reset()
{
    cancel();
    m_items.clear();
    m_searchPattern.clear();
}

void VLCloneRepositoryAutocompleteItemController::loaderDidLoadItems()
{
    // The flag stops an answer that still arrives after cancel().
    if (m_cancelled)
        return;
    takeItemsOfLoader();
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    // The handler is kept after its first call, so it runs again here with the rows found.
    if (m_completionHandler)
        m_completionHandler(m_items);
}

void VLCloneRepositoryAutocompleteItemController::takeItemsOfLoader()
{
    m_items.clear();
    for (const auto& item : m_loader.items())
        m_items.append(item);
}
