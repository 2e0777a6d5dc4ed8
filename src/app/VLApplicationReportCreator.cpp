#include "VLApplicationReportCreator.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

QVariantMap VLApplicationReportCreator::createReport() const
{
    static const QRegularExpression secretName(
        QStringLiteral("TOKEN|SECRET|PASSWORD|PASSWD|PASSPHRASE|KEY|CREDENTIAL|AUTH"),
        QRegularExpression::CaseInsensitiveOption);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QVariantMap variables;
    for (const QString& name : environment.keys())
        variables.insert(name, secretName.match(name).hasMatch() ? QStringLiteral("<redacted>")
                                                                 : environment.value(name));
    return {
        {QStringLiteral("application"),
         QVariantMap{{QStringLiteral("version"), QStringLiteral(VELTO_VERSION " (" VELTO_BUILD_NUMBER ")")},
                     {QStringLiteral("environment"), variables}}}};
}
