#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Velto beside this tool (the build folder, a package), else the one on the PATH.
QString applicationPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velto"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("velto"));
}

} // namespace

// gitvelto [PATH]: opens PATH (default: the current folder) in Velto, handing it to the running
// instance when there is one.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--build-number")) {
        out << VELTO_BUILD_NUMBER << Qt::endl;
        return 0;
    }
    if (arguments.value(0) == QLatin1String("-v") || arguments.value(0) == QLatin1String("--version")) {
        out << VELTO_VERSION << Qt::endl;
        return 0;
    }
    if (arguments.size() > 1 || arguments.value(0).startsWith(QLatin1Char('-'))) {
        err << "usage: gitvelto [PATH]" << Qt::endl;
        return 2;
    }
    const QString path =
        QDir::cleanPath(QDir::current().absoluteFilePath(arguments.value(0, QStringLiteral("."))));
    if (!QFileInfo(path).isDir()) {
        err << "gitvelto: " << path << " is not a folder" << Qt::endl;
        return 1;
    }
    const QString velto = applicationPath();
    if (velto.isEmpty() || !QProcess::startDetached(velto, {path})) {
        err << "gitvelto: Velto could not be started" << Qt::endl;
        return 1;
    }
    return 0;
}
