#pragma once

#include <QtGlobal>

// The services' keyring daemon (ServicesKeyring) stopped by SIGSTOP while held: whatever asks it
// waits, as with a keyring that hangs. Destruction releases it, so that no later test meets it
// stopped.
class HeldKeyringDaemon {
public:
    HeldKeyringDaemon() = default;
    ~HeldKeyringDaemon();
    HeldKeyringDaemon(const HeldKeyringDaemon&) = delete;
    HeldKeyringDaemon& operator=(const HeldKeyringDaemon&) = delete;

    // False when there is no daemon (outside the private bus) or it could not be stopped.
    bool hold();
    void release();

private:
    qint64 m_processID = 0;
};
