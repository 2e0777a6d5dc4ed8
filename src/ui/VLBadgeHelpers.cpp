#include "VLBadgeHelpers.h"

#include "VLBadgeItem.h"

#include <QApplication>
#include <QPalette>

std::shared_ptr<VLBadgeItem> VLBadgeHelpers::badgeItemForLFSImageBadge(const QVariant& pointer)
{
    auto item = std::make_shared<VLBadgeItem>(QStringLiteral("LFS"));
    const QPalette palette = QApplication::palette();
    item->textColor = palette.color(QPalette::Highlight);
    item->borderColor = palette.color(QPalette::Highlight);
    item->backgroundColor = Qt::transparent;
    item->selectedTextColor = palette.color(QPalette::HighlightedText);
    item->selectedBorderColor = palette.color(QPalette::HighlightedText);
    item->selectedBackgroundColor = palette.color(QPalette::Highlight);
    item->setRepresentedObject(pointer);
    return item;
}
