#include "TestRunner.h"

// The main of the tests of platform/, which know nothing of the system's own start-up.
int main(int argc, char** argv)
{
    return runTests(argc, argv);
}
