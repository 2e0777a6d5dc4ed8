#include "VLMergeViewSourceItemView.h"

#include "VLElidingLabel.h"
#include "VLGitViewHelpers.h"

#include <QFontDatabase>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VLMergeViewSourceItemView::VLMergeViewSourceItemView(QWidget* parent)
    : VLMergeViewBasicItemView(parent)
{
    m_commitArea = new QWidget(this);
    m_commitArea->setObjectName(QStringLiteral("itemCommitArea"));
    auto* grid = new QGridLayout(m_commitArea);
    grid->setContentsMargins(4, 0, 4, 0);
    // A long author or message gives way with an ellipsis rather than being cut at the box's edge.
    m_authorLabel = new VLElidingLabel(m_commitArea);
    m_authorLabel->setObjectName(QStringLiteral("itemAuthor"));
    m_dateLabel = new QLabel(m_commitArea);
    m_dateLabel->setObjectName(QStringLiteral("itemCommitDate"));
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_hashLabel = new QLabel(m_commitArea);
    m_hashLabel->setObjectName(QStringLiteral("itemCommitHash"));
    m_hashLabel->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_hashLabel->setForegroundRole(QPalette::Link);
    m_commitLabel = new VLElidingLabel(m_commitArea);
    m_commitLabel->setObjectName(QStringLiteral("itemCommit"));
    // A name or message in a right-to-left script starts at the left as any other, beside the hash;
    // plain alignment would send it to the far side of its cell.
    for (QLabel* label : {m_authorLabel.data(), m_commitLabel.data()})
        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    auto* commitLine = new QHBoxLayout;
    commitLine->addWidget(m_hashLabel);
    commitLine->addWidget(m_commitLabel, 1);
    grid->addWidget(m_authorLabel, 0, 0);
    grid->addWidget(m_dateLabel, 0, 1);
    grid->addLayout(commitLine, 1, 0, 1, 2);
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
    m_hashLabel->setText(model.shortCommitHash());
    m_commitLabel->setText(model.commitMessage.section(QLatin1Char('\n'), 0, 0));
    setToolTip(model.commitHashAndMessage());
}
