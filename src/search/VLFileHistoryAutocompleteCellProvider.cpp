/*
 * Picks the cell that draws a popup row in the file history. The test for a contributor row is the
 * History provider's own, so both popups recognise the same rows and differ only in the cell
 * identifier.
 */
#include "VLFileHistoryAutocompleteCellProvider.h"

#include "VLHistoryAutocompleteCellProvider.h"

QString
VLFileHistoryAutocompleteCellProvider::tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return VLHistoryAutocompleteCellProvider::isContributorSuggestion(item)
               ? QString::fromLatin1(VLFileHistoryContributorAutocompleteCellViewIdentifier)
               : QString();
}

QStringList VLFileHistoryAutocompleteCellProvider::tableCellIdentifiers() const
{
    return {QString::fromLatin1(VLFileHistoryContributorAutocompleteCellViewIdentifier)};
}
