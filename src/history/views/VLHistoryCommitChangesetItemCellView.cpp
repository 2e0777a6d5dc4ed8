/*
 * Shows one changed file as a status word and a path, side by side in two labels. Setting an entry
 * fills both texts and stores its status, from which the colours are worked out again whenever the
 * entry, the highlight or the palette changes. A highlight colour overrides both labels' own
 * colours until it is cleared.
 */
#include "VLHistoryCommitChangesetItemCellView.h"

#include "VLColorAdditions.h"
#include "VLFileStatusViewStyles.h"
#include "VLGitChangesetEntry.h"
#include "VLGeneralViewStyles.h"
#include "VLGitViewHelpers.h"
#include "VLRepositoryViewStyles.h"
#include "VLSingleLineText.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

VLHistoryCommitChangesetItemCellView::VLHistoryCommitChangesetItemCellView(QWidget* parent)
    : QWidget(parent)
    , m_statusLabel(new QLabel(this))
    , m_pathLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("changesetItemCell"));
    m_statusLabel->setMinimumWidth(70);
    m_pathLabel->setTextFormat(Qt::PlainText);
    // Over the outline's rows, whose base they contrast with, as the rows' own texts do.
    m_statusLabel->setForegroundRole(QPalette::Text);
    m_pathLabel->setForegroundRole(QPalette::Text);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 12, 0);
    layout->addWidget(m_statusLabel);
    // The stretch gives the path the spare width; the status keeps at least its 70 pixels, so
    // paths line up while the words fit.
    layout->addWidget(m_pathLabel, 1);
}

void VLHistoryCommitChangesetItemCellView::setChangesetEntry(const std::shared_ptr<const VLGitChangesetEntry>& entry)
{
    // Without an entry the row keeps its former texts and colours.
    if (!entry)
        return;
    // Stored before updateTextColors(), which reads it.
    m_fileStatus = entry->fileStatus;
    m_statusLabel->setText(VLGitViewHelpers::displayTitleForFileStatus(entry->fileStatus));
    m_pathLabel->setText(filePathTextForEntry(*entry));
    updateTextColors();
}

void VLHistoryCommitChangesetItemCellView::setHighlightedTextColor(const std::optional<QColor>& color)
{
    if (color == m_highlightedTextColor)
        return;
    m_highlightedTextColor = color;
    updateTextColors();
}

void VLHistoryCommitChangesetItemCellView::updateTextColors()
{
    // A grey path on the selection's blue could hardly be read.
    QPalette path = m_pathLabel->palette();
    path.setColor(QPalette::Text, m_highlightedTextColor.value_or(VLViewStyles::general().secondaryTextColor));
    m_pathLabel->setPalette(path);
    // The status's colour follows the appearance, made dark or light enough to read on the rows.
    const QColor statusColor = VLViewStyles::repository().fileStatus().colorForFileStatus(m_fileStatus);
    QPalette status = m_statusLabel->palette();
    // The highlight wins; otherwise a status without a valid colour takes the plain text colour.
    status.setColor(QPalette::Text, m_highlightedTextColor.value_or(
                                        statusColor.isValid()
                                            ? VLReadableTextColor(statusColor, palette().color(QPalette::Base))
                                            : palette().color(QPalette::Text)));
    m_statusLabel->setPalette(status);
}

void VLHistoryCommitChangesetItemCellView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only the labels' palettes are set in response, not this widget's, so the change does not
    // come back here.
    if (event->type() == QEvent::PaletteChange)
        updateTextColors();
}

QString VLHistoryCommitChangesetItemCellView::filePathText() const
{
    return m_pathLabel->text();
}

QString VLHistoryCommitChangesetItemCellView::filePathTextForEntry(const VLGitChangesetEntry& entry)
{
    // A copy names its source as a rename does, as the commit view's file list shows both.
    const bool hasSource =
        entry.fileStatus == VLGitFileStatus::Renamed || entry.fileStatus == VLGitFileStatus::Copied;
    // Renamed from a.txt to b.txt gives "a.txt → b.txt"; without an old path only "b.txt" shows.
    // Both arguments go into one arg() call, so a "%2" within the old path is not taken for a
    // placeholder.
    if (hasSource && entry.oldFilePath)
        return QStringLiteral("%1 → %2").arg(VLSingleLineText::fromPath(*entry.oldFilePath),
                                             VLSingleLineText::fromPath(entry.filePath));
    return VLSingleLineText::fromPath(entry.filePath);
}
