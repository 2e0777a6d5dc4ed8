/*
 * Holds one process-wide picker function and passes each request to it on the main thread; without
 * a picker or a repository the request is refused with false.
 */
#include "VLHistoryRefSelectorPresenter.h"

#include "Assert.h"

namespace {
VLHistoryRefSelectorPresenter::Presenter& presenter()
{
    static VLHistoryRefSelectorPresenter::Presenter shared;
    return shared;
}
} // namespace

void VLHistoryRefSelectorPresenter::setPresenter(Presenter newPresenter)
{
    VL_ASSERT_MAIN_THREAD();
    presenter() = std::move(newPresenter);
}

bool VLHistoryRefSelectorPresenter::showRefSelector(const Request& request)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(request.anchor, "anchor");
    if (!presenter() || !request.repository)
        return false;
    presenter()(request);
    return true;
}
