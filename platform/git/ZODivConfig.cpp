#include "ZODivConfig.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sys/stat.h>

namespace {

// A file changed this recently may change again within the clock's granularity unseen.
constexpr qint64 RacyFileSeconds = 2;
// What `git config --get-regexp` answers when no key matches.
constexpr int NoKeyMatchedExitStatus = 1;

// Which git runs `git config --global` with what environment, what names the files it reads, and
// their identity and times: while it stays the same, so do the settings. Empty when it cannot vouch
// for that.
QByteArray globalFilesStamp()
{
    const GitRunner::Settings settings = GitRunner::settings();
    // A read made before the start chose its git, or before the user's variables were set, must
    // not pass for one made after.
    QByteArray stamp = QFile::encodeName(GitRunner::executablePath()) + '\0' +
                       QFile::encodeName(settings.execPath) + '\0' +
                       QFile::encodeName(settings.additionalPaths.join(u':'));
    for (auto it = settings.environment.cbegin(); it != settings.environment.cend(); ++it)
        stamp += '\0' + it.key().toUtf8() + '=' + it.value().toUtf8();
    const auto variable = [&](const char* name) -> std::optional<QString> {
        const QString key = QString::fromLatin1(name);
        if (settings.environment.contains(key))
            return settings.environment.value(key);
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
        return std::nullopt;
    };
    QStringList paths;
    if (const std::optional<QString> global = variable("GIT_CONFIG_GLOBAL")) {
        paths.append(*global);
    } else {
        const QString home = variable("HOME").value_or(QString());
        const QString xdg = variable("XDG_CONFIG_HOME").value_or(QString());
        paths.append((xdg.isEmpty() ? home + QStringLiteral("/.config") : xdg) +
                     QStringLiteral("/git/config"));
        paths.append(home + QStringLiteral("/.gitconfig"));
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& path : paths) {
        const QByteArray encoded = QFile::encodeName(path);
        stamp += '\0' + encoded + '\0';
        struct stat status {};
        if (::stat(encoded.constData(), &status) != 0) {
            stamp += '-';
            continue;
        }
        if (now - qint64(status.st_mtim.tv_sec) < RacyFileSeconds ||
            now - qint64(status.st_ctim.tv_sec) < RacyFileSeconds)
            return {};
        for (const qint64 field :
             {qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_size),
              qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_nsec)})
            stamp += QByteArray::number(field) + ':';
    }
    return stamp;
}

} // namespace

struct ZODivConfig::Data {
    std::optional<ZODivRepository> repository; // none: the global scope

    std::once_flag loadOnce;
    QMap<QString, QStringList> values;
    ErrorPtr error;
    // A global snapshot that later reads may share while its files stay the same: not a failed one.
    std::atomic<bool> isShareable{true};

    void load();
};

void ZODivConfig::Data::load()
{
    GitRunRequest request;
    if (repository) {
        // An explicit Git directory: run in a folder that is no longer a repository, git would
        // quietly answer the global settings alone.
        std::optional<GitRunRequest> repositoryRequest = ZODivRepositoryCommand::request(
            *repository, {QStringLiteral("config"), QStringLiteral("-z"), QStringLiteral("--list")},
            ZODivRepositoryCommand::Scope::GitDirectory, &error);
        if (!repositoryRequest)
            return;
        request = std::move(*repositoryRequest);
    } else {
        request = ZODivRepositoryCommand::requestOutsideRepositories(
            {QStringLiteral("config"), QStringLiteral("-z"), QStringLiteral("--global"),
             QStringLiteral("--includes"), QStringLiteral("--list")});
    }
    request.isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(request);
    if (result.succeeded()) {
        values = valuesFromListOutput(result.standardOutput);
        // git commits with what included files say, so they are read too; their changes leave no
        // mark on the stamp, so such a snapshot is not shared.
        if (!repository)
            isShareable = std::none_of(values.keyBegin(), values.keyEnd(), [](const QString& key) {
                return key.startsWith(QLatin1String("include.")) ||
                       key.startsWith(QLatin1String("includeif."));
            });
        return;
    }
    const bool missingGlobalFile = !repository && result.started && !result.cancelled &&
                                   result.standardError.contains("unable to read config file") &&
                                   result.standardError.contains("No such file or directory");
    // No global file is no settings, which later reads share as they would a file's: the files'
    // stamp marks the absence, so the file's creation is read.
    if (missingGlobalFile)
        return;
    isShareable = false;
    error = ZODivErrorClassifier::errorForRun(request, result);
}

ZODivConfig::ZODivConfig(std::shared_ptr<Data> data)
    : d(std::move(data))
{
}

ZODivConfig ZODivConfig::configWithRepository(const ZODivRepository& repository)
{
    auto data = std::make_shared<Data>();
    data->repository = repository;
    return ZODivConfig(std::move(data));
}

ZODivConfig ZODivConfig::globalConfig()
{
    // Start-up, the first window and every activation ask for the global settings within moments.
    static std::mutex mutex;
    static QByteArray sharedStamp;
    static std::shared_ptr<Data> shared;
    const QByteArray stamp = globalFilesStamp();
    std::lock_guard lock(mutex);
    if (!stamp.isEmpty() && shared && shared->isShareable && stamp == sharedStamp)
        return ZODivConfig(shared);
    shared = std::make_shared<Data>();
    sharedStamp = stamp;
    return ZODivConfig(shared);
}

const ZODivConfig::Data& ZODivConfig::loaded() const
{
    std::call_once(d->loadOnce, [this] { d->load(); });
    return *d;
}

std::optional<QMap<QString, QStringList>> ZODivConfig::allEffectiveConfigValues(ErrorPtr* error) const
{
    const Data& data = loaded();
    if (data.error) {
        setError(error, data.error);
        return std::nullopt;
    }
    return data.values;
}

std::optional<QString> ZODivConfig::valueForKey(const QString& key, ErrorPtr* error) const
{
    const QStringList values = valuesForKey(key, error);
    if (values.isEmpty())
        return std::nullopt;
    return values.last();
}

QStringList ZODivConfig::valuesForKey(const QString& key, ErrorPtr* error) const
{
    const Data& data = loaded();
    if (data.error) {
        setError(error, data.error);
        return {};
    }
    return data.values.value(normalizedKey(key));
}

std::optional<QByteArray> ZODivConfig::outputOfRegexpRun(const GitRunRequest& request, ErrorPtr* error)
{
    GitRunResult result = GitRunner::run(request);
    if (result.started && !result.cancelled && result.exitStatus == NoKeyMatchedExitStatus)
        return QByteArray();
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(request, result));
        return std::nullopt;
    }
    return std::move(result.standardOutput);
}

std::optional<QList<std::pair<QString, QString>>>
ZODivConfig::localEntriesOfSections(const ZODivRepository& repository, const QStringList& sections,
                                    ErrorPtr* error)
{
    QStringList escaped;
    for (const QString& section : sections)
        escaped.append(QRegularExpression::escape(section));
    // A variable's name holds no dot, so a section's own keys are the section and one name.
    const QString keysOfSection = QStringLiteral("^(") + escaped.join(u'|') + QStringLiteral(")\\.[^.]+$");
    const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository,
        {QStringLiteral("config"), QStringLiteral("-z"), QStringLiteral("--local"),
         QStringLiteral("--get-regexp"), QStringLiteral("--"), keysOfSection},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    const std::optional<QByteArray> output = request ? outputOfRegexpRun(*request, error) : std::nullopt;
    if (!output)
        return std::nullopt;
    return entriesFromListOutput(*output);
}

QList<std::pair<QString, QString>> ZODivConfig::entriesFromListOutput(const QByteArray& output)
{
    // Each entry is "key\nvalue" ended by NUL; a key without "=" comes without "\n".
    QList<std::pair<QString, QString>> entries;
    qsizetype start = 0;
    while (start < output.size()) {
        qsizetype end = output.indexOf('\0', start);
        if (end < 0)
            end = output.size();
        const QByteArray entry = output.mid(start, end - start);
        start = end + 1;
        if (entry.isEmpty())
            continue;
        const qsizetype newline = entry.indexOf('\n');
        if (newline < 0)
            entries.append({QString::fromUtf8(entry), QString()});
        else
            entries.append(
                {QString::fromUtf8(entry.left(newline)), QString::fromUtf8(entry.mid(newline + 1))});
    }
    return entries;
}

QMap<QString, QStringList> ZODivConfig::valuesFromListOutput(const QByteArray& output)
{
    QMap<QString, QStringList> values;
    for (const auto& [key, value] : entriesFromListOutput(output))
        values[key].append(value);
    return values;
}

std::optional<bool> ZODivConfig::booleanFromValue(const QString& value)
{
    if (value.isNull())
        return true;
    const QString text = value.toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("on"))
        return true;
    if (text.isEmpty() || text == QLatin1String("false") || text == QLatin1String("no") ||
        text == QLatin1String("off"))
        return false;
    QString number = text;
    if (number.endsWith(u'k') || number.endsWith(u'm') || number.endsWith(u'g'))
        number.chop(1);
    bool isNumber = false;
    const qlonglong parsed = number.toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return parsed != 0;
}

QString ZODivConfig::normalizedKey(const QString& key)
{
    const qsizetype firstDot = key.indexOf(u'.');
    const qsizetype lastDot = key.lastIndexOf(u'.');
    if (firstDot < 0)
        return key.toLower();
    return key.left(firstDot).toLower() + key.mid(firstDot, lastDot - firstDot) + key.mid(lastDot).toLower();
}
