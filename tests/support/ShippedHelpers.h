#pragma once

#include <QString>

// The helper programs Velto ships beside its executable (VeltoAskpass, VeltoSSH), where remote
// commands look them up: linked beside the test's executable from the folder they were built in.
class ShippedHelpers {
public:
    static void linkBesideExecutable(const QString& builtFolder);
};
