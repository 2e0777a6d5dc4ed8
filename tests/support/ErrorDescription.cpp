/*
 * Checks the pointer before dereferencing, so a null error is describable too.
 */
#include "ErrorDescription.h"

#include "Error.h"

std::string describe(const ErrorPtr& error)
{
    return error ? error->debugDescription().toStdString() : std::string("no error");
}
