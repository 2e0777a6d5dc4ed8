/*
 * Asks for a reload of the working tree status alone.
 */
#include "VLGitRepositoryController.h"

void VLGitRepositoryController::reloadStatus()
{
    reloadWithOptions(qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
}
