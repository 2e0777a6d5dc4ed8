/*
 * Gives the row base class its out-of-line virtual destructor, nothing more.
 */
#include "VLCommitTreeItem.h"

VLCommitTreeItem::~VLCommitTreeItem() = default;
