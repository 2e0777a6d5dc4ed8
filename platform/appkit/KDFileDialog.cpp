#include "KDFileDialog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

QString KDFileDialog::chooseFile(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter)
{
    KDFileDialog dialog(parent, caption, directory, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString KDFileDialog::chooseFolder(QWidget* parent, const QString& caption, const QString& directory)
{
    KDFileDialog dialog(parent, caption, directory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void KDFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Once: a size the user gives the dialogue later is kept. A turn later, when the dialogue is on
    // screen: a size set while it is being shown is never laid out.
    if (!m_hasFittedColumns) {
        m_hasFittedColumns = true;
        fitSidebarToItsEntries();
        QTimer::singleShot(0, this, &KDFileDialog::fitColumnsToWhatTheyShow);
    }
}

void KDFileDialog::fitSidebarToItsEntries()
{
    auto* sidebar = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!sidebar || !splitter || splitter->count() != 2 || !sidebar->model())
        return;
    const QAbstractItemModel& entries = *sidebar->model();
    int entryWidth = 0;
    for (int row = 0; row < entries.rowCount(sidebar->rootIndex()); ++row)
        entryWidth = std::max(entryWidth,
                              sidebar->sizeHintForIndex(entries.index(row, 0, sidebar->rootIndex())).width());
    // Room for the frame and for a scroll bar, should the entries outgrow the panel's height.
    const int width =
        entryWidth + 2 * sidebar->frameWidth() + sidebar->verticalScrollBar()->sizeHint().width();
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) >= width)
        return;
    splitter->setSizes({width, std::max(total - width, width)});
}

void KDFileDialog::fitColumnsToWhatTheyShow()
{
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details || details->header()->count() < 2)
        return;
    QHeaderView* header = details->header();
    m_nameWidth = header->sectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The files are listed later, and another folder's may widen the columns again.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int oldSize, int newSize) {
        if (column > 0 && newSize > oldSize)
            growToHoldTheColumns();
    });
    connect(details->model(), &QAbstractItemModel::rowsInserted, this,
            [this] { QTimer::singleShot(0, this, &KDFileDialog::growToHoldTheColumns); });
    growToHoldTheColumns();
}

void KDFileDialog::growToHoldTheColumns()
{
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    QHeaderView* header = details->header();
    const int last = header->count() - 1;
    // The files may not be listed yet: the dates, the widest column, are reckoned with one.
    const QString date =
        QLocale::system().toString(QDateTime(QDate(2000, 12, 30), QTime(23, 59, 59)), QLocale::ShortFormat);
    const int margin = details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1;
    // The names keep the room Qt gave them, which may be a narrow one it kept from an earlier
    // panel, and at least what the longest one listed needs.
    const QAbstractItemView* rows = details;
    int needed =
        std::max(m_nameWidth, rows->sizeHintForColumn(0)) +
        std::max(header->sectionSize(last), details->fontMetrics().horizontalAdvance(date) + 2 * margin);
    for (int column = 1; column < last; ++column)
        needed += header->sectionSize(column);
    // It grows on both sides, so that a sheet still hangs centred under its window's top.
    int missing = needed - details->viewport()->width();
    if (const QScreen* shown = screen())
        missing = std::min(missing, shown->availableGeometry().width() - width());
    if (missing > 0)
        setGeometry(x() - missing / 2, y(), width() + missing, height());
}
