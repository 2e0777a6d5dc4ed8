/*
 * Builds the store's errors through the shared error manager. The first call to storeError() hands
 * the manager a table of definitions, tying codes to names and descriptions under the store's
 * domain; that call and later ones then ask the manager for an error by domain and code, with the
 * details of the case in a map. A new code needs its own entry in the table.
 */
#include "StoreError.h"

#include "KDErrorManager.h"

namespace {

QVariantMap definition(StoreErrorCode code, const char* name, const char* description)
{
    return {{KDErrorDefinitionCodeKey, static_cast<int>(code)},
            {KDErrorDefinitionNameKey, QString::fromLatin1(name)},
            {KDErrorDefinitionDescriptionKey, QString::fromLatin1(description)}};
}

void registerDefinitions()
{
    static std::once_flag once;
    // Errors may arise on several threads at once: one registers, and the others wait here until
    // the table is in place.
    std::call_once(once, [] {
        KDErrorManager::sharedManager().addErrorDefinitions(
            {definition(StoreErrorCode::OpenFailed, "OpenFailed", "The data store could not be read."),
             definition(StoreErrorCode::SaveFailed, "SaveFailed", "The changes could not be saved."),
             definition(StoreErrorCode::ObjectNotFound, "ObjectNotFound", "The record no longer exists."),
             definition(StoreErrorCode::ValidationFailed, "ValidationFailed", "The record is not valid."),
             definition(StoreErrorCode::DeleteDenied, "DeleteDenied",
                        "The record cannot be deleted while others depend on it."),
             definition(StoreErrorCode::IncompatibleVersion, "IncompatibleVersion",
                        "The data store was made by an incompatible version."),
             definition(StoreErrorCode::MigrationFailed, "MigrationFailed",
                        "The data store could not be upgraded."),
             definition(StoreErrorCode::RebuildFailed, "RebuildFailed",
                        "The data store could not be recreated.")},
            QString::fromLatin1(StoreErrorDomain));
    });
}

} // namespace

ErrorPtr storeError(StoreErrorCode code, const QString& reason, const QString& filePath,
                    const ErrorPtr& underlying)
{
    registerDefinitions();
    QVariantMap info{{ErrorFailureReasonKey, reason}};
    // An empty path or null cause leaves its key out, so a reader can test for the key's presence.
    if (!filePath.isEmpty())
        info.insert(ErrorFilePathKey, filePath);
    if (underlying)
        info.insert(ErrorUnderlyingErrorKey, QVariant::fromValue(underlying));
    return KDErrorManager::sharedManager().errorWithDomain(QString::fromLatin1(StoreErrorDomain),
                                                           static_cast<int>(code), info);
}
