#pragma once

#include "VLGPGConfBinary.h"

#include <QList>

// The gpgconf executables found so far and the default one, that of the default gpg's installation.
// Main thread only.
class VLGPGConfBinaryManager {
public:
    static VLGPGConfBinaryManager& sharedManager();

    QList<std::shared_ptr<VLGPGConfBinary>> allGPGConfBinaries() const { return m_binaries; }
    std::shared_ptr<VLGPGConfBinary> defaultGPGConfBinary() const { return m_defaultBinary; }
    // Registers it when its path is new, and makes the registered one of that path the default.
    void setDefaultGPGConfBinary(const std::shared_ptr<VLGPGConfBinary>& binary);

private:
    VLGPGConfBinaryManager() = default;

    QList<std::shared_ptr<VLGPGConfBinary>> m_binaries;
    std::shared_ptr<VLGPGConfBinary> m_defaultBinary;
};
