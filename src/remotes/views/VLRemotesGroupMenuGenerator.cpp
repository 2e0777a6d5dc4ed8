/*
 * Makes the single command that adds a remote; without a repository its data is a null QVariant.
 */
#include "VLRemotesGroupMenuGenerator.h"

#include "VLGitRepository.h"

void VLRemotesGroupMenuGenerator::makeMenuItems()
{
    addCommand(tr("Add Remote Repository…"), QStringLiteral("addRemote:"),
               m_gitRepository ? QVariant::fromValue(std::shared_ptr<ManagedObject>(m_gitRepository))
                               : QVariant());
}
