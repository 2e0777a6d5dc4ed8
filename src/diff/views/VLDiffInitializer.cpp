#include "VLDiffInitializer.h"

#include "VLDiffRepositoryCommands.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"

#include <QAction>

void VLDiffInitializer::install()
{
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("compareRevisions:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             const auto* item = qobject_cast<const QAction*>(sender);
             QStringList revisions = VLMenuItem::revisionsValue(item).value_or(QStringList());
             if (revisions.isEmpty())
                 if (const auto revision = VLMenuItem::revisionValue(item); revision && !revision->isEmpty())
                     revisions.append(*revision);
             VLDiffRepositoryCommands::forRepository(repository).compareRevisions(revisions);
         },
         {}});
}
