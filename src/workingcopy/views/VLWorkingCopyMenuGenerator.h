#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class QWidget;
class VLGitRepository;

// The context menu of the sidebar's working-copy item: "Check Out" (the local branches), push,
// pull and publish, discarding and resetting, merge, rebase and patches, then the file manager
// and the terminal. Items carry no target: each names its command as objectName and goes up the
// window's responder chain, whose answering responder enables it; commands of areas not there yet
// find none and stay disabled. The items of the head branch need one.
class VLWorkingCopyMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform and validate the items.
    explicit VLWorkingCopyMenuGenerator(QWidget* window);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }

protected:
    void makeMenuItems() override;

private:
    QAction* addCommand(const QString& title, const char* action);

    QWidget* m_window;
    std::shared_ptr<VLGitRepository> m_repository;
};
