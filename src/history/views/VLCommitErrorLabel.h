#pragma once

#include <QLabel>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The reason a commit view could not show its commit: plain, selectable text over the view,
// hidden while there is none.
class VLCommitErrorLabel : public QLabel {
    Q_OBJECT
public:
    VLCommitErrorLabel(const QString& objectName, QWidget* parent);

    // Shows the error's description; a null error hides the label.
    void showError(const ErrorPtr& error);
};
