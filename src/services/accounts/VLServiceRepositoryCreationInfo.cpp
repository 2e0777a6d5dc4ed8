/*
 * Flattens a creation request into a map in which a missing key means that the text was empty.
 */
#include "VLServiceRepositoryCreationInfo.h"

#include "VLServiceRepository.h"

QVariantMap VLServiceRepositoryCreationInfo::dictionaryRepresentation() const
{
    QVariantMap values;
    if (!name.isEmpty())
        values.insert(QStringLiteral("name"), name);
    if (!title.isEmpty())
        values.insert(QStringLiteral("title"), title);
    if (!userDescription.isEmpty())
        values.insert(QStringLiteral("userDescription"), userDescription);
    // Inserted without a test: the access type has no unset state, so this key is present in each
    // map.
    values.insert(QStringLiteral("accessType"),
                  VLServiceRepository::stringRepresentationForAccessType(accessType));
    return values;
}
