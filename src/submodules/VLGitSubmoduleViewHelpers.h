#pragma once

#include "VLGitEnumerations.h"

#include <QString>

class VLGitSubmodule;

// Texts views show for submodules. Main thread (it reads records).
class VLGitSubmoduleViewHelpers {
public:
    // "clean", "updated", "invalid" ... (not translated: git's own words); empty outside the table.
    static QString displayNameForSubmoduleStatus(VLGitSubmoduleStatus status);
    // What is wrong with a submodule whose status is invalid ("Submodule folder is missing"), and
    // what Repair does about it; the general text for an unknown status.
    static QString invalidSubmoduleTitle(const VLGitSubmodule& submodule);
    static QString invalidSubmoduleDescription(const VLGitSubmodule& submodule);
    // The revision texts of the checked-out and of the recorded commit; empty without a record or
    // while the submodule's own repository is not valid.
    static QString currentSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule);
    static QString indexSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule);
    // "main (1a2b3c4)" for the commit of the branch checked out, "v1.0 (1a2b3c4)" at a tag,
    // "1a2b3c4" elsewhere; "Not available" without hash; empty while its repository is not valid.
    static QString submoduleRevisionForCommitHash(const QString& commitHash, const VLGitSubmodule& submodule);
};
