#include "OperationQueue.h"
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
    int result = 0;
    {
        VLApplication application(argc, argv);
        result = application.run();
    }
    // No operation may still run while the process's statics are destroyed.
    OperationQueue::shutdownAllQueues();
    return result;
}
