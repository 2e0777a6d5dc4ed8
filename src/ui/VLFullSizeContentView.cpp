/*
 * Finds the full-size content view around a widget and signals the layout area on each resize
 * event.
 */
#include "VLFullSizeContentView.h"

#include <QResizeEvent>

VLFullSizeContentView::VLFullSizeContentView(QWidget* parent)
    : QWidget(parent)
{
}

VLFullSizeContentView* VLFullSizeContentView::enclosingFullSizeContentView(const QWidget* view)
{
    // The search starts at the parent, so a full-size content view never finds itself.
    for (QWidget* ancestor = view ? view->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* contentView = qobject_cast<VLFullSizeContentView*>(ancestor))
            return contentView;
    }
    return nullptr;
}

void VLFullSizeContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT fullSizeLayoutContentRectDidChange(fullSizeLayoutContentRect());
}
