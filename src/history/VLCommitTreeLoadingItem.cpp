/*
 * Picks the row's text: a non-empty failure reason as it was given, otherwise the translated
 * loading label.
 */
#include "VLCommitTreeLoadingItem.h"

#include <QCoreApplication>

VLCommitTreeLoadingItem::VLCommitTreeLoadingItem(QString failureReason)
    : m_failureReason(std::move(failureReason))
{
}

QString VLCommitTreeLoadingItem::displayTitle() const
{
    return hasFailed() ? m_failureReason : QCoreApplication::translate("VLCommitTreeLoadingItem", "Loading…");
}
