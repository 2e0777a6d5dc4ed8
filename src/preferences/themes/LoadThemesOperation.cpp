#include "LoadThemesOperation.h"

#include "ThemeSerialization.h"
#include "VLThemeFileLocations.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <algorithm>

LoadThemesOperation::LoadThemesOperation(QUrl url)
    : m_url(std::move(url))
{
}

void LoadThemesOperation::execute()
{
    m_themes.clear();
    m_invalidThemeURLs.clear();
    struct Entry {
        QString path;
        QString fileName;
        // Milliseconds since the epoch, taken once: a local-time conversion per comparison was
        // most of a folder's load.
        qint64 date;
    };
    std::vector<Entry> entries;
    const QFileInfoList infos = QDir(m_url.toLocalFile()).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        if (info.suffix() != QLatin1String(VLThemeFileExtension))
            continue;
        QDateTime date = info.birthTime();
        if (!date.isValid())
            date = info.lastModified();
        entries.push_back({info.absoluteFilePath(), info.fileName(),
                           date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min()});
    }
    // A total order, also where a date cannot be read (it then sorts first, by name).
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.date != b.date)
            return a.date < b.date;
        return a.fileName < b.fileName;
    });
    QSet<QString> names;
    QSet<QString> identifiers;
    for (const Entry& entry : entries) {
        const std::optional<QByteArray> data = ThemeSerialization::readThemeFile(entry.path);
        const VLThemePtr theme = data ? ThemeSerialization::themeFromFileData(*data) : nullptr;
        const QUrl fileURL = QUrl::fromLocalFile(entry.path);
        // A file cut off or edited by hand into no theme is named with the others left out, so that
        // a theme never leaves the list without a word; the file itself stays as it is.
        if (!theme || !VLThemeFileLocations::isValidThemeName(theme->name()) ||
            names.contains(theme->name()) || identifiers.contains(theme->identifier())) {
            m_invalidThemeURLs.append(fileURL);
            continue;
        }
        names.insert(theme->name());
        identifiers.insert(theme->identifier());
        theme->setFileURL(fileURL);
        m_themes.append(theme);
    }
}
