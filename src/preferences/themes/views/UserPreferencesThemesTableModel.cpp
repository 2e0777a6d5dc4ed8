/*
 * Presents the theme rows as a flat Qt list that can be renamed in place, dragged out as files and
 * dropped on to import. The model changes no theme and no file itself: setData(), mimeData() and
 * dropMimeData() pass the work to handlers set from outside, and without a handler the action does
 * nothing. Rows change only through setItems().
 */
#include "UserPreferencesThemesTableModel.h"

#include "VLThemeNames.h"

#include <QApplication>
#include <QMimeData>
#include <QSize>

UserPreferencesThemesTableModel::UserPreferencesThemesTableModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

bool UserPreferencesThemesTableModel::isDefaultThemeName(const QString& name)
{
    // The built-in themes are told by name alone, and flags() uses this to keep them from being
    // renamed.
    return name == QLatin1String(VLDefaultLightThemeName) || name == QLatin1String(VLDefaultDarkThemeName);
}

void UserPreferencesThemesTableModel::setItems(QList<UserPreferencesThemeItem> items)
{
    // A full reset: views drop their selection and any index held from before is no longer valid.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int UserPreferencesThemesTableModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children; only the invisible root has a count.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant UserPreferencesThemesTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    // The tool tip holds a name the narrow list cuts.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
        return m_items[index.row()].theme()->name();
    // Rows of 20 pixels: at the font's own height a chosen row's keyboard ring ran over its name.
    if (role == Qt::SizeHintRole)
        return QSize(0, 20);
    return {};
}

bool UserPreferencesThemesTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without a rename handler an edit is turned down quietly, with no beep.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_items.size() || !m_renameHandler)
        return false;
    const VLThemePtr& theme = m_items[index.row()].theme();
    const QString name = value.toString();
    // Ending an edit without a change is not a rename, so the handler is not called and nothing
    // beeps.
    if (name == theme->name())
        return false;
    // The handler decides whether the name will do; a refusal beeps and the row goes on showing
    // the theme's own name.
    if (!m_renameHandler(theme, name)) {
        QApplication::beep();
        return false;
    }
    return true;
}

Qt::ItemFlags UserPreferencesThemesTableModel::flags(const QModelIndex& index) const
{
    // The invalid index is the list itself. It alone takes drops, so a file lands on the list and
    // not on a row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (index.row() < m_items.size() && !isDefaultThemeName(m_items[index.row()].theme()->name()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList UserPreferencesThemesTableModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* UserPreferencesThemesTableModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    // A row whose handler gives an empty URL is left out; the others are still dragged.
    for (const QModelIndex& index : indexes)
        if (index.isValid() && index.row() < m_items.size() && m_dragHandler)
            if (const QUrl url = m_dragHandler(m_items[index.row()].theme()); !url.isEmpty())
                urls.append(url);
    // With null Qt starts no drag at all.
    if (urls.isEmpty())
        return nullptr;
    // The caller takes ownership of the returned data.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions UserPreferencesThemesTableModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions UserPreferencesThemesTableModel::supportedDropActions() const
{
    // Move is accepted as well, for sources that offer nothing else; the handling is the same for
    // both.
    return Qt::CopyAction | Qt::MoveAction;
}

bool UserPreferencesThemesTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                                      const QModelIndex& parent) const
{
    // A valid parent means a drop onto a row, which is refused.
    if (parent.isValid() || !data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // Exactly one local theme file: two files at once are refused even if both are themes.
    return urls.size() == 1 && urls.first().isLocalFile() && VLTheme::isThemeFileAt(urls.first());
}

bool UserPreferencesThemesTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                   int column, const QModelIndex& parent)
{
    // Checked again here, so the handler gets one local theme file whichever way the drop came in.
    if (!canDropMimeData(data, action, row, column, parent)) {
        QApplication::beep();
        return false;
    }
    if (m_dropHandler)
        m_dropHandler(data->urls().first());
    // The import adds the row itself, once the folder is read again.
    return false;
}
