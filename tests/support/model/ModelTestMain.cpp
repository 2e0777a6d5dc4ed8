#include "TestRunner.h"
#include "VLErrorDomainsInitializer.h"

// The main of the tests of src/: the errors they make carry their domains' texts, as in Velto.
int main(int argc, char** argv)
{
    return runTests(argc, argv, [] { VLErrorDomainsInitializer().initialize(nullptr); });
}
