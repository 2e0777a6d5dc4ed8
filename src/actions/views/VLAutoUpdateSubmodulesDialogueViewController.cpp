/*
 * Words the question whether to update submodules, at first with a general sentence and then,
 * through setSubmodulePaths, with the paths to be checked out or moved to the Trash.
 */
#include "VLAutoUpdateSubmodulesDialogueViewController.h"

VLAutoUpdateSubmodulesDialogueViewController::VLAutoUpdateSubmodulesDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Auto-Update Submodules"));
    setMessageText(tr("Updates submodules that have been changed by the operation."));
    setSubmitButtonTitle(tr("Update"));
    setCancelButtonTitle(tr("Do Not Update"));
}

void VLAutoUpdateSubmodulesDialogueViewController::setSubmodulePaths(const QStringList& updatedPaths,
                                                                     const QStringList& trashedPaths)
{
    // Quotes each path and joins them for use in a sentence: a and lib/b come out as “a”, “lib/b”.
    const auto quoted = [](const QStringList& paths) {
        QStringList names;
        for (const QString& path : paths)
            names.append(QStringLiteral("“%1”").arg(path));
        return names.join(QStringLiteral(", "));
    };
    // Starts again from the general sentence, so a second call replaces the earlier lists instead
    // of adding to them. With both lists empty this sentence is the whole message.
    QString text = tr("Updates submodules that have been changed by the operation.");
    if (!updatedPaths.isEmpty())
        text += u'\n' + tr("Checks out %1 at the recorded commit.").arg(quoted(updatedPaths));
    if (!trashedPaths.isEmpty())
        text += u'\n' + tr("Moves the folder of %1, which the project no longer has, to the Trash.")
                            .arg(quoted(trashedPaths));
    setMessageText(text);
}
