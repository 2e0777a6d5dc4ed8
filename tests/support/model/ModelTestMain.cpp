#include "TestRunner.h"
#include "VLErrorDomainsInitializer.h"

#ifdef VELTO_HELPERS_FOLDER
#include "ShippedHelpers.h"
#endif

// The main of the tests of src/: the errors they make carry their domains' texts, as in Velto.
int main(int argc, char** argv)
{
    return runTests(argc, argv, [] {
        VLErrorDomainsInitializer().initialize(nullptr);
#ifdef VELTO_HELPERS_FOLDER
        // Velto looks for its helpers once, at the first remote command of the process: they must be
        // beside the tests before any test runs one, on a fresh build too.
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
#endif
    });
}
