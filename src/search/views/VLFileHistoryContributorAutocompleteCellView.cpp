/*
 * Hands the file history's formatter to the base cell, which does all the painting with it.
 */
#include "VLFileHistoryContributorAutocompleteCellView.h"

#include "VLFileHistoryContributorFormatter.h"

VLFileHistoryContributorAutocompleteCellView::VLFileHistoryContributorAutocompleteCellView(QObject* parent)
    : VLHistoryContributorAutocompleteCellView(std::make_unique<VLFileHistoryContributorFormatter>(), parent)
{
}
