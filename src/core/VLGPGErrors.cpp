/*
 * Holds the texts of the GPG error domain and makes and recognizes its errors. A table pairs each
 * code with its name, description and failure reason, and is turned into the maps that the shared
 * error manager takes. Loading the definitions comes first; errors made afterwards refer to them
 * by domain and code.
 */
#include "VLGPGErrors.h"

#include "KDErrorManager.h"

#include <QCoreApplication>

namespace {

// The table keeps untranslated literals; translation happens while the maps are built, so the
// texts follow the translators installed when this function runs.
QList<QVariantMap> gpgErrorDefinitions()
{
    using C = VLGPGErrorCode;
    // The keys of an entry stand in the order of the "%@" marks in its failure reason: the
    // unsupported binary text has three marks, for path, version and minimum version, and so three
    // keys. Change a text and its keys together.
    const struct {
        C code;
        const char* name;
        const char* description;
        const char* failureReason;
        QStringList failureReasonKeys;
    } definitions[] = {
        {C::VLGPGCommandError,
         "VLGPGCommandError",
         "Can't execute GPG command",
         "A GPG command couldn't be executed. Please see the GPG error message below for more information.",
         {}},
        {C::VLGPGInvalidBinaryError,
         "VLGPGInvalidBinaryError",
         "Invalid GPG Binary",
         "The binary at %@ is not a valid GPG binary.",
         {VLGPGBinaryPathErrorKey}},
        {C::VLGPGUnsupportedBinaryError,
         "VLGPGUnsupportedBinaryError",
         "Unsupported GPG Binary",
         "The binary at %@ is not supported. The version of the binary is %@ and the minimum required "
         "version "
         "is %@.",
         {VLGPGBinaryPathErrorKey, VLGPGBinaryVersionErrorKey, VLGPGBinaryMinimumRequiredVersionErrorKey}},
        {C::VLGPGBinaryNotFoundError,
         "VLGPGBinaryNotFoundError",
         "Can't find GPG command",
         "GPG does not appear to be installed.",
         {}},
        {C::VLGPGConfInvalidBinaryError,
         "VLGPGConfInvalidBinaryError",
         "Invalid gpgconf Binary",
         "The binary at %@ is not a valid gpgconf binary.",
         {VLGPGBinaryPathErrorKey}},
        {C::VLGPGConfUnsupportedBinaryError,
         "VLGPGConfUnsupportedBinaryError",
         "Unsupported gpgconf Binary",
         "The binary at %@ is not supported. The version of the binary is %@ and the minimum required "
         "version is %@.",
         {VLGPGBinaryPathErrorKey, VLGPGBinaryVersionErrorKey, VLGPGBinaryMinimumRequiredVersionErrorKey}},
        {C::VLGPGKeyExistsError,
         "VLGPGKeyExistsError",
         "Can't Create GPG Key",
         "A key for this user identity already exists.",
         {}},
    };
    QList<QVariantMap> entries;
    for (const auto& definition : definitions) {
        QVariantMap entry{
            {KDErrorDefinitionCodeKey, int(definition.code)},
            {KDErrorDefinitionNameKey, QString::fromLatin1(definition.name)},
            {KDErrorDefinitionDescriptionKey,
             QCoreApplication::translate("VLGPGErrors", definition.description)},
            {KDErrorDefinitionFailureReasonKey,
             QCoreApplication::translate("VLGPGErrors", definition.failureReason)},
        };
        // Texts without marks get no key list at all, rather than an empty one.
        if (!definition.failureReasonKeys.isEmpty())
            entry.insert(KDErrorDefinitionFailureReasonKeysKey, definition.failureReasonKeys);
        entries.append(entry);
    }
    return entries;
}

} // namespace

void VLGPGErrors::loadDefinitionsForGPGErrorDomain()
{
    // Hands over the function itself, not its result, so the manager decides when the table is
    // built.
    KDErrorManager::sharedManager().addErrorDefinitions(QString::fromLatin1(VLGPGErrorDomain),
                                                        gpgErrorDefinitions);
}

// For a code whose failure reason has marks, the user info should carry a value under each of the
// listed keys.
ErrorPtr VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode code, const QVariantMap& userInfo)
{
    return KDErrorManager::sharedManager().errorWithDomain(QString::fromLatin1(VLGPGErrorDomain), int(code),
                                                           userInfo);
}

bool VLGPGErrors::isGPGError(const ErrorPtr& error, VLGPGErrorCode code)
{
    // A null error matches nothing. The domain is compared as well as the code because numbers
    // repeat between domains; the image diff's error also has code 1.
    return error && error->is(QString::fromLatin1(VLGPGErrorDomain), int(code));
}
