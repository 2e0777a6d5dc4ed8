#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Variables added to the environment of every git command (the user's own, read at start).
class ZODivCommandEnvironment {
public:
    static ZODivCommandEnvironment& sharedEnvironment();

    QMap<QString, QString> values() const;
    // Merges the variables into the shared ones. A variable that would pin every command to one
    // repository (GIT_DIR, GIT_WORK_TREE ...) is refused with InvalidArgument, and then nothing is set.
    bool setValuesFromDictionary(const QMap<QString, QString>& values, ErrorPtr* error);
    void removeAllValues();

    // For error reports: values of variables named like secrets are masked, and URLs lose their
    // user information.
    static QVariantMap environmentWithoutSecrets(const QMap<QString, QString>& environment);

private:
    ZODivCommandEnvironment() = default;
};
