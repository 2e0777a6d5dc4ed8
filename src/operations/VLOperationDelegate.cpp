/*
 * Gives each report an empty body, so delegates override only what they need.
 */
#include "VLOperationDelegate.h"

void VLOperationDelegate::operationDidStart(VLOperation&) {}

void VLOperationDelegate::operationDidUpdateProgress(VLOperation&, const VLProgress&) {}

void VLOperationDelegate::operationDidFinish(VLOperation&) {}
