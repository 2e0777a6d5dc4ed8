#pragma once

#include "GitRunner.h"

#include <QString>
#include <sys/types.h>

// While alive, every git run of the process goes through a script that holds each run whose
// arguments contain `pattern` until released (or the process ends), then hands it to the real
// git; the settings before it come back on destruction, which releases. Given a commit, only the
// runs made once HEAD (of the run's folder) is elsewhere are held: those after a command moved it,
// not the command's own reads before. A held run that ignores termination ends only when killed,
// as a git stuck in a system call would.
class HeldGitLog {
public:
    enum class Termination { Ends, Ignored };

    HeldGitLog(const QString& folder, const QString& pattern, const QString& heldOnceHeadLeaves = {},
               Termination termination = Termination::Ends);
    ~HeldGitLog();
    HeldGitLog(const HeldGitLog&) = delete;
    HeldGitLog& operator=(const HeldGitLog&) = delete;

    // A run is being held (or was).
    bool hasHeld() const;
    // The process of the run held last, 0 before one is.
    pid_t heldProcessID() const;
    void release() const;
    // Holds the next runs again.
    void reset() const;

private:
    QString m_heldPath;
    QString m_releasedPath;
    GitRunner::Settings m_settings;
};
