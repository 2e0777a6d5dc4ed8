/*
 * Declares the GPG error domain, its codes, the user-info keys that carry details, and the
 * functions that register, make and test such errors.
 */
#pragma once

#include "Error.h"

inline constexpr char VLGPGErrorDomain[] = "VLGPGErrorDomain";

// The numbers are what errors and definitions carry as their code, so changing one changes which
// text an error gets. The value 7 is not assigned.
enum class VLGPGErrorCode {
    VLGPGCommandError = 1,
    VLGPGInvalidBinaryError = 2,
    VLGPGUnsupportedBinaryError = 3,
    VLGPGBinaryNotFoundError = 4,
    VLGPGConfInvalidBinaryError = 5,
    VLGPGConfUnsupportedBinaryError = 6,
    VLGPGKeyExistsError = 8,
};

// User-info keys; each holds its own name.
inline constexpr char VLGPGBinaryPathErrorKey[] = "VLGPGBinaryPathErrorKey";
inline constexpr char VLGPGBinaryVersionErrorKey[] = "VLGPGBinaryVersionErrorKey";
inline constexpr char VLGPGBinaryMinimumRequiredVersionErrorKey[] =
    "VLGPGBinaryMinimumRequiredVersionErrorKey";
// This key and the two below fill no mark in the registered texts; they only carry details of a
// command call.
inline constexpr char VLGPGCommandCallErrorKey[] = "VLGPGCommandCallErrorKey";
inline constexpr char VLGPGCommandExitCodeErrorKey[] = "VLGPGCommandExitCodeErrorKey";
inline constexpr char VLGPGCommandErrorOutputErrorKey[] = "VLGPGCommandErrorOutputErrorKey";

// Errors of gpg and its executables, with registered texts.
namespace VLGPGErrors {

void loadDefinitionsForGPGErrorDomain();
ErrorPtr appGPGErrorWithCode(VLGPGErrorCode code, const QVariantMap& userInfo = {});
// False for a null error.
bool isGPGError(const ErrorPtr& error, VLGPGErrorCode code);

} // namespace VLGPGErrors
