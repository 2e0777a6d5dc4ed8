/*
 * Has the repository's controller reload only the working-tree status part.
 */
#include "VLWorkingTreeRepositoryCommands.h"

void VLWorkingTreeRepositoryCommands::reloadStatus()
{
    controller().reloadWithOptions(qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
}
