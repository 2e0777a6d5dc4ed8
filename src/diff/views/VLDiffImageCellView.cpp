/*
 * Stacks an action bar above an image diff in one row and keeps the two in step. New data goes to
 * the image controller, which reports its switches back through the delegate call, and that call
 * fills and shows or hides the bar. The static height function adds up the same two parts.
 */
#include "VLDiffImageCellView.h"

#include "VLActionBarView.h"

#include <QVBoxLayout>

namespace {

constexpr int ActionBarHeight = 30;

} // namespace

VLDiffImageCellView::VLDiffImageCellView(QWidget* parent)
    : QWidget(parent)
    , m_actionBarView(new VLActionBarView(this))
{
    setObjectName(QStringLiteral("diffImageCell"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_actionBarView->setAlignment(VLActionBarView::Leading);
    m_actionBarView->setFixedHeight(ActionBarHeight);
    m_actionBarView->hide(false);
    m_diffImageViewController.setDelegate(this);
    layout->addWidget(m_actionBarView);
    layout->addWidget(m_diffImageViewController.view(), 1);
}

VLDiffImageCellView::~VLDiffImageCellView()
{
    // The controller is a member and outlives this body, so it is detached first and cannot call
    // back into a half-destroyed cell.
    m_diffImageViewController.setDelegate(nullptr);
}

int VLDiffImageCellView::heightForDiffImageData(const VLDiffImageDataPtr& data, double width)
{
    // Static, so a row can be measured from its data and width before a cell exists.
    return VLDiffImageViewController::heightForData(data, width) +
           (VLDiffImageViewController::hasSwitchesForData(data) ? ActionBarHeight : 0);
}

void VLDiffImageCellView::setDiffImageData(const VLDiffImageDataPtr& data)
{
    m_diffImageData = data;
    m_diffImageViewController.setDiffImageData(data);
    m_diffImageViewController.update();
}

void VLDiffImageCellView::prepareForReuse()
{
    // Drops the cell's own reference too, so a reused row does not keep the old pictures alive.
    m_diffImageData.reset();
    m_diffImageViewController.reset();
}

void VLDiffImageCellView::diffImageViewControllerDidUpdateActions(VLDiffImageViewController* controller)
{
    m_actionBarView->updateWithItems(controller->actionItems());
    if (controller->actionItems().isEmpty())
        m_actionBarView->hide(false);
    else
        m_actionBarView->show();
}
