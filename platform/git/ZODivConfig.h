#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;
struct GitRunRequest;

// A snapshot of Git configuration: one `git config -z --list` run, made on first read and shared
// by all copies. Make a new one to see later changes; a new global one shares the last one's run
// (waiting for it while it runs) as long as the same git in the same environment would read the
// same files (none of them written in the last seconds, and none included by them).
class ZODivConfig {
public:
    // What git uses in the repository: system, global and the repository's own settings.
    static ZODivConfig configWithRepository(const ZODivRepository& repository);
    // The user's global settings alone, with the files they include; none written yet reads as empty.
    static ZODivConfig globalConfig();

    // Key → every value in the order git reads them. A key written without "=" (boolean true)
    // holds a null string.
    std::optional<QMap<QString, QStringList>> allEffectiveConfigValues(ErrorPtr* error) const;
    // The value git uses for a single-valued key, the last one read; none when it is not set.
    std::optional<QString> valueForKey(const QString& key, ErrorPtr* error) const;
    QStringList valuesForKey(const QString& key, ErrorPtr* error) const;

    // The output of a `config --get-regexp` run: empty when no key matches, which git ends with
    // exit status 1; none, with the error, when the run fails.
    static std::optional<QByteArray> outputOfRegexpRun(const GitRunRequest& request, ErrorPtr* error);
    // The entries of the sections ("gitflow.prefix") in the repository's own file, in file order;
    // those of a longer subsection ("gitflow.branch.feature/x.base") are not among them.
    static std::optional<QList<std::pair<QString, QString>>>
    localEntriesOfSections(const ZODivRepository& repository, const QStringList& sections, ErrorPtr* error);

    static QMap<QString, QStringList> valuesFromListOutput(const QByteArray& output);
    // The same output's entries in the order git printed them.
    static QList<std::pair<QString, QString>> entriesFromListOutput(const QByteArray& output);
    // A value read as git reads a boolean: a key without "=" (a null string), "true", "yes", "on"
    // and non-zero numbers (with an optional k, m or g) are true; "false", "no", "off", "0" and the
    // empty string false, all without regard to case. None for anything else, which git refuses.
    static std::optional<bool> booleanFromValue(const QString& value);
    // The form git prints a key in: section and name lower-cased, a subsection as it is.
    static QString normalizedKey(const QString& key);

private:
    struct Data;
    explicit ZODivConfig(std::shared_ptr<Data> data);
    const Data& loaded() const;
    std::shared_ptr<Data> d;
};
