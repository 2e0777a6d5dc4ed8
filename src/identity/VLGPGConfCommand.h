#pragma once

#include "KDCommandOperation.h"
#include "VLGPGProgramDescription.h"

// gpgconf's check of the programs, with gpg's environment but no session bus. Its exit status says nothing:
// gpgconf exits non-zero whenever any program (a smartcard daemon not installed) fails its check, and what
// counts is in the list. It fails only when gpgconf could not run (GPG error 2) or was cancelled.
class VLGPGConfCommand : public KDCommandOperation {
public:
    explicit VLGPGConfCommand(QString gpgConfPath);

    // Once the run has ended.
    const QList<VLGPGProgramDescription>& gpgProgramDescriptions() const { return m_programDescriptions; }

protected:
    void execute() override;

private:
    QList<VLGPGProgramDescription> m_programDescriptions;
};
