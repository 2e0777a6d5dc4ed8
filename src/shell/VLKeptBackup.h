#pragma once

#include "VLBackupInfo.h"

#include <memory>

// A backup that undo steps rely on, shared by them: its folder goes when the last step holding it
// goes (undone, redone over, or dropped from the undo stack), so no copy outlives its use.
class VLKeptBackup {
public:
    explicit VLKeptBackup(VLBackupInfo info);
    ~VLKeptBackup();
    VLKeptBackup(const VLKeptBackup&) = delete;
    VLKeptBackup& operator=(const VLKeptBackup&) = delete;

    const VLBackupInfo& info() const { return m_info; }

private:
    const VLBackupInfo m_info;
};

using VLKeptBackupPtr = std::shared_ptr<const VLKeptBackup>;
