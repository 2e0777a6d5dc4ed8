/*
 * Completes paths in the filter field: each edit by the user goes to the autocomplete controller,
 * whose completion handler fills the string model behind the completer's popup. Choosing a path
 * there selects its row in the list.
 */
#include "VLWorkingCopyFileListViewController.h"

#include "VLWorkingCopyFileAutocompleteItemController.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

void VLWorkingCopyFileListViewController::installFileSuggestions()
{
    m_fileAutocompleteController = std::make_unique<VLWorkingCopyFileAutocompleteItemController>();
    m_fileAutocompleteController->setRepository(repository());
    auto* suggestions = new QStringListModel(m_filterField);
    m_fileCompleter = new QCompleter(suggestions, m_filterField);
    m_fileCompleter->setObjectName(QStringLiteral("fileSuggestions"));
    // The controller has ranked them already.
    m_fileCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_fileCompleter->setMaxVisibleItems(12);
    m_filterField->setCompleter(m_fileCompleter);
    // Cut at the left, so that the file name at the end of a long path stays readable.
    m_fileCompleter->popup()->setTextElideMode(Qt::ElideLeft);
    // textEdited fires for the user's typing only, so text set by code starts no lookup.
    connect(m_filterField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_fileAutocompleteController->reset();
            return;
        }
        m_fileAutocompleteController->setSearchPattern(text);
        m_fileAutocompleteController->reload();
    });
    m_fileAutocompleteController->setCompletionHandler(
        [this, suggestions](const QList<VLGitWorkingTreeEntry>& items) {
            QStringList paths;
            for (const VLGitWorkingTreeEntry& entry : items)
                paths.append(entry.path());
            suggestions->setStringList(paths);
            // The model has been replaced even when the popup stays shut: an empty result clears
            // the old suggestions, and a field without focus opens nothing over another view.
            if (!paths.isEmpty() && m_filterField->hasFocus())
                m_fileCompleter->complete();
        });
    connect(m_fileCompleter, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& path) { selectEntryWithPath(path); });
}
