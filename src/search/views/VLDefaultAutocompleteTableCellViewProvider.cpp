/*
 * Picks the name of the cell that draws a row, asking a custom provider first and falling back on
 * the standard cell of the row's kind. The list of all names is built the other way round, with
 * the standard ones ahead of the custom ones.
 */
#include "VLDefaultAutocompleteTableCellViewProvider.h"

QString VLDefaultAutocompleteTableCellViewProvider::tableCellIdentifierForAutocompleteItem(
    const VLAutocompleteItem& item) const
{
    // An empty answer means the custom provider has no cell for this row; a non-empty one wins
    // even where a standard cell exists.
    if (m_customCellProvider)
        if (QString identifier = m_customCellProvider->tableCellIdentifierForAutocompleteItem(item);
            !identifier.isEmpty())
            return identifier;
    switch (item.type()) {
    case VLAutocompleteItemType::Group:
        return QString::fromLatin1(VLAutocompleteGroupCellViewIdentifier);
    case VLAutocompleteItemType::Suggestion:
        return QString::fromLatin1(VLAutocompleteSuggestionCellViewIdentifier);
    case VLAutocompleteItemType::Info:
        return QString::fromLatin1(VLAutocompleteInfoCellViewIdentifier);
    case VLAutocompleteItemType::Separator:
        return QString::fromLatin1(VLAutocompleteSeparatorCellViewIdentifier);
    case VLAutocompleteItemType::Loading:
        return QString::fromLatin1(VLAutocompleteLoadingCellViewIdentifier);
    case VLAutocompleteItemType::None:
        // No cell stands for None, so the caller gets an empty string.
        break;
    }
    return {};
}

QStringList VLDefaultAutocompleteTableCellViewProvider::tableCellIdentifiers() const
{
    QStringList identifiers{QString::fromLatin1(VLAutocompleteGroupCellViewIdentifier),
                            QString::fromLatin1(VLAutocompleteSuggestionCellViewIdentifier),
                            QString::fromLatin1(VLAutocompleteInfoCellViewIdentifier),
                            QString::fromLatin1(VLAutocompleteSeparatorCellViewIdentifier),
                            QString::fromLatin1(VLAutocompleteLoadingCellViewIdentifier)};
    // The check also drops a name that the custom provider lists twice.
    if (m_customCellProvider)
        for (const QString& identifier : m_customCellProvider->tableCellIdentifiers())
            if (!identifiers.contains(identifier))
                identifiers.append(identifier);
    return identifiers;
}
