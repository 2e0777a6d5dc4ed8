#include "VLDiffChunkHeaderCellView.h"

#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

VLDiffChunkHeaderCellView::VLDiffChunkHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);
    setFixedHeight(height);
}

void VLDiffChunkHeaderCellView::setDiffChunk(const ZODivDiffChunk& diffChunk)
{
    const VLDiffViewStyles& styles = VLViewStyles::repository().diff();
    m_label->setFont(styles.defaultFont);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, styles.chunkHeaderTextColor);
    m_label->setPalette(palette);
    m_label->setText(diffChunk.header());
}

QString VLDiffChunkHeaderCellView::headerText() const
{
    return m_label->text();
}

void VLDiffChunkHeaderCellView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), VLViewStyles::repository().diff().chunkHeaderBackgroundColor);
}
