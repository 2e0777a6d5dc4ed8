#include "VLSettingsTableView.h"

#include "KDResponder.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsViewStyles.h"
#include "VLSettingsWarningItem.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString valueText(const VLSettingsItem& item)
{
    if (const auto* text = dynamic_cast<const VLSettingsTextValueItem*>(&item))
        return text->stringValue();
    if (const auto* location = dynamic_cast<const VLSettingsURLItem*>(&item))
        return location->displayName();
    if (const auto* warning = dynamic_cast<const VLSettingsWarningItem*>(&item))
        return warning->text();
    if (const auto* user = dynamic_cast<const VLSettingsGitUserItem*>(&item)) {
        if (user->userEmailAddress().isEmpty())
            return user->userName();
        return QStringLiteral("%1 <%2>").arg(user->userName(), user->userEmailAddress());
    }
    return {};
}

} // namespace

VLSettingsTableView::VLSettingsTableView(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("VLSettingsTableView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(this);
    auto* outer = new QHBoxLayout(content);
    m_column = new QWidget(content);
    m_column->setObjectName(QStringLiteral("VLSettingsTableViewContentColumnIdentifier"));
    m_column->setMaximumWidth(int(VLViewStyles::settings().contentMaxWidth + 200));
    m_rowsLayout = new QVBoxLayout(m_column);
    m_rowsLayout->setContentsMargins(20, 12, 20, 12);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    outer->addWidget(m_column, 1);
    outer->addStretch(0);
    setWidget(content);
}

void VLSettingsTableView::reloadWithItems(const QList<std::shared_ptr<VLSettingsItem>>& items)
{
    for (QWidget* row : rowViews())
        delete row;
    int index = 0;
    for (const auto& item : items)
        m_rowsLayout->insertWidget(index++, makeRowView(*item));
}

QList<QWidget*> VLSettingsTableView::rowViews() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (QWidget* widget = m_rowsLayout->itemAt(i)->widget())
            rows.append(widget);
    return rows;
}

QWidget* VLSettingsTableView::makeRowView(const VLSettingsItem& item)
{
    const VLSettingsViewStyles& styles = VLViewStyles::settings();
    auto* row = new QWidget(m_column);
    row->setObjectName(item.type());
    row->setProperty("rowViewIdentifier", item.rowViewIdentifier());
    row->setMinimumHeight(int(item.viewHeight()));
    row->setEnabled(item.isEnabled());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const bool isGroup = dynamic_cast<const VLSettingsGroupItem*>(&item) != nullptr;
    const bool isWarning = dynamic_cast<const VLSettingsWarningItem*>(&item) != nullptr;
    if (isWarning) {
        row->setAutoFillBackground(true);
        QPalette palette = row->palette();
        palette.setColor(QPalette::Window, QColor(255, 204, 0, 60));
        row->setPalette(palette);
        layout->setContentsMargins(8, 4, 8, 4);
    }
    if (!item.title().isEmpty() || isGroup) {
        auto* title = new QLabel(item.title(), row);
        title->setObjectName(QStringLiteral("title"));
        if (isGroup) {
            title->setFont(styles.groupCellDefaultTextFont);
            QFont font = title->font();
            font.setBold(true);
            title->setFont(font);
        } else {
            title->setFont(styles.labelTextFont);
            title->setFixedWidth(int(styles.labelWidth));
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            title->setContentsMargins(0, 0, int(styles.labelRightPadding), 0);
            QPalette palette = title->palette();
            palette.setColor(QPalette::WindowText, styles.labelTextColor);
            title->setPalette(palette);
        }
        layout->addWidget(title);
    }
    if (!isGroup) {
        auto* value = new QLabel(valueText(item), row);
        value->setObjectName(QStringLiteral("value"));
        value->setFont(styles.valueTextFont);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setTextFormat(Qt::PlainText);
        if (const auto* location = dynamic_cast<const VLSettingsURLItem*>(&item))
            value->setToolTip(location->url().toLocalFile());
        layout->addWidget(value, 1);
    } else {
        layout->addStretch(1);
    }
    for (const VLSettingsItem::Action& action : item.actions()) {
        auto* button = new QPushButton(action.title, row);
        button->setObjectName(action.selector);
        button->setProperty("representedObject", item.representedObject());
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, button,
                [button, selector = action.selector, target = action.target] {
                    if (target)
                        target->performAction(selector, button);
                });
        layout->addWidget(button);
    }
    return row;
}
