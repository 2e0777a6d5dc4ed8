/*
 * Shows the values of a Git LFS pointer in a small form. The pointer is stored on its own and the
 * labels are made with the view, so updateWith and loadView may come in either order and both end
 * in updateLabels.
 */
#include "VLDiffImageViewLFSPopoverViewController.h"

#include <QFormLayout>
#include <QLabel>

VLDiffImageViewLFSPopoverViewController::VLDiffImageViewLFSPopoverViewController(QObject* parent)
    : VLViewController(parent)
{
}

QWidget* VLDiffImageViewLFSPopoverViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("lfsPointerPopover"));
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setVerticalSpacing(4);
    layout->setLabelAlignment(Qt::AlignRight);
    // The labels are children of the form's widget, which owns them.
    const auto value = [view] {
        auto* label = new QLabel(view);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    m_versionValueLabel = value();
    m_objectIDValueLabel = value();
    m_sizeValueLabel = value();
    layout->addRow(tr("Version:"), m_versionValueLabel);
    layout->addRow(tr("Object ID:"), m_objectIDValueLabel);
    layout->addRow(tr("Size:"), m_sizeValueLabel);
    // Brings in a pointer that was set before the view existed.
    updateLabels();
    return view;
}

void VLDiffImageViewLFSPopoverViewController::updateWith(const std::optional<VLGitLFSPointer>& pointer)
{
    m_pointer = pointer;
    // The labels are null until loadView has run; it will read the stored pointer then.
    if (isViewLoaded())
        updateLabels();
}

QLabel* VLDiffImageViewLFSPopoverViewController::versionValueLabel()
{
    loadViewIfNeeded();
    return m_versionValueLabel;
}

QLabel* VLDiffImageViewLFSPopoverViewController::objectIDValueLabel()
{
    loadViewIfNeeded();
    return m_objectIDValueLabel;
}

QLabel* VLDiffImageViewLFSPopoverViewController::sizeValueLabel()
{
    loadViewIfNeeded();
    return m_sizeValueLabel;
}

void VLDiffImageViewLFSPopoverViewController::updateLabels()
{
    // Without a pointer the texts are emptied, so no value of an earlier one remains.
    m_versionValueLabel->setText(m_pointer ? m_pointer->version() : QString());
    m_objectIDValueLabel->setText(m_pointer ? m_pointer->objectID() : QString());
    m_sizeValueLabel->setText(m_pointer ? m_pointer->size() : QString());
}
