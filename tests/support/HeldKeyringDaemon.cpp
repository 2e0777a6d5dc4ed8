#include "HeldKeyringDaemon.h"

#include "ServicesKeyring.h"

#include <signal.h>

HeldKeyringDaemon::~HeldKeyringDaemon()
{
    release();
}

bool HeldKeyringDaemon::hold()
{
    const qint64 daemon = ServicesKeyring::daemonProcessID();
    // Never 0 or less: kill() would stop the test's own process group.
    if (daemon <= 0 || ::kill(pid_t(daemon), SIGSTOP) != 0)
        return false;
    m_processID = daemon;
    return true;
}

void HeldKeyringDaemon::release()
{
    if (m_processID > 0)
        ::kill(pid_t(m_processID), SIGCONT);
    m_processID = 0;
}
