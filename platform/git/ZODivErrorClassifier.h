#pragma once

#include "GitRunner.h"

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Turns a run that did not succeed into an error of ZODivErrorDomain, its code recognised from
// what git printed. Every error carries the arguments, exit status, both outputs and the variables
// Velto added to the environment, each passed through the one secret rule (VLSecretRedactor).
class ZODivErrorClassifier {
public:
    // Null for a successful run.
    static ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result);
};
