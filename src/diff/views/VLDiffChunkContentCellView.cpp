#include "VLDiffChunkContentCellView.h"

#include "VLDiffChunkView.h"
#include "VLViewStyles.h"

#include <QVBoxLayout>

VLDiffChunkContentCellView::VLDiffChunkContentCellView(QWidget* parent)
    : QWidget(parent)
    , m_chunkView(new VLDiffChunkView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chunkView);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_chunkView->setSelectionHandler([this](const QSet<qsizetype>& selection) {
        m_selectedLineIndexes = selection;
        if (m_delegate)
            m_delegate->diffChunkContentCellViewDidChangeLineSelection(this, selection);
    });
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { reloadView(); });
}

void VLDiffChunkContentCellView::setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk)
{
    m_diffChunk = diffChunk;
    m_chunkView->setDiffChunk(diffChunk);
}

void VLDiffChunkContentCellView::setEditable(bool editable)
{
    m_editable = editable;
    m_chunkView->setSelectable(editable && m_diffChunk && !m_diffChunk->isSubmodulePointer());
}

void VLDiffChunkContentCellView::setLineSelection(const QSet<qsizetype>& selection)
{
    m_selectedLineIndexes = selection;
    m_chunkView->setLineSelection(selection);
}

bool VLDiffChunkContentCellView::canApplyLineSelection(const QSet<qsizetype>& selection) const
{
    const qsizetype count = m_diffChunk ? m_diffChunk->lines().size() : 0;
    return std::all_of(selection.begin(), selection.end(),
                       [count](qsizetype index) { return index >= 0 && index < count; });
}

void VLDiffChunkContentCellView::reloadView()
{
    setEditable(m_editable);
    m_chunkView->reloadView();
    // A reload clears what the views show; the kept selection is what commands act on.
    m_chunkView->setLineSelection(m_selectedLineIndexes);
}

qreal VLDiffChunkContentCellView::heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    return VLDiffChunkView::heightWithDiffChunk(diffChunk, width);
}

int VLDiffChunkContentCellView::heightForWidth(int width) const
{
    return m_chunkView->heightForWidth(width);
}
