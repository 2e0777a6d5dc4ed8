/*
 * Packs a code and its texts into an Error of one of two domains, so equal numbers from the two
 * enums stay apart.
 */
#include "VLThemeErrors.h"

ErrorPtr VLThemeErrors::error(VLThemesErrorCode code, const QString& description, const QString& reason,
                              const QString& path)
{
    QVariantMap userInfo{{QString::fromLatin1(ErrorDescriptionKey), description},
                         {QString::fromLatin1(ErrorFailureReasonKey), reason}};
    // The path key is left out for an empty path, so a reader that finds the key has a real path.
    if (!path.isEmpty())
        userInfo.insert(QString::fromLatin1(ErrorFilePathKey), path);
    return Error::make(QString::fromLatin1(VLThemesErrorDomain), int(code), userInfo);
}

// The text goes in as a recovery suggestion, not as a failure reason as in error(), and a cause is
// attached if there is one.
ErrorPtr VLThemeErrors::importError(VLThemeImportErrorCode code, const QString& title, const QString& text,
                                    const ErrorPtr& underlyingError)
{
    QVariantMap userInfo{{QString::fromLatin1(ErrorDescriptionKey), title},
                         {QString::fromLatin1(ErrorRecoverySuggestionKey), text}};
    if (underlyingError)
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(underlyingError));
    return Error::make(QString::fromLatin1(VLThemesImportErrorDomain), int(code), userInfo);
}
