/*
 * Detects a run that did not quit by a marker file that initialize() writes and uninitialize()
 * removes. A marker found at the start becomes a JSON report with the start time it holds, and
 * then the marker is written anew for this run. The report comes first because the new marker
 * overwrites that start time. Only after a new report are the old ones thinned out.
 */
#include "VLCrashReportsInitializer.h"

#include "KDEnvironment.h"
#include "VLAppErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Reports are never sent: a machine that crashes at every start would fill the disk with them.
constexpr qsizetype KeptReports = 20;

// Returns false in every case, so that callers can report and fail in one statement.
bool failWriting(const QString& path, const QFileDevice& file, ErrorPtr* error)
{
    setError(error, VLAppErrors::appErrorWithCode(
                        VLApplicationErrorCode::VLApplicationGenericError,
                        {{QString::fromLatin1(ErrorFilePathKey), path},
                         {QString::fromLatin1(ErrorFailureReasonKey), file.errorString()}}));
    return false;
}

bool writeFile(const QString& path, const QByteArray& data, ErrorPtr* error)
{
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves no half report under the final name.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    return failWriting(path, file, error);
}

} // namespace

VLCrashReportsInitializer::VLCrashReportsInitializer(QString dataDirectory)
    : m_dataDirectory(dataDirectory.isEmpty() ? KDApplicationDataDirectory() : std::move(dataDirectory))
{
}

QString VLCrashReportsInitializer::reportsDirectory() const
{
    return QDir(m_dataDirectory).filePath(QStringLiteral("CrashReports"));
}

QString VLCrashReportsInitializer::markerPath() const
{
    return QDir(reportsDirectory()).filePath(QStringLiteral("running"));
}

bool VLCrashReportsInitializer::initialize(ErrorPtr* error)
{
    if (!QDir().mkpath(reportsDirectory())) {
        setError(error, VLAppErrors::appErrorWithCode(
                            VLApplicationErrorCode::VLApplicationGenericError,
                            {{QString::fromLatin1(ErrorFilePathKey), reportsDirectory()}}));
        return false;
    }
    QFile marker(markerPath());
    // A marker that cannot be opened is taken as absent: no report is written, and the start goes
    // on.
    if (marker.open(QIODevice::ReadOnly)) {
        const QByteArray started = marker.readAll().trimmed();
        marker.close();
        const QJsonObject report{
            {QStringLiteral("application"),
             QJsonObject{{QStringLiteral("version"), QStringLiteral(VELTO_VERSION)}}},
            {QStringLiteral("started"), QString::fromUtf8(started)},
            {QStringLiteral("detected"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        };
        const QString reportPath = QDir(reportsDirectory())
                                       .filePath(QStringLiteral("report-%1.json")
                                                     .arg(QDateTime::currentDateTimeUtc().toString(
                                                         QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
        // On failure the old marker stays as it is, so the next start finds it and tries the
        // report again.
        if (!writeFile(reportPath, QJsonDocument(report).toJson(), error))
            return false;
        removeOldestReports();
    }
    // The marker is written at every start: without the sync to disk that a report's write has. Its
    // presence is what counts; a torn text would only blur the start time of a later report.
    QFile running(markerPath());
    const QByteArray started = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8();
    if (running.open(QIODevice::WriteOnly | QIODevice::Truncate) && running.write(started) == started.size())
        return true;
    return failWriting(markerPath(), running, error);
}

void VLCrashReportsInitializer::removeOldestReports() const
{
    // The names carry the time of detection, so that their order is the reports' age.
    const QDir reports(reportsDirectory());
    const QStringList names =
        reports.entryList({QStringLiteral("report-*.json")}, QDir::Files, QDir::Name | QDir::Reversed);
    // Names are sorted newest first, so with 21 reports only index 20, the oldest, is removed. The
    // name filter keeps the marker out of the list.
    for (qsizetype index = KeptReports; index < names.size(); ++index)
        QFile::remove(reports.filePath(names.at(index)));
}

void VLCrashReportsInitializer::uninitialize()
{
    // Has to run on each orderly quit; otherwise the next start reports this run.
    QFile::remove(markerPath());
}
