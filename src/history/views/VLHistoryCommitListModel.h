#pragma once

#include "VLGPGSignature.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemRows.h"

#include <QAbstractListModel>
#include <QStringList>
#include <functional>
#include <optional>

class VLHistoryCommitItem;
class VLHistoryDateGroupItem;
class VLHistoryItemController;

// The rows of the history list for its view: one per commit of the item controller with the date
// headings among them, then a loading row while more commits may come, or one row telling that
// there is nothing (or what went wrong). The view's scrolling to the end asks for the next page
// through fetchMore. While held, it shows the rows it had (or a lone loading row) whatever the item
// controller holds, until told to show the items again.
class VLHistoryCommitListModel : public QAbstractListModel, public VLHistoryItemControllerDelegate {
    Q_OBJECT
public:
    enum class RowKind { Commit, Loading, Empty, DateGroup };
    enum Role { RowKindRole = Qt::UserRole + 1, CommitHashRole };

    explicit VLHistoryCommitListModel(VLHistoryItemController& itemController, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Dragged commits carry their hashes, one a line, and the first as a revision item; a drop
    // onto a commit (parent) or between rows (row) goes to the drop handler, asked first whether it
    // takes the drop (perform false), then to perform it.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    using DropHandler = std::function<bool(const QStringList& commitHashes, int row,
                                           const QModelIndex& parent, bool perform)>;
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    void fetchMore(const QModelIndex& parent) override;

    RowKind rowKind(int row) const;
    // The first commit row; none while only a loading or empty row shows.
    std::optional<int> rowOfFirstCommit() const;
    // Commit rows only.
    const VLHistoryCommitItem& commitItem(int row) const;
    // Date group rows only.
    const VLHistoryDateGroupItem& dateGroupItem(int row) const;
    // The text of the row that is not a commit.
    QString messageText() const;
    // The status of the signature a row marks ("Signature Good", "Signature Bad", …), else empty.
    QString signatureText(int row) const;
    // What a commit row marks beside its texts, as screen readers read it: "Not yet pushed" or
    // "Not yet pulled", then the signature's status.
    QString commitDescription(int row) const;
    // The signature a row marks: a signed commit's while the list verifies signatures.
    std::optional<VLGPGSignature> markedSignature(int row) const;
    // The lane columns of the widest graph row shown, so that the texts of the rows on screen start
    // at one x, and a wide stretch of history far away takes no room from them.
    int graphColumnCount() const { return m_graphColumnCount; }
    // Sizes the graph to the rows from `first` to `last`, those on screen; answers whether that
    // changed its width.
    bool setShownRows(int first, int last);
    // How commit rows are painted; small unless set.
    VLHistoryCommitListCellView::Size cellSize() const { return m_cellSize; }
    void setCellSize(VLHistoryCommitListCellView::Size cellSize) { m_cellSize = cellSize; }
    // The height of the row, by its kind and the cell size.
    int rowHeight(int row) const;

    // The rows shown: the held ones while held, else the item controller's.
    const VLHistoryItemRows& rows() const;
    // The row of a commit shown.
    std::optional<int> rowOfCommitHash(const QString& commitHash) const;
    // Keeps the rows shown now, while the item controller's change.
    void holdRows();
    bool holdsRows() const { return m_heldRows.has_value(); }
    // Shows a lone loading row, held until showItems.
    void showLoadingRow();
    // Shows the item controller's rows and follows them again.
    void showItems();

    // Before and after a reload replaces the rows, for the view to keep its selection.
    void setReloadObservers(std::function<void()> willReload, std::function<void()> didReload);

    void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override;
    void historyItemControllerDidInsertItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype count) override;
    // The rows above `first` stay as they are (no reset, no move); the others change, are added
    // or removed.
    void historyItemControllerDidSettleItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype oldRowCount) override;
    void historyItemControllerDidChangeLoadingState(VLHistoryItemController& controller) override;

    // The hashes a drag of this list carries, in its order; none for other data.
    static QStringList draggedCommitHashes(const QMimeData* data);

private:
    std::optional<RowKind> expectedExtraRow() const;
    void updateExtraRow();
    void reset(std::optional<VLHistoryItemRows> heldRows);

    VLHistoryItemController& m_itemController;
    std::optional<VLHistoryItemRows> m_heldRows;
    qsizetype m_itemRows = 0; // commits and headings
    std::optional<RowKind> m_extraRow;
    int m_graphColumnCount = 0;
    VLHistoryCommitListCellView::Size m_cellSize = VLHistoryCommitListCellView::Size::Small;
    std::function<void()> m_willReload;
    std::function<void()> m_didReload;
    DropHandler m_dropHandler;
};
