/*
 * Leaves the work to the bookmark manager, with mainQueueHandler() as its completion.
 */
#include "VLDeleteAllBookmarksAction.h"

void VLDeleteAllBookmarksAction::main()
{
    bookmarkManager().deleteAllBookmarksWithCompletionHandler(mainQueueHandler());
}
