#pragma once

#include <QAbstractListModel>
#include <memory>

class VLPullRequestsItem;
class VLPullRequestsItemController;

// The item controller's rows as a list model. It keeps its own copy of the rows and follows the
// controller step by step (each deletion, insertion and move as it is reported), so a view and
// its selection see exactly the rows that changed.
class VLPullRequestsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        InfoRole = Qt::UserRole + 1, // "#12 by ada"
        BadgeRole,                   // "Open"
        // The badge's text and background colours, then the same when its row is selected.
        BadgeColorsRole,
        IdentifierRole,
        AvatarURLRole,
        // The name whose initials stand for the author until the picture is there.
        AvatarNameRole,
        IsPlaceholderRole,
    };

    explicit VLPullRequestsListModel(VLPullRequestsItemController& itemController, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    std::shared_ptr<VLPullRequestsItem> itemAtRow(int row) const;
    int rowForIdentifier(const QString& identifier) const;

    // While the service's list is being loaded the placeholder says so: "No Pull Requests" would
    // tell of a list not read yet.
    void setLoading(bool loading);
    void reloadRows();
    void deleteRows(const QList<qsizetype>& indexes);
    void insertRows(const QList<qsizetype>& indexes);
    void moveRow(qsizetype fromIndex, qsizetype toIndex);
    void refreshRows(const QList<qsizetype>& indexes);

private:
    VLPullRequestsItemController& m_itemController;
    QList<std::shared_ptr<VLPullRequestsItem>> m_rows;
    bool m_isLoading = false;
};
