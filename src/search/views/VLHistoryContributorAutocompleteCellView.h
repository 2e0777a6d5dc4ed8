#pragma once

#include "VLGitContributorFormatter.h"

#include <QStyledItemDelegate>
#include <memory>

// A contributor row of the popup: its suggestion ("Name <e-mail>") with the address in the fainter
// text colour, except in the selected row, as its formatter divides the text.
class VLHistoryContributorAutocompleteCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VLHistoryContributorAutocompleteCellView(QObject* parent = nullptr);
    ~VLHistoryContributorAutocompleteCellView() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    VLHistoryContributorAutocompleteCellView(std::unique_ptr<VLGitContributorFormatter> formatter, QObject* parent);

private:
    std::unique_ptr<VLGitContributorFormatter> m_formatter;
};
