/*
 * Builds finished badge items for LFS pointers and pull request states, ready to hand to a badge
 * view. Palette colours are read when the item is made, so an existing item keeps its colours if
 * the palette changes later. Both kinds swap their colours on a selected row to stand out from the
 * highlight.
 */
#include "VLBadgeHelpers.h"

#include "VLBadgeItem.h"
#include "VLServicePullRequest.h"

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

std::shared_ptr<VLBadgeItem> VLBadgeHelpers::badgeItemForPullRequest(const VLServicePullRequest& pullRequest)
{
    // These defaults remain for the Other state, which sets nothing itself.
    QString title = QStringLiteral("Undefined");
    QColor color = QApplication::palette().color(QPalette::PlaceholderText);
    switch (pullRequest.state()) {
    case VLServicePullRequestState::Open:
        // Draft counts only while the request is open; a closed draft shows "Closed".
        title = pullRequest.isDraft() ? QStringLiteral("Draft") : QStringLiteral("Open");
        color = pullRequest.isDraft() ? QColor(0x6e, 0x77, 0x81) : QColor(0x2d, 0xa4, 0x4e);
        break;
    case VLServicePullRequestState::Closed:
        title = QStringLiteral("Closed");
        color = QColor(0xcf, 0x22, 0x2e);
        break;
    case VLServicePullRequestState::Merged:
        title = QStringLiteral("Merged");
        color = QColor(0x82, 0x50, 0xdf);
        break;
    case VLServicePullRequestState::Other:
        break;
    }
    // The English title chosen above is the translation key, so changing its wording also changes
    // which translation is found.
    auto item = std::make_shared<VLBadgeItem>(QCoreApplication::translate("VLBadgeHelpers", title.toLatin1().constData()));
    item->textColor = Qt::white;
    item->backgroundColor = color;
    item->borderColor = color;
    item->selectedTextColor = color;
    item->selectedBackgroundColor = Qt::white;
    item->selectedBorderColor = Qt::white;
    return item;
}
