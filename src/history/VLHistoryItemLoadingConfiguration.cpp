#include "VLHistoryItemLoadingConfiguration.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLHistorySearchScopeConfiguration.h"

namespace {

// Paths typed apart by commas, each as git takes it: one from the repository's root ("/src") would
// otherwise be a path outside the repository, which git refuses.
QStringList pathsOfFileSearch(const QString& text)
{
    QStringList paths;
    for (const QString& part : text.split(QLatin1Char(',')))
        if (const QString path = part.trimmed(); !path.isEmpty()) {
            const QString inTree = path.startsWith(QLatin1Char('/')) ? QLatin1Char('.') + path : path;
            // git compares paths byte for byte: a name a Mac wrote decomposed ("e" and its accent)
            // is not the one a keyboard types composed. Either spelling finds the file.
            for (const QString& spelling : {inTree, inTree.normalized(QString::NormalizationForm_C),
                                            inTree.normalized(QString::NormalizationForm_D)})
                if (!paths.contains(spelling))
                    paths.append(spelling);
        }
    return paths;
}

} // namespace

VLHistoryItemLoadingConfiguration
VLHistoryItemLoadingConfiguration::configurationWithSearch(SearchKind kind, const QString& text)
{
    VLHistoryItemLoadingConfiguration configuration;
    configuration.narrowBySearch(kind, text);
    return configuration;
}

bool VLHistoryItemLoadingConfiguration::narrowBySearch(SearchKind kind, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (kind == SearchKind::SinceDate || kind == SearchKind::UntilDate) {
        const std::optional<QDateTime> date = dateOfSearchText(trimmed, kind == SearchKind::UntilDate);
        if (!date)
            return false;
        (kind == SearchKind::SinceDate ? options.sinceDate : options.untilDate) = date;
    }
    drawsGraph = false;
    const QString pattern = literalPattern(trimmed);
    switch (kind) {
    case SearchKind::Message:
        options.searchPatterns = options.searchPatterns.value_or(QStringList()) << pattern;
        break;
    case SearchKind::Author:
        options.authorSearchPatterns = options.authorSearchPatterns.value_or(QStringList()) << pattern;
        break;
    case SearchKind::Committer:
        options.committerSearchPatterns = options.committerSearchPatterns.value_or(QStringList()) << pattern;
        break;
    case SearchKind::Content:
        options.contentSearchPatterns = options.contentSearchPatterns.value_or(QStringList()) << pattern;
        break;
    case SearchKind::File:
        filePaths.append(pathsOfFileSearch(trimmed));
        break;
    case SearchKind::Revision:
        // That commit alone, not its history: its parents' ancestry is excluded. Taken as a revision
        // only, whatever it holds; the git layer puts it after --end-of-options.
        revisions = {trimmed, QLatin1Char('^') + trimmed + QStringLiteral("^@")};
        if (VLHistorySearchScopeConfiguration::isCommitHash(trimmed))
            searchedHashPrefix = trimmed;
        break;
    case SearchKind::SinceDate:
    case SearchKind::UntilDate:
        break;
    }
    return true;
}

QStringList VLHistoryItemLoadingConfiguration::everyRef()
{
    return {QStringLiteral("--branches"), QStringLiteral("--remotes"), QStringLiteral("--tags")};
}

void VLHistoryItemLoadingConfiguration::includeDetachedHead(
    const std::shared_ptr<VLGitRepository>& repository)
{
    // An unborn HEAD is never detached: an empty repository's list asks for nothing git cannot name.
    if (const std::shared_ptr<VLGitBranch> head = repository ? repository->headBranch() : nullptr;
        head && head->isDetached() && revisions == everyRef())
        revisions.append(QStringLiteral("HEAD"));
}

std::optional<QDateTime> VLHistoryItemLoadingConfiguration::dateOfSearchText(const QString& text,
                                                                             bool endOfDay)
{
    if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
        return endOfDay ? day.endOfDay() : day.startOfDay();
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

QString VLHistoryItemLoadingConfiguration::literalPattern(const QString& text)
{
    // A backslash before any of these is that character itself in an extended expression; before
    // a letter or "<" it would be one of GNU's word operators, so nothing else is escaped.
    static const QString specials = QStringLiteral(".[]()*+?{}|^$\\");
    QString pattern;
    pattern.reserve(text.size() * 2);
    for (const QChar character : text) {
        if (specials.contains(character))
            pattern.append(QLatin1Char('\\'));
        pattern.append(character);
    }
    return pattern;
}

QString VLHistoryItemLoadingConfiguration::identifier() const
{
    const QChar separator(0x1f);
    return QStringList{revisions.join(QChar(0x1e)),
                       baseRevisions.join(QChar(0x1e)),
                       filePaths.join(QChar(0x1e)),
                       options.identifier(),
                       drawsGraph ? QStringLiteral("1") : QStringLiteral("0"),
                       countsCommits ? QStringLiteral("1") : QStringLiteral("0"),
                       shouldLoadTrackingInfo ? QStringLiteral("1") : QStringLiteral("0")}
        .join(separator);
}
