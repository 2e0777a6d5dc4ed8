#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class VLGitRef;
class VLGitRepository;

// Shows a picker of one ref of a repository under a widget of the History list. The refs area's
// views, which come after History, provide the picker at start; until then nothing shows.
class VLHistoryRefSelectorPresenter {
public:
    struct Request {
        std::shared_ptr<VLGitRepository> repository;
        QWidget* anchor = nullptr;
        // Local branches always; tags when asked.
        bool offersTags = false;
        // Ref names (not full ones) that cannot be picked.
        QStringList disallowedRefNames;
        std::function<void(const std::shared_ptr<VLGitRef>& ref)> didSelectRef;
    };
    using Presenter = std::function<void(const Request& request)>;

    static void setPresenter(Presenter presenter);
    // False when no picker is provided.
    static bool showRefSelector(const Request& request);
};
