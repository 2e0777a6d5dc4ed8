/*
 * Builds the sheet in which a toolbar's items are ticked and ordered, and hands back the result as
 * a list of identifiers. The list widget itself is the state while the sheet is open: fill()
 * writes it, the move buttons reorder it and itemIdentifiers() reads it back. Nothing here applies
 * or saves the choice, so the caller reads itemIdentifiers() after the dialogue is accepted. The
 * constructor measures the filled rows to size the list, so filling has to come before sizing.
 */
#include "VLToolbarCustomizationDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each row shows a label but stands for an identifier, which travels with the row under this role
// when it is moved.
constexpr int IdentifierRole = Qt::UserRole;

} // namespace

VLToolbarCustomizationDialog::VLToolbarCustomizationDialog(const QStringList& allowedIdentifiers,
                                                           const QStringList& labels,
                                                           const QStringList& shownIdentifiers,
                                                           const QStringList& defaultIdentifiers,
                                                           QWidget* parent)
    : QDialog(parent)
    , m_allowedIdentifiers(allowedIdentifiers)
    , m_labels(labels)
    , m_defaultIdentifiers(defaultIdentifiers)
    , m_list(new QListWidget(this))
{
    setWindowTitle(tr("Customize Toolbar"));
    setWindowModality(Qt::WindowModal);
    m_list->setObjectName(QStringLiteral("toolbarItems"));
    auto* up = new QPushButton(tr("Move Up"), this);
    up->setObjectName(QStringLiteral("moveUp"));
    auto* down = new QPushButton(tr("Move Down"), this);
    down->setObjectName(QStringLiteral("moveDown"));
    connect(up, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults has the reset role, which emits neither accepted nor rejected, so it is
    // connected by itself and leaves the dialogue open.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { restoreDefaults(); });
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_list, 1);
    lists->addLayout(moves);
    // A sheet shows no window title: the dialogue names itself, as the others do.
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("messageTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    // The rows must exist before the width is set below, since sizeHintForColumn() measures them.
    fill(shownIdentifiers);
    // The longest label reads whole beside its check box, with room to spare and for the scroll bar.
    m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                            4 * m_list->fontMetrics().averageCharWidth());
    // Set before showWholeRows(), which takes the layout's spacing into account through
    // sizeHint(). A text height of 16 gives a spacing of 12.
    layout->setSpacing(m_list->fontMetrics().height() * 3 / 4);
    showWholeRows();
}

void VLToolbarCustomizationDialog::showWholeRows()
{
    // Left at a list's usual height, the sheet showed half its rows and cut the last one through,
    // which read as the end of the list: it shows its rows whole, as many as the screen has room for.
    const int rowHeight = m_list->sizeHintForRow(0);
    // The dialogue is still under construction and not yet on screen, so the parent's screen tells
    // where it will open.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // An empty list gives a row height of -1. Returning here also keeps the count at 1 or more for
    // the clamp below, whose upper bound must not be less than its lower one.
    if (rowHeight <= 0 || !screen)
        return;
    const int frame = 2 * m_list->frameWidth();
    // What the title, buttons, margins and spacing take: the whole dialogue's height hint less the
    // list's own share of it.
    const int aroundList = sizeHint().height() - m_list->sizeHint().height();
    const int room = screen->availableGeometry().height() - aroundList - frame;
    // With room for 500 pixels and rows of 24, 20 rows fit: a list of 12 shows all 12, one of 30
    // shows 20 and scrolls.
    const int rows = std::clamp(room / rowHeight, 1, m_list->count());
    m_list->setFixedHeight(rows * rowHeight + frame);
}

void VLToolbarCustomizationDialog::fill(const QStringList& shownIdentifiers)
{
    // Deletes the old rows with their ticks and order, so a refill starts afresh.
    m_list->clear();
    const auto addRow = [this](const QString& identifier, bool shown) {
        // Made with the list as parent, the row is already in it and has an index to measure
        // below. An identifier without a label is shown as its own text.
        auto* row =
            new QListWidgetItem(m_labels.value(m_allowedIdentifiers.indexOf(identifier), identifier), m_list);
        row->setData(IdentifierRole, identifier);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        // Rows as tall as their text crowded the check boxes one against the next.
        const QSize natural = m_list->sizeHintForIndex(m_list->indexFromItem(row));
        row->setSizeHint(natural + QSize(0, m_list->fontMetrics().height() / 2));
    };
    // One ticked row per entry, so an identifier listed twice gets two rows. Those not on offer
    // are dropped.
    for (const QString& identifier : shownIdentifiers) {
        if (m_allowedIdentifiers.contains(identifier))
            addRow(identifier, true);
    }
    for (const QString& identifier : m_allowedIdentifiers) {
        if (!shownIdentifiers.contains(identifier))
            addRow(identifier, false);
    }
}

QStringList VLToolbarCustomizationDialog::itemIdentifiers() const
{
    QStringList identifiers;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            identifiers << m_list->item(row)->data(IdentifierRole).toString();
    }
    return identifiers;
}

void VLToolbarCustomizationDialog::moveCurrentRow(int offset)
{
    // With no current row this is -1, and moving down would give the valid target 0, hence the
    // check of the row as well as the target.
    const int row = m_list->currentRow();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    // The target counts in the list as it is once the row is out. Moving row 2 down: the old row 3
    // slides to 2, and inserting at 3 puts the item after it. takeItem() gives up ownership and
    // insertItem() takes it again.
    m_list->insertItem(target, m_list->takeItem(row));
    // Taking the row out moved the current row elsewhere; setting it back lets repeated clicks
    // carry the same item along.
    m_list->setCurrentRow(target);
}

void VLToolbarCustomizationDialog::restoreDefaults()
{
    // Changes the rows only; Cancel still drops the change.
    fill(m_defaultIdentifiers);
}
