#pragma once

#include <QString>

// How the user answered the question whether local changes go to an automatic stash first. A
// command run again (a redo, a replay) gives the same answer instead of asking again.
struct VLGitAutoStashAnswer {
    bool savesStash = false;
    QString message;
    bool reappliesChanges = false;
};
