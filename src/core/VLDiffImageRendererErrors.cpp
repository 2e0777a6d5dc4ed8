/*
 * Registers the image diff's single error, code 1, and makes errors of that code whose description
 * is the caller's message.
 */
#include "VLDiffImageRendererErrors.h"

#include "KDErrorManager.h"

#include <mutex>

ErrorPtr VLDiffImageRendererErrors::errorWithMessage(const QString& message)
{
    // The message goes in as user info under the description key, while the domain and code match
    // the registered definition.
    return KDErrorManager::sharedManager().errorWithDomain(
        QLatin1String(VLDiffImageRendererErrorDomain), 1,
        {{QString::fromLatin1(ErrorDescriptionKey), message}});
}

void VLDiffImageRendererErrors::loadErrorDefinitions()
{
    // The flag makes repeated or concurrent calls register the definition only once.
    static std::once_flag once;
    std::call_once(once, [] {
        KDErrorManager::sharedManager().addErrorDefinitions(
            {{{KDErrorDefinitionCodeKey, 1},
              {KDErrorDefinitionNameKey, QStringLiteral("VLDiffImageRendererError")},
              {KDErrorDefinitionDescriptionKey, QStringLiteral("The image could not be shown.")},
              {KDErrorDefinitionFailureReasonKey, QString()}}},
            QLatin1String(VLDiffImageRendererErrorDomain));
    });
}
