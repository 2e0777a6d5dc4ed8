/*
 * Builds a nested map with the application's version and the process environment for a report.
 * Each variable name is checked against a fixed list, which decides whether its value is passed
 * through the redactor or replaced whole by a marker. The environment is read anew for each
 * report.
 */
#include "VLApplicationReportCreator.h"

#include "VLSecretRedactor.h"

#include <QProcessEnvironment>

namespace {

// Decides by name alone, without looking at the value. Adding a name here puts that variable's
// value into reports that users pass on.
bool isReportedWithValue(const QString& name)
{
    static const QStringList names{
        QStringLiteral("PATH"),
        QStringLiteral("SHELL"),
        QStringLiteral("TERM"),
        QStringLiteral("LANG"),
        QStringLiteral("LANGUAGE"),
        QStringLiteral("TMPDIR"),
        QStringLiteral("DISPLAY"),
        QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("DESKTOP_SESSION"),
        QStringLiteral("XDG_CURRENT_DESKTOP"),
        QStringLiteral("XDG_SESSION_DESKTOP"),
        QStringLiteral("XDG_SESSION_TYPE"),
        QStringLiteral("XDG_CONFIG_HOME"),
        QStringLiteral("XDG_CONFIG_DIRS"),
        QStringLiteral("XDG_DATA_HOME"),
        QStringLiteral("XDG_DATA_DIRS"),
        QStringLiteral("XDG_CACHE_HOME"),
        QStringLiteral("XDG_RUNTIME_DIR"),
        QStringLiteral("QT_QPA_PLATFORM"),
        QStringLiteral("QT_QPA_PLATFORMTHEME"),
        QStringLiteral("QT_STYLE_OVERRIDE"),
        QStringLiteral("QT_SCALE_FACTOR"),
        QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
        QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"),
        QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
        QStringLiteral("GIT_EXEC_PATH"),
        QStringLiteral("GIT_CONFIG_NOSYSTEM"),
        QStringLiteral("GIT_CONFIG_GLOBAL"),
        QStringLiteral("GIT_CONFIG_SYSTEM"),
        QStringLiteral("GIT_SSH"),
        QStringLiteral("GIT_SSH_VARIANT"),
        QStringLiteral("GIT_ASKPASS"),
        QStringLiteral("SSH_ASKPASS"),
        QStringLiteral("GIT_EDITOR"),
        QStringLiteral("EDITOR"),
        QStringLiteral("VISUAL"),
        QStringLiteral("GIT_TRACE"),
        QStringLiteral("GNUPGHOME"),
    };
    // Listed names must match exactly, including case; the prefix test lets in the whole locale
    // family, such as LC_ALL and LC_TIME. LANG and LANGUAGE lack the prefix and so need their own
    // entries.
    return names.contains(name) || name.startsWith(QLatin1String("LC_"));
}

QVariantMap reportedEnvironment(const QProcessEnvironment& environment)
{
    QVariantMap variables;
    // A variable that is not listed, such as HOME, still gets an entry holding the marker, so a
    // reader can see that it was set.
    for (const QString& name : environment.keys()) {
        // Even an allowed value passes the secret rule: a path may hold a URL with a password.
        variables.insert(name, isReportedWithValue(name)
                                   ? VLSecretRedactor::redactedString(environment.value(name))
                                   : QString::fromLatin1(VLRedactedText));
    }
    return variables;
}

} // namespace

QVariantMap VLApplicationReportCreator::createReport() const
{
    // The version text is joined at compile time, so both macros must be string literals: "1.2"
    // and "34" would give "1.2 (34)".
    return {
        {QStringLiteral("application"),
         QVariantMap{{QStringLiteral("version"), QStringLiteral(VELTO_VERSION " (" VELTO_BUILD_NUMBER ")")},
                     {QStringLiteral("environment"),
                      reportedEnvironment(QProcessEnvironment::systemEnvironment())}}}};
}
