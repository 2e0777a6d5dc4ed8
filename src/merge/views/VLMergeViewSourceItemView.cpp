#include "VLMergeViewSourceItemView.h"

#include "VLGitViewHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

VLMergeViewSourceItemView::VLMergeViewSourceItemView(QWidget* parent)
    : VLMergeViewBasicItemView(parent)
{
    m_commitArea = new QWidget(this);
    m_commitArea->setObjectName(QStringLiteral("itemCommitArea"));
    auto* grid = new QGridLayout(m_commitArea);
    grid->setContentsMargins(4, 0, 4, 0);
    m_authorLabel = new QLabel(m_commitArea);
    m_authorLabel->setObjectName(QStringLiteral("itemAuthor"));
    m_dateLabel = new QLabel(m_commitArea);
    m_dateLabel->setObjectName(QStringLiteral("itemCommitDate"));
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_commitLabel = new QLabel(m_commitArea);
    m_commitLabel->setObjectName(QStringLiteral("itemCommit"));
    m_commitLabel->setTextFormat(Qt::RichText);
    m_commitLabel->setMinimumWidth(1);
    grid->addWidget(m_authorLabel, 0, 0);
    grid->addWidget(m_dateLabel, 0, 1);
    grid->addWidget(m_commitLabel, 1, 0, 1, 2);
    // Under the title bar, above the file row.
    boxLayout()->insertWidget(1, m_commitArea);
    m_commitArea->hide();
}

void VLMergeViewSourceItemView::setSourceModel(const VLMergeViewSourceItem& model)
{
    m_sourceModel = model;
    setModel(model);
    m_commitArea->setVisible(!model.commitHash.isEmpty());
    if (model.commitHash.isEmpty())
        return;
    m_authorLabel->setText(model.authorName);
    m_authorLabel->setToolTip(model.authorEMail);
    m_dateLabel->setText(VLGitViewHelpers::localizedStringValueFromDate(
        model.commitDate, VLGitViewHelpers::DateFormatStyle::Absolute, false));
    // The hash in its own colour, then the message's first line.
    const QString hash = model.commitHash.left(7).toUpper();
    const QString subject = model.commitMessage.section(QLatin1Char('\n'), 0, 0);
    m_commitLabel->setText(
        QStringLiteral("<span style=\"color: %1; font-family: monospace;\">%2</span> %3")
            .arg(palette().color(QPalette::Link).name(), hash.toHtmlEscaped(), subject.toHtmlEscaped()));
    setToolTip(model.commitHashAndMessage());
}
