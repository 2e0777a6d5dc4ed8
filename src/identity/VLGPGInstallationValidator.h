#pragma once

#include "VLValidator.h"

#include <QString>
#include <QStringList>

// Whether signing can work: a gpg is known, the default one is what "gpg.program" names (a bare
// name through PATH; unset, gpg on PATH) and valid, and its gpgconf is valid and reports gpg, the
// agent and pinentry available with sound configuration files. Made on the main thread, which
// owns the registries it reads; validated anywhere (it runs gpgconf and waits).
class VLGPGInstallationValidator : public VLValidator {
public:
    VLGPGInstallationValidator();

    bool validateBefore(ErrorPtr* error) override;

private:
    bool m_hasGPGBinaries = false;
    QString m_configuredProgramPath;
    QString m_defaultGPGPath;
    QString m_defaultGPGConfPath;
};
