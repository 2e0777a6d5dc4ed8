/*
 * Holds the process-wide instance, built on the first call of shared().
 */
#include "VLUserPreferencesApplicationServices.h"

VLUserPreferencesApplicationServices& VLUserPreferencesApplicationServices::shared()
{
    static VLUserPreferencesApplicationServices services;
    return services;
}
