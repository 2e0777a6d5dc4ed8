/*
 * Empty bodies let a delegate override just one of the reports.
 */
#include "VLOperationGroupDelegate.h"

void VLOperationGroupDelegate::operationGroupOperationDidFinish(VLOperationGroup&, const KDOperationPtr&) {}

void VLOperationGroupDelegate::operationGroupDidFinish(VLOperationGroup&) {}
