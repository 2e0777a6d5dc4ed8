#pragma once

#include "Error.h"

#include <QString>

inline constexpr char VLDiffImageRendererErrorDomain[] = "VLDiffImageRendererErrorDomain";

// Errors of the image diff's decoding: one code, the message as the description.
class VLDiffImageRendererErrors {
public:
    static ErrorPtr errorWithMessage(const QString& message);
    static void loadErrorDefinitions();
};
