#include "TerminationSignalHandler.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "Velto " << VELTO_VERSION << Qt::endl;
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velto"));
    TerminationSignalHandler terminationSignalHandler;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velto"));
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
