#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks before a commit is signed with a key whose e-mail is not the committer's: a sheet on the
// window with "Commit", "Cancel", Help and "Do not show this warning again". A ticked box turns
// the warning off for good whichever button ends the sheet; the handler learns whether to commit.
class VLNonMatchingGPGKeyAlert {
public:
    static void present(QWidget* window, const QString& keyEmail, const QString& userEmail,
                        std::function<void(bool commits)> handler);
};
