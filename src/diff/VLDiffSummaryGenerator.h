#pragma once

#include <QString>

class ZODivDiff;

// The text of a file diff's header row, one line per fact; the same text identifies the row.
class VLDiffSummaryGenerator {
public:
    QString generateSummaryFromDiff(const ZODivDiff& diff) const;

    QString fileModeChangedSummaryWithDiff(const ZODivDiff& diff) const;
    QString fileStatusAddedSummaryWithDiff(const ZODivDiff& diff) const;
    QString fileStatusDeletedSummaryWithDiff(const ZODivDiff& diff) const;
    QString fileStatusRenamedFileSummaryWithDiff(const ZODivDiff& diff) const;
    QString fileStatusCopiedFileSummaryWithDiff(const ZODivDiff& diff) const;
    QString binaryFileSummaryWithDiff(const ZODivDiff& diff) const;
    QString changesSummaryWithDiff(const ZODivDiff& diff) const;
};
