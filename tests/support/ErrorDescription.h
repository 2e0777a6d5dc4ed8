#pragma once

#include <memory>
#include <string>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// An error as a test's failure message shows it: its debug description, or "no error".
std::string describe(const ErrorPtr& error);
