/*
 * Builds the immutable pair of pictures; diffImageData() makes a new shared value on each call,
 * never reusing one.
 */
#include "VLDiffImageData.h"

VLDiffImageData::VLDiffImageData(Side added, Side deleted)
    : m_added(std::move(added))
    , m_deleted(std::move(deleted))
{
}

std::shared_ptr<const VLDiffImageData> VLDiffImageData::diffImageData(Side added, Side deleted)
{
    return std::make_shared<const VLDiffImageData>(std::move(added), std::move(deleted));
}
