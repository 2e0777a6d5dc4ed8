/*
 * Keeps the search field through a QPointer, so once the widget is deleted focusing does nothing
 * and the text reads as empty.
 */
#include "VLSearchController.h"

#include <QLineEdit>

void VLSearchController::setSearchField(QLineEdit* searchField)
{
    m_searchField = searchField;
}

void VLSearchController::activateSearchField()
{
    if (!m_searchField)
        return;
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    m_searchField->selectAll();
}

QString VLSearchController::searchText() const
{
    return m_searchField ? m_searchField->text() : QString();
}
