#pragma once

#include <memory>

class QWidget;
class VLGitRepository;

// The window showing the repository (none: the main window), as the installed sheet presenter
// knows it; null without a presenter or a window.
QWidget* VLRepositoryWindowForRepository(const std::shared_ptr<VLGitRepository>& repository);
