/*
 * Judges a selection command by the rows it would leave, before anything changes. select() strips
 * rows that cannot be selected, works out the outcome and asks acceptsProposal(); a refusal
 * returns without a signal.
 */
#include "VLRepositorySidebarSelectionModel.h"

#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarOutlineModel.h"

#include <QSet>

VLRepositorySidebarSelectionModel::VLRepositorySidebarSelectionModel(VLRepositorySidebarOutlineModel* model,
                                                                     QObject* parent)
    : QItemSelectionModel(model, parent)
    , m_model(model)
{
}

bool VLRepositorySidebarSelectionModel::acceptsProposal(const QModelIndexList& proposed) const
{
    // A single row replaces whatever was selected, ref or not.
    if (proposed.size() == 1)
        return m_model->flags(proposed.first()) & Qt::ItemIsSelectable;
    const QModelIndexList current = selectedRows();
    const VLRepositorySidebarItem* first =
        current.isEmpty() ? nullptr : m_model->itemForIndex(current.first());
    // Several rows need a ref at the start of the present selection: with one branch selected,
    // adding two tags passes, while the same rows proposed with nothing selected do not.
    if (first && first->isRefItemType()) {
        for (const QModelIndex& index : proposed) {
            const VLRepositorySidebarItem* item = m_model->itemForIndex(index);
            if (!item || !item->isRefItemType())
                return false;
        }
        return true;
    }
    // Emptying the selection is allowed.
    return proposed.isEmpty();
}

void VLRepositorySidebarSelectionModel::select(const QItemSelection& proposal,
                                               QItemSelectionModel::SelectionFlags command)
{
    // Group headers and folders inside a range are never part of it.
    QItemSelection selection;
    for (const QModelIndex& index : proposal.indexes())
        if (m_model->flags(index) & Qt::ItemIsSelectable)
            selection.select(index, index);
    // A click on a header would otherwise clear the selection. A proposal that came in empty goes
    // on, so that a plain clear works.
    if (selection.isEmpty() && !proposal.isEmpty())
        return;
    // The selection this command would leave, judged before it is made.
    QSet<QPersistentModelIndex> proposed;
    // A command that clears starts from no rows.
    if (!(command & QItemSelectionModel::Clear))
        for (const QModelIndex& index : selectedRows())
            proposed.insert(index);
    for (const QModelIndex& index : selection.indexes()) {
        if (command & QItemSelectionModel::Select)
            proposed.insert(index);
        else if (command & QItemSelectionModel::Deselect)
            proposed.remove(index);
        else if (command & QItemSelectionModel::Toggle) {
            if (isSelected(index))
                proposed.remove(index);
            else
                proposed.insert(index);
        }
    }
    QModelIndexList indexes;
    for (const QPersistentModelIndex& index : proposed)
        if (index.isValid())
            indexes.append(index);
    if (!acceptsProposal(indexes))
        return;
    // Qt carries out the original command on the stripped rows; the worked-out set served the
    // judgement alone.
    QItemSelectionModel::select(selection, command);
}
