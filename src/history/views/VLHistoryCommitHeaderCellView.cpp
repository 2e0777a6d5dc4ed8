#include "VLHistoryCommitHeaderCellView.h"

#include "VLBadgeView.h"
#include "VLHistoryCommitHeaderInfoGenerator.h"
#include "VLRefBadgeItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

VLHistoryCommitHeaderCellView::VLHistoryCommitHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("commitHeaderCell"));
    m_grid->setContentsMargins(12, 8, 12, 8);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(1, 1);
}

void VLHistoryCommitHeaderCellView::setCommit(const VLGitCommit& commit)
{
    m_commit = commit;
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    VLHistoryCommitHeaderInfoGenerator generator;
    generator.setCommit(commit);
    generator.generate();
    int row = 0;
    for (const VLHistoryCommitHeaderInfoItem& info : generator.items()) {
        auto* label = new QLabel(info.title(), this);
        label->setObjectName(QStringLiteral("label:%1").arg(info.identifier()));
        label->setForegroundRole(QPalette::PlaceholderText);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_grid->addWidget(label, row, 0);
        if (info.type() == VLHistoryCommitHeaderInfoItem::Type::RefBadges) {
            auto* badges = new QWidget(this);
            badges->setObjectName(QStringLiteral("value:%1").arg(info.identifier()));
            auto* layout = new QHBoxLayout(badges);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            for (const auto& badgeItem : info.refBadgeItems()) {
                auto* badge = new VLBadgeView(badges);
                badge->setItem(badgeItem);
                layout->addWidget(badge);
            }
            layout->addStretch();
            m_grid->addWidget(badges, row, 1);
        } else {
            auto* value = new QLabel(info.values().join(QChar::LineFeed), this);
            value->setObjectName(QStringLiteral("value:%1").arg(info.identifier()));
            value->setTextFormat(Qt::PlainText);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_grid->addWidget(value, row, 1);
        }
        ++row;
    }
}
