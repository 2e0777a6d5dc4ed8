#pragma once

#include "VLGitReportCreator.h"

// {"gpg": the known gpg and gpgconf executables with their versions, the defaults, the key records
// without names or e-mails, the global signing settings and gpgconf's program check}. The
// repository is not used. Main thread (it reads the registries, and waits for gpgconf).
class VLGPGReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;

    // "signingEnabled", "gpgProgram" and "gpgKey" (each absent when not set).
    static QVariantMap gpgGitConfigDictionaryRepresentation();
};
