#pragma once

#include <QtGlobal>
#include <memory>

class VLGitDiffOptions;

inline constexpr char VLUserDefaultsDiffContextLines[] = "VLUserDefaultsDiffContextLines";
inline constexpr char VLUserDefaultsHistoryMergeDiffMode[] = "VLUserDefaultsHistoryMergeDiffMode";

// The diff settings that most diff views share, kept in user defaults only. Main thread.
class VLRepositoryViewSettingsController {
public:
    static VLRepositoryViewSettingsController& sharedController();

    qint64 diffContextLines() const;
    // Stored and written out at once.
    void setDiffContextLines(qint64 contextLines);
    // Fresh options of a diff as the settings ask for it: its context lines and how a merge is diffed.
    std::shared_ptr<VLGitDiffOptions> diffOptions() const;
};
