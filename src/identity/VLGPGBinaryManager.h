#pragma once

#include "VLGPGBinary.h"

#include <QList>

inline constexpr char VLGPGBinariesDidUpdateNotification[] = "VLGPGBinariesDidUpdateNotification";
inline constexpr char VLGPGDefaultBinaryDidUpdateNotification[] = "VLGPGDefaultBinaryDidUpdateNotification";

// The gpg executables found so far and the default one, which is the executable git signs with.
// Main thread only.
class VLGPGBinaryManager {
public:
    static VLGPGBinaryManager& sharedManager();

    QList<std::shared_ptr<VLGPGBinary>> allGPGBinaries() const { return m_binaries; }
    // Appends those of new paths; posts VLGPGBinariesDidUpdateNotification when any was new.
    void addGPGBinaries(const QList<std::shared_ptr<VLGPGBinary>>& binaries);
    std::shared_ptr<VLGPGBinary> gpgBinaryForPath(const QString& path) const;
    std::shared_ptr<VLGPGBinary> defaultGPGBinary() const { return m_defaultBinary; }
    // Posts VLGPGDefaultBinaryDidUpdateNotification when the path changes (none counts as a path).
    void setDefaultGPGBinary(const std::shared_ptr<VLGPGBinary>& binary);
    void removeAllGPGBinaries();

private:
    VLGPGBinaryManager() = default;

    QList<std::shared_ptr<VLGPGBinary>> m_binaries;
    std::shared_ptr<VLGPGBinary> m_defaultBinary;
};
