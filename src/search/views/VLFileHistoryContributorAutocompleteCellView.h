#pragma once

#include "VLHistoryContributorAutocompleteCellView.h"

// The file history's contributor row, divided by the file history's formatter.
class VLFileHistoryContributorAutocompleteCellView : public VLHistoryContributorAutocompleteCellView {
    Q_OBJECT
public:
    explicit VLFileHistoryContributorAutocompleteCellView(QObject* parent = nullptr);
};
