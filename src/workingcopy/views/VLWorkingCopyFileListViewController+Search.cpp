/*
 * Connects the file list to the window's search field. registerSearchScope finds the window's
 * search controller and registers a scope that is built on first use; after that, search updates
 * turn the scope's first token into the model's filter. unregisterSearchScope undoes this, and a
 * null m_searchController means that no search is connected.
 */
#include "VLWorkingCopyFileListViewController.h"

#include "VLGitFileIcons.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyOutlineView.h"

const std::shared_ptr<VLWorkingCopySearchScopeConfiguration>&
VLWorkingCopyFileListViewController::searchScopeConfiguration()
{
    if (!m_searchScopeConfiguration) {
        m_searchScopeConfiguration = std::make_shared<VLWorkingCopySearchScopeConfiguration>(this);
        m_searchScopeConfiguration->setRepository(repository());
        // A weak pointer, so that the image provider does not keep the repository alive. Once that
        // is gone, suggestions get an empty icon.
        const std::weak_ptr<VLGitRepository> shown = repository();
        m_searchScopeConfiguration->setImageProvider([shown](const VLAutocompleteItem& item) {
            const auto repository = shown.lock();
            return repository && item.representedObject().isValid()
                       ? VLGitFileIcons::fileIconForFileAtPath(item.representedObject().toString(), *repository)
                       : QIcon();
        });
    }
    return m_searchScopeConfiguration;
}

void VLWorkingCopyFileListViewController::registerSearchScope()
{
    // The view has to be in a window already; otherwise the pointer stays null and nothing is
    // registered.
    m_searchController =
        view()->window()
            ? VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window())
            : nullptr;
    if (!m_searchController)
        return;
    m_searchController->registerSearchScopeConfiguration(searchScopeConfiguration());
    m_searchController->activateSearchScopeConfiguration(searchScopeConfiguration());
}

void VLWorkingCopyFileListViewController::unregisterSearchScope()
{
    // The search controller outlives the view when the window shows another repository.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
}

// Takes the search over when the focus enters the outline or one of its children, and leaves an
// already active scope alone.
void VLWorkingCopyFileListViewController::activateSearchScopeOnFocus(QWidget* focused)
{
    if (m_searchController && m_searchScopeConfiguration && m_outlineView && focused &&
        (focused == m_outlineView || m_outlineView->isAncestorOf(focused)) &&
        m_searchController->activeSearchScopeConfiguration() != m_searchScopeConfiguration)
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLWorkingCopyFileListViewController::searchControllerDidUpdate()
{
    searchDidChange();
}

void VLWorkingCopyFileListViewController::searchControllerDidEndSearching()
{
    // Uses the same path as an update: without tokens the text is empty, which clears the filter.
    searchDidChange();
}

QWidget* VLWorkingCopyFileListViewController::searchControllerKeyView()
{
    return m_outlineView;
}

void VLWorkingCopyFileListViewController::searchDidChange()
{
    if (!m_model || !m_searchScopeConfiguration)
        return;
    const QList<VLSearchToken> tokens = VLSearchManager::sharedManager().searchTokensForSearchScope(
        m_searchScopeConfiguration->searchScope());
    // Points into the local list, so it must not be kept beyond this method.
    const VLSearchToken* token = tokens.isEmpty() ? nullptr : &tokens.first();
    const QString text = token ? token->searchText : QString();
    // Reloads only when the text differs from the current filter.
    if (text != m_model->filterString()) {
        m_model->setFilterString(text);
        reloadItems();
    }
    // An accepted file suggestion selects its file.
    if (token && token->representedObject.typeId() == QMetaType::QString)
        selectEntryWithPath(token->representedObject.toString());
}
