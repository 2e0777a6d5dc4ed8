/*
 * Describes a file diff by asking one method per fact and joining the answers with newlines. A
 * method whose fact does not apply returns an empty string, so the generator can ask them all and
 * keep what has text. Wording goes through the translation helper, numbers and modes through two
 * small formatters.
 */
#include "VLDiffSummaryGenerator.h"

#include "VLHashedContent.h"
#include "ZODivDiff.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString localized(const char* text)
{
    // Qt returns the source text when no translation is found. A translation has to keep the %1
    // style markers, since callers fill them in afterwards.
    return QCoreApplication::translate("VLDiffSummaryGenerator", text);
}

QString modeText(quint32 mode)
{
    // Modes are written in octal, as git shows them: 33188 becomes "100644".
    return QStringLiteral("%1 (%2)").arg(QString::number(mode, 8), ZODivStringForFileMode(mode));
}

QString counted(qint64 count, const char* one, const char* many)
{
    // Only exactly 1 takes the singular; 0 gives "0 chunks".
    return count == 1 ? localized(one) : localized(many).arg(count);
}

} // namespace

QString VLDiffSummaryGenerator::generateSummaryFromDiff(const ZODivDiff& diff) const
{
    QStringList lines;
    // The order here is the order of the lines: a renamed file with a new mode shows the mode,
    // then the rename, then the counts.
    for (const QString& line :
         {fileModeChangedSummaryWithDiff(diff), fileStatusAddedSummaryWithDiff(diff),
          fileStatusDeletedSummaryWithDiff(diff), fileStatusRenamedFileSummaryWithDiff(diff),
          fileStatusCopiedFileSummaryWithDiff(diff), binaryFileSummaryWithDiff(diff),
          changesSummaryWithDiff(diff)}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString VLDiffSummaryGenerator::fileModeChangedSummaryWithDiff(const ZODivDiff& diff) const
{
    if (!VLHashedContent::isFileModeChanged(diff))
        return {};
    return localized("File mode changed from %1 to %2")
        .arg(modeText(diff.originalFileMode()), modeText(diff.fileMode()));
}

QString VLDiffSummaryGenerator::fileStatusAddedSummaryWithDiff(const ZODivDiff& diff) const
{
    return diff.isFileStatusAdded() ? localized("New file with mode %1").arg(modeText(diff.fileMode()))
                                    : QString();
}

QString VLDiffSummaryGenerator::fileStatusDeletedSummaryWithDiff(const ZODivDiff& diff) const
{
    // The mode is read from the original side, where a deleted file still exists.
    return diff.isFileStatusDeleted()
               ? localized("Deleted file with mode %1").arg(modeText(diff.originalFileMode()))
               : QString();
}

QString VLDiffSummaryGenerator::fileStatusRenamedFileSummaryWithDiff(const ZODivDiff& diff) const
{
    if (!diff.isFileStatusRenamed())
        return {};
    // The first arg call fills both paths and leaves %3 for the second; an index of 95 ends the
    // line with "(95 %)".
    return localized("File renamed from %1 to %2 (%3 %)")
        .arg(diff.oldFilePath(), diff.filePath())
        .arg(diff.fileStatusSimilarityIndex());
}

QString VLDiffSummaryGenerator::fileStatusCopiedFileSummaryWithDiff(const ZODivDiff& diff) const
{
    if (!diff.isFileStatusCopied())
        return {};
    return localized("File copied from %1 to %2 (%3 %)")
        .arg(diff.oldFilePath(), diff.filePath())
        .arg(diff.fileStatusSimilarityIndex());
}

QString VLDiffSummaryGenerator::binaryFileSummaryWithDiff(const ZODivDiff& diff) const
{
    return diff.isBinary() ? localized("Binary file differs") : QString();
}

QString VLDiffSummaryGenerator::changesSummaryWithDiff(const ZODivDiff& diff) const
{
    // A diff without chunks, such as a pure rename, gets no line instead of a row of zeros.
    if (diff.isBinary() || diff.chunks().isEmpty())
        return {};
    return QStringList{counted(diff.totalChunks(), "1 chunk", "%1 chunks"),
                       counted(diff.linesAdded(), "1 insertion", "%1 insertions"),
                       counted(diff.linesDeleted(), "1 deletion", "%1 deletions")}
        .join(QStringLiteral(", "));
}
