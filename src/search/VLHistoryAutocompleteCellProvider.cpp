/*
 * Decides which popup rows are contributor suggestions and names the cell for them; other rows get
 * an empty identifier. The decision is a static test so that another provider can apply it with a
 * cell of its own.
 */
#include "VLHistoryAutocompleteCellProvider.h"

#include "ObjectID.h"
#include "VLGitContributor.h"

#include <QUrl>

QString VLHistoryAutocompleteCellProvider::tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return isContributorSuggestion(item) ? QString::fromLatin1(VLHistoryContributorAutocompleteCellViewIdentifier)
                                         : QString();
}

QStringList VLHistoryAutocompleteCellProvider::tableCellIdentifiers() const
{
    return {QString::fromLatin1(VLHistoryContributorAutocompleteCellViewIdentifier)};
}

bool VLHistoryAutocompleteCellProvider::isContributorSuggestion(const VLAutocompleteItem& item)
{
    const QVariant& object = item.representedObject();
    // The type is checked before the URL is read, since QVariant would also convert a plain string
    // to a URL. The entity name then tells contributors from other records.
    return item.isSuggestionItem() && object.metaType() == QMetaType::fromType<QUrl>() &&
           ObjectID::fromURIRepresentation(object.toUrl()).entityName() == VLGitContributor::entityName();
}
