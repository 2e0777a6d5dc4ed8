#include "GitRunner.h"
#include "OperationQueue.h"
#include "VLApplication.h"
#include "VLCommandLine.h"
#include "ZODivExternalToolRun.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Answered without the GUI, which would need a display.
    if (VLCommandLine::asksForHelpOrVersion(argc, argv)) {
        QCoreApplication application(argc, argv);
        VLCommandLine commandLine;
        if (!commandLine.parse(argc, argv)) {
            QTextStream(stderr) << commandLine.errorText() << Qt::endl;
            return 2;
        }
        QTextStream(stdout) << commandLine.requestedInformation().value_or(QString());
        return 0;
    }
    GitRunner::startWarden();
    int result = 0;
    {
        VLApplication application(argc, argv);
        result = application.run();
    }
    // An external tool the user still has open stays open: its wait ends here, not the tool.
    ZODivExternalToolRun::letGoOfRunningTools();
    // No operation may still run while the process's statics are destroyed.
    OperationQueue::shutdownAllQueues();
    return result;
}
