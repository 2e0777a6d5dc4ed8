#pragma once

#include "KDCommandOperation.h"

// One run of a gpg executable, non-interactive: "--batch", "--no-tty", "--no-auto-check-trustdb",
// then the given options. Messages stay English whatever the user's locale (the "already exists"
// rule reads them), and an inherited LANGUAGE, which outranks the locale, is dropped.
// Its error is of "VLGPGErrorDomain": 8 for an identity that already has a key, 2 when gpg could
// not be started, else 1 (with exit status and error output); a cancelled run keeps the command
// layer's cancellation error, so that no caller reads a partial output.
class VLGPGCommand : public KDCommandOperation {
public:
    VLGPGCommand(QString gpgPath, QStringList options);

    static QProcessEnvironment commandEnvironment();
    static QStringList baseOptions();
    // The domain's error for a failed run of the command layer.
    static ErrorPtr gpgErrorWithCommandError(const ErrorPtr& commandError, const QString& executablePath);

protected:
    void execute() override;
};
