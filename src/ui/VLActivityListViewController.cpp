#include "VLActivityListViewController.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString textOfValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

} // namespace

VLActivityListViewController::VLActivityListViewController(Names names, QObject* parent)
    : VLViewController(parent)
    , m_names(std::move(names))
{
}

VLActivityListViewController::~VLActivityListViewController() = default;

QTreeWidget* VLActivityListViewController::activityList() const
{
    return m_list;
}

QPlainTextEdit* VLActivityListViewController::detailView() const
{
    return m_detail;
}

QWidget* VLActivityListViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* splitter = new QSplitter(Qt::Vertical, view);
    m_list = new QTreeWidget(splitter);
    m_list->setObjectName(QString::fromLatin1(m_names.list));
    m_list->setHeaderLabels(m_names.columnTitles);
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_detail = new QPlainTextEdit(splitter);
    m_detail->setObjectName(QString::fromLatin1(m_names.detail));
    m_detail->setReadOnly(true);
    m_detail->setPlaceholderText(tr("No Selection"));
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(tr("Clear"), view);
    m_clearButton->setObjectName(QString::fromLatin1(m_names.clearButton));
    buttons->addStretch();
    buttons->addWidget(m_clearButton);
    layout->addLayout(buttons);
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearFinishedActivities(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { updateDetail(); });
    // Every operation of the log's kind posts: a hidden page only notes that it must catch up.
    const auto follow = [self = QPointer<VLActivityListViewController>(this)](const Notification&) {
        if (!self)
            return;
        if (self->m_list && self->m_list->isVisible())
            self->reloadActivities();
        else
            self->m_needsReload = true;
    };
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_updateObserver = center.addObserver(QString::fromLatin1(m_names.updateNotification), nullptr, follow);
    m_progressObserver =
        center.addObserver(QString::fromLatin1(m_names.progressNotification), nullptr, follow);
    return view;
}

void VLActivityListViewController::viewWillAppear()
{
    if (m_needsReload)
        reloadActivities();
}

void VLActivityListViewController::viewDidDisappear()
{
    m_needsReload = true;
}

void VLActivityListViewController::reloadActivities()
{
    if (!m_list)
        return;
    m_needsReload = false;
    const auto selected = selectedActivity();
    m_rows = listedRows();
    m_list->clear();
    for (const Row& row : std::as_const(m_rows)) {
        auto* item = new QTreeWidgetItem(m_list, row.texts);
        // New rows start unselected; only the selected one goes through the selection.
        if (row.activity == selected)
            item->setSelected(true);
    }
    if (!selected && !m_rows.isEmpty())
        m_list->topLevelItem(0)->setSelected(true);
    updateDetail();
    m_clearButton->setEnabled(
        std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return !row.isRunning; }));
}

void VLActivityListViewController::clearFinishedActivities()
{
    removeFinishedActivities();
}

std::shared_ptr<const void> VLActivityListViewController::selectedActivity() const
{
    if (!m_list)
        return nullptr;
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_rows.size(); ++row)
        if (m_list->topLevelItem(row)->isSelected())
            return m_rows.at(row).activity;
    return nullptr;
}

void VLActivityListViewController::updateDetail()
{
    if (!m_detail)
        return;
    const auto selected = selectedActivity();
    const QString text = selected ? detailOfActivity(selected.get()) : QString();
    if (text != m_detail->toPlainText())
        m_detail->setPlainText(text);
}

QString VLActivityListViewController::detailOfRun(const QVariantMap& parameters, const ErrorPtr& error,
                                                  const QString& output)
{
    QString content;
    if (!parameters.isEmpty()) {
        content += u'\n';
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            content += QStringLiteral("%1: %2\n").arg(it.key(), textOfValue(it.value()));
    }
    if (error) {
        content += u'\n' + error->localizedDescription();
        if (!error->localizedFailureReason().isEmpty())
            content += u'\n' + error->localizedFailureReason();
        content += u'\n';
    }
    if (!output.isEmpty())
        content += u'\n' + output;
    return content;
}
