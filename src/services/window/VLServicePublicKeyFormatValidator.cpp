#include "VLServicePublicKeyFormatValidator.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLSSHKeyFingerprinter.h"
#include "VLValidator.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

ErrorPtr invalidKeyError()
{
    return VLValidator::makeValidationErrorWithMessage(QCoreApplication::translate(
        "VLServicePublicKeyFormatValidator",
        "The text is not one public SSH key. Paste the contents of a “.pub” file."));
}

} // namespace

ErrorPtr VLServicePublicKeyFormatValidator::validationErrorForPublicKeyContents(const QString& contents)
{
    VL_ASSERT(!MainQueue::isMainThread(), "Method is not expected to be performed on main thread.");
    const QString key = contents.trimmed();
    static const QRegularExpression line(QStringLiteral("^[a-z0-9@.-]+ [A-Za-z0-9+/]+={0,3}( [^\\r\\n]*)?$"));
    if (key.isEmpty() || key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r')) ||
        key.contains(QLatin1String("PRIVATE KEY")) || !line.match(key).hasMatch())
        return invalidKeyError();
    QTemporaryDir folder;
    if (!folder.isValid())
        return invalidKeyError();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = folder.filePath(QStringLiteral("key.pub"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(key.toUtf8() + '\n') < 0)
        return invalidKeyError();
    file.close();
    return VLSSHKeyFingerprinter::fingerprintOfPublicKeyFile(path) ? nullptr : invalidKeyError();
}

void VLServicePublicKeyFormatValidator::validatePublicKeyContents(
    const QString& contents, std::function<void(const ErrorPtr&)> handler)
{
    QThreadPool::globalInstance()->start([contents, handler = std::move(handler)] {
        const ErrorPtr error = validationErrorForPublicKeyContents(contents);
        MainQueue::async([handler, error] { handler(error); });
    });
}
