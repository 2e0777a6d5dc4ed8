/*
 * Ties both open commands to one check, which picks the files for the item and hands them to
 * VLOpenFilesActionValidator.
 */
#include "VLOpenFileActionsValidator.h"

#include "VLOpenFilesActionValidator.h"

#include <QAction>

void VLOpenFileActionsValidator::registerActions()
{
    const auto validation = [this](QAction* item) { return validateOpenFilesActionWithItem(item); };
    registerAction(QStringLiteral("openInFinder:"), validation);
    registerAction(QStringLiteral("openInTerminal:"), validation);
}

QList<QUrl> VLOpenFileActionsValidator::fileURLsFromItem(const QAction* item) const
{
    const QVariant data = item ? item->data() : QVariant();
    // The type must match exactly: a single QUrl isn't turned into a list but falls back to
    // m_fileURLs, as do an empty list and a null item.
    if (data.metaType() == QMetaType::fromType<QList<QUrl>>()) {
        const auto itemURLs = data.value<QList<QUrl>>();
        if (!itemURLs.isEmpty())
            return itemURLs;
    }
    return m_fileURLs;
}

bool VLOpenFileActionsValidator::validateOpenFilesActionWithItem(QAction* item) const
{
    return VLOpenFilesActionValidator(fileURLsFromItem(item)).validate();
}
