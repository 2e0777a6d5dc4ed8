/*
 * Builds the items of the bar for a file's raw and blame views, one for each identifier asked for.
 * The identifiers offered and those matched both come from identifier(), so they agree. The mode
 * is kept in m_showsBlame as well as in the segmented item, because it can be set before that item
 * is made.
 */
#include "VLRepositoryBlobTouchBarController.h"

#include "VLSegmentedTouchBarItem.h"

VLRepositoryBlobTouchBarController::VLRepositoryBlobTouchBarController(KDResponder* target)
    : m_target(target)
{
}

QString VLRepositoryBlobTouchBarController::identifier(const char* name)
{
    // "BlobSection" gives an identifier ending in "Blob.BlobSectionIdentifier".
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.Blob.%1Identifier")
        .arg(QLatin1String(name));
}

QString VLRepositoryBlobTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryBlobTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("BlobSection"), identifier("ShowRevisionSelector"), identifier("ShowFileSelector")};
}

void VLRepositoryBlobTouchBarController::setShowsBlame(bool showsBlame)
{
    m_showsBlame = showsBlame;
    // The QPointer is null before the item is made and again once it is deleted; an item made
    // later starts from m_showsBlame.
    if (m_segmentedTouchBarItem)
        m_segmentedTouchBarItem->setSelectedSegment(showsBlame ? 1 : 0);
    validateTouchBarItems();
}

VLTouchBarItem* VLRepositoryBlobTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id == identifier("BlobSection")) {
        // The order gives the segment numbers, 0 for Raw and 1 for Blame, as setShowsBlame uses
        // them.
        const QList<VLTouchBarItem*> modes{
            new VLTouchBarItem(identifier("ShowRaw"), QStringLiteral("Raw"), QIcon(),
                               QStringLiteral("showRawFile:"), m_target),
            new VLTouchBarItem(identifier("ShowBlame"), QStringLiteral("Blame"), QIcon(),
                               QStringLiteral("showBlame:"), m_target)};
        auto* item = new VLSegmentedTouchBarItem(id, modes, m_showsBlame ? 1 : 0,
                                                 VLSegmentedTouchBarItem::TrackingMode::SelectOne);
        item->setCustomizationLabel(QStringLiteral("Blob Section"));
        m_segmentedTouchBarItem = item;
        return item;
    }
    if (id == identifier("ShowRevisionSelector")) {
        auto* item = new VLTouchBarItem(id, tr("Select Revision"), QIcon(),
                                        QStringLiteral("showRevisionSelector:"), nullptr);
        item->setCustomizationLabel(tr("Select Revision"));
        return item;
    }
    if (id == identifier("ShowFileSelector")) {
        auto* item =
            new VLTouchBarItem(id, tr("Select File"), QIcon(), QStringLiteral("showFileSelector:"), nullptr);
        item->setCustomizationLabel(tr("Select File"));
        return item;
    }
    // An identifier that names no item here, such as the one for "Customization", gives null.
    return nullptr;
}
