#pragma once

#include "Error.h"

#include <QString>

// Failures of theme files: writing, renaming, removing and copying them.
inline constexpr char VLThemesErrorDomain[] = "com.kadrano.Velto3.Themes";
// Failures of an import, codes 0 to 4 (VLThemeImportErrorCode).
inline constexpr char VLThemesImportErrorDomain[] = "com.kadrano.Velto3.Themes.Import";

enum class VLThemesErrorCode {
    WriteFailed = 1,
    RemoveFailed = 2,
    InvalidName = 3,
    FileExists = 4,
    CopyFailed = 5,
    FontNotFound = 6,
};

enum class VLThemeImportErrorCode {
    IdentifierExists = 0,
    NameExists = 1,
    SourceUnreadable = 2,
    ImportedFileUnreadable = 3,
    ImportFailed = 4,
};

// The errors carry their own texts. Usable from any thread.
class VLThemeErrors {
public:
    static ErrorPtr error(VLThemesErrorCode code, const QString& description, const QString& reason,
                          const QString& path = {});
    static ErrorPtr importError(VLThemeImportErrorCode code, const QString& title, const QString& text,
                                const ErrorPtr& underlyingError = {});
};
