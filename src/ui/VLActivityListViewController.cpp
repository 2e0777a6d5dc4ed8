#include "VLActivityListViewController.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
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

// git-svn lines its changes up with tabs ("\tA\tpath"), which the view draws as wide gaps: they
// read as in a terminal, every tab filled with spaces to the next column of eight.
QString textWithTabsExpanded(const QString& text)
{
    constexpr qsizetype TabWidth = 8;
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    expanded.reserve(text.size() + text.size() / 4);
    qsizetype column = 0;
    for (const QChar character : text) {
        if (character == u'\t') {
            const qsizetype spaces = TabWidth - column % TabWidth;
            expanded.append(QString(spaces, u' '));
            column += spaces;
            continue;
        }
        expanded.append(character);
        column = character == u'\n' || character == u'\r' ? 0 : column + 1;
    }
    return expanded;
}

} // namespace

VLActivityListViewController::VLActivityListViewController(Kind kind, QObject* parent)
    : VLViewController(parent)
    , m_kind(std::move(kind))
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
    m_list->setObjectName(QString::fromLatin1(m_kind.list));
    m_list->setHeaderLabels(m_kind.columnTitles);
    m_list->setRootIsDecorated(false);
    if (m_kind.selectsSeveralRuns)
        m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_detail = new QPlainTextEdit(splitter);
    m_detail->setObjectName(QString::fromLatin1(m_kind.detail));
    m_detail->setReadOnly(true);
    // The keyboard's cursor shows where Tab has put it, and can choose text to copy.
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_detail->setPlaceholderText(tr("No Selection"));
    if (m_kind.followsOutput) {
        // Moving the scroller away from the end stops following the output; back at the end, the
        // next output is followed again. Only the user's moves count: appending moves it too.
        connect(m_detail->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
            const QScrollBar* scroller = m_detail->verticalScrollBar();
            m_followsOutput = scroller->sliderPosition() >= scroller->maximum();
        });
    }
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    m_buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(tr("Clear"), view);
    m_clearButton->setObjectName(QString::fromLatin1(m_kind.clearButton));
    m_buttons->addStretch();
    m_buttons->addWidget(m_clearButton);
    layout->addLayout(m_buttons);
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearFinishedActivities(); });
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // A reload puts the selection back and updates the detail once, where the user left it.
        if (m_isReloading)
            return;
        updateDetail();
        updateButtons();
    });
    // Every operation of the log's kind posts: a hidden page only notes that it must catch up.
    const auto follow = [this](void (VLActivityListViewController::*update)()) {
        return [self = QPointer<VLActivityListViewController>(this), update](const Notification&) {
            if (!self)
                return;
            if (self->m_list && self->m_list->isVisible())
                (self.data()->*update)();
            else
                self->m_needsReload = true;
        };
    };
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_updateObserver = center.addObserver(QString::fromLatin1(m_kind.updateNotification), nullptr,
                                          follow(&VLActivityListViewController::reloadActivities));
    m_progressObserver = center.addObserver(QString::fromLatin1(m_kind.progressNotification), nullptr,
                                            follow(&VLActivityListViewController::activitiesDidProgress));
    return view;
}

// A click beside the rows, or a Ctrl-click on the one selected row, would leave nothing selected:
// the list keeps its selection instead.
bool VLActivityListViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_list && watched == m_list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* click = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = m_list->itemAt(click->position().toPoint());
        const bool wouldDeselectTheLastRow = item && item->isSelected() &&
                                             (click->modifiers() & Qt::ControlModifier) &&
                                             m_list->selectedItems().size() == 1;
        if ((!item && m_list->topLevelItemCount() > 0) || wouldDeselectTheLastRow)
            return true;
    }
    return VLViewController::eventFilter(watched, event);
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
    // Held until the new rows are matched, so that no address of a dropped run is taken for a new one.
    QList<std::shared_ptr<const void>> selected;
    for (const Row& row : selectedRows())
        selected.append(row.activity);
    int firstSelectedRow = 0;
    while (firstSelectedRow < m_list->topLevelItemCount() && !m_list->topLevelItem(firstSelectedRow)->isSelected())
        ++firstSelectedRow;
    if (firstSelectedRow == m_list->topLevelItemCount())
        firstSelectedRow = 0;
    m_rows = listedRows();
    // The rows go in together: one insertion each made the list lay itself out again 2,000 times.
    const QColor standingOut = VLViewStyles::general().warningBackgroundColor;
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.size());
    for (const Row& row : std::as_const(m_rows)) {
        auto* item = new QTreeWidgetItem(row.texts);
        // The list cuts a long title to its column; the tool tip keeps it whole.
        item->setToolTip(0, row.toolTip.isEmpty() ? row.texts.value(0) : row.toolTip);
        for (int column = 1; column < row.texts.size(); ++column)
            item->setToolTip(column, row.texts.at(column));
        if (row.standsOut)
            for (int column = 0; column < m_kind.columnTitles.size(); ++column)
                item->setBackground(column, standingOut);
        items.append(item);
    }
    m_isReloading = true;
    m_list->clear();
    m_list->addTopLevelItems(items);
    // An empty list would take Tab and show nothing of it.
    m_list->setFocusPolicy(items.isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
    bool isAnySelected = false;
    for (qsizetype row = 0; row < items.size(); ++row)
        if (selected.contains(m_rows.at(row).activity)) {
            items.at(row)->setSelected(true);
            isAnySelected = true;
        }
    // Never an empty selection while there are runs: the newest at first, and after the selected
    // runs went, the run that took the place of the first of them.
    if (!isAnySelected && !items.isEmpty()) {
        QTreeWidgetItem* item = items.at(std::clamp(firstSelectedRow, 0, int(items.size()) - 1));
        item->setSelected(true);
        m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    rowsDidLoad();
    m_isReloading = false;
    updateDetail();
    updateButtons();
}

void VLActivityListViewController::activitiesDidProgress()
{
    reloadActivities();
}

void VLActivityListViewController::updateButtons()
{
    if (m_clearButton)
        m_clearButton->setEnabled(
            std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return !row.isRunning; }));
}

void VLActivityListViewController::clearFinishedActivities()
{
    removeFinishedActivities();
}

QPushButton* VLActivityListViewController::addButton(const QString& title, const char* objectName)
{
    auto* button = new QPushButton(title, m_clearButton->parentWidget());
    button->setObjectName(QString::fromLatin1(objectName));
    m_buttons->insertWidget(m_buttons->indexOf(m_clearButton), button);
    return button;
}

QList<VLActivityListViewController::Row> VLActivityListViewController::selectedRows() const
{
    QList<Row> selected;
    if (!m_list)
        return selected;
    // A page of one run at a time reads the first: selecting a row in code adds to the selection.
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_rows.size(); ++row) {
        if (!m_list->topLevelItem(row)->isSelected())
            continue;
        selected.append(m_rows.at(row));
        if (!m_kind.selectsSeveralRuns)
            break;
    }
    return selected;
}

// Git redraws its meter with "\r": text that only grew is appended, so the view keeps its scroll
// position; a redrawn line replaces the text.
void VLActivityListViewController::updateDetail()
{
    if (!m_detail)
        return;
    const QList<Row> selected = selectedRows();
    const auto shown = selected.size() == 1 ? selected.first().activity : nullptr;
    // Another run starts at its top and is followed.
    if (shown != m_shownActivity) {
        m_shownActivity = shown;
        m_followsOutput = true;
        m_shownDetail.clear();
        m_detail->clear();
    }
    const QString text = shown ? textWithTabsExpanded(detailOfActivity(shown.get())) : QString();
    // "No Selection" has nothing to read or copy: Tab passes it.
    m_detail->setFocusPolicy(text.isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
    if (text == m_shownDetail)
        return;
    if (!m_shownDetail.isEmpty() && text.startsWith(m_shownDetail)) {
        QTextCursor cursor(m_detail->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(m_shownDetail.size()));
    } else {
        m_detail->setPlainText(text);
    }
    m_shownDetail = text;
    // After the appended text is laid out.
    if (m_kind.followsOutput && m_followsOutput)
        QTimer::singleShot(0, m_detail, [detail = m_detail] {
            if (detail)
                detail->verticalScrollBar()->setValue(detail->verticalScrollBar()->maximum());
        });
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
