#include "VLCommitInfoView.h"

#include "VLCommitInfoContentView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

VLCommitInfoView::VLCommitInfoView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("commitInfoView"));
    // A plain background stands in for the translucent one.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_contentView = new VLCommitInfoContentView;
    m_scrollArea->setWidget(m_contentView);
    layout->addWidget(m_scrollArea);
    connect(m_contentView, &VLCommitInfoContentView::contentTypeDidChange, this, [this] { updateHeight(); });
    updateHeight();
}

void VLCommitInfoView::setCommit(const VLGitCommit& commit)
{
    m_commit = commit;
    m_contentView->setCommit(commit);
    updateHeight();
}

void VLCommitInfoView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateHeight();
}

void VLCommitInfoView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Laid out while hidden, the scroll area kept the height it had then and showed the subject
    // below its visible room: lay it out again at the size the view shows with.
    layout()->invalidate();
    layout()->activate();
}

void VLCommitInfoView::updateHeight()
{
    // The view's own width: the scroll area's is laid out only while the view shows, so one resized
    // behind another tab kept the height of its text at the old width when it came back.
    const int width = this->width() > 0 ? this->width() : 300;
    // Without a commit its labels are empty and the content has no height for a width yet.
    const int contentHeight = m_contentView->heightForWidth(width);
    if (contentHeight >= 0)
        setFixedHeight(std::min(maximumHeight, contentHeight));
}
