#include "VLApplication.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "Velto " << VELTO_VERSION << Qt::endl;
            return 0;
        }
    }
    VLApplication application(argc, argv);
    return application.run();
}
