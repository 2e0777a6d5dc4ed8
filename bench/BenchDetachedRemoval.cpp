#include "BenchDetachedRemoval.h"

#include "TemporaryRepository.h"

#include <QDir>
#include <QProcess>

void BenchDetachedRemoval::removeAfterExit(const TemporaryRepository& folders)
{
    const QString root = folders.root();
    const QString aside = root + QStringLiteral(".removing");
    if (!QDir().rename(root, aside))
        return;
    // Without the bench's output: a reader of it (a pipe, `tee`) would wait for the removal too.
    QProcess removal;
    removal.setProgram(QStringLiteral("rm"));
    removal.setArguments({QStringLiteral("-rf"), QStringLiteral("--"), aside});
    removal.setStandardInputFile(QProcess::nullDevice());
    removal.setStandardOutputFile(QProcess::nullDevice());
    removal.setStandardErrorFile(QProcess::nullDevice());
    if (!removal.startDetached())
        QDir().rename(aside, root);
}
