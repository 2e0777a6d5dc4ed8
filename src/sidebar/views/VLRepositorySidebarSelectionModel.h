#pragma once

#include <QItemSelectionModel>

class VLRepositorySidebarOutlineModel;

// The sidebar's selection rules: one selectable row (no group, no ref folder) at a time, or
// several rows when all are refs and the selection already starts at a ref; any other proposal
// leaves the selection as it is.
class VLRepositorySidebarSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    explicit VLRepositorySidebarSelectionModel(VLRepositorySidebarOutlineModel* model,
                                               QObject* parent = nullptr);

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    bool acceptsProposal(const QModelIndexList& proposed) const;
    VLRepositorySidebarOutlineModel* m_model;
};
