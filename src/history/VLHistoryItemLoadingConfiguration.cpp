#include "VLHistoryItemLoadingConfiguration.h"

VLHistoryItemLoadingConfiguration
VLHistoryItemLoadingConfiguration::configurationWithSearch(SearchKind kind, const QString& text)
{
    VLHistoryItemLoadingConfiguration configuration;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return configuration;
    if (kind == SearchKind::SinceDate || kind == SearchKind::UntilDate) {
        const std::optional<QDateTime> date = dateOfSearchText(trimmed, kind == SearchKind::UntilDate);
        if (!date)
            return configuration;
        (kind == SearchKind::SinceDate ? configuration.options.sinceDate : configuration.options.untilDate) =
            date;
    }
    configuration.drawsGraph = false;
    const QStringList patterns{literalPattern(trimmed)};
    switch (kind) {
    case SearchKind::Message:
        configuration.options.searchPatterns = patterns;
        break;
    case SearchKind::Author:
        configuration.options.authorSearchPatterns = patterns;
        break;
    case SearchKind::Committer:
        configuration.options.committerSearchPatterns = patterns;
        break;
    case SearchKind::Content:
        configuration.options.contentSearchPatterns = patterns;
        break;
    case SearchKind::File:
        configuration.filePaths = {trimmed};
        break;
    case SearchKind::Revision:
        // Taken as a revision only, whatever it holds; the git layer puts it after --end-of-options.
        configuration.revisions = {trimmed};
        break;
    case SearchKind::SinceDate:
    case SearchKind::UntilDate:
        break;
    }
    return configuration;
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
                       countsCommits ? QStringLiteral("1") : QStringLiteral("0")}
        .join(separator);
}
