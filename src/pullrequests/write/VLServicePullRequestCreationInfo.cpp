/*
 * Builds a map from four fields by walking pairs of key and pointer, so that the strings are not
 * copied for the loop and empty ones are skipped.
 */
#include "VLServicePullRequestCreationInfo.h"

QVariantMap VLServicePullRequestCreationInfo::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    for (const auto& [key, value] : {std::pair{"head", &branchRefName}, std::pair{"base", &baseBranchRefName},
                                     std::pair{"title", &title}, std::pair{"body", &body}})
        if (!value->isEmpty())
            dictionary.insert(QLatin1String(key), *value);
    return dictionary;
}
