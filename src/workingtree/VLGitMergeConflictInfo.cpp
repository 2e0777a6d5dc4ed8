/*
 * Hands the whole data as one piece to a fresh marker scanner.
 */
#include "VLGitMergeConflictInfo.h"

#include "VLGitMergeMarkerScanner.h"

bool VLGitMergeConflictInfo::containsMergeMarkers(const QByteArray& data)
{
    VLGitMergeMarkerScanner scanner;
    scanner.addData(data);
    return scanner.hasMarkers();
}
