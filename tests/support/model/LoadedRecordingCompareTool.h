#pragma once

#include "RecordingCompareTool.h"
#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"

// The recording compare tool where the compare tool loader looks, for as long as this lives; chosen
// as the diff tool, one file at a time, unless the choice is left to the user. It leaves the loader
// looking nowhere and no tool chosen. Header-only: only tests that link the diff area include it.
class LoadedRecordingCompareTool : public RecordingCompareTool {
public:
    enum class Choice { Chosen, LeftToTheUser };

    explicit LoadedRecordingCompareTool(Choice choice = Choice::Chosen)
    {
        forgetChoice();
        if (choice == Choice::Chosen) {
            UserDefaults& defaults = UserDefaults::standardUserDefaults();
            defaults.setValue(QString::fromLatin1(VLUserDefaultsDiffToolIdentifier),
                              QString::fromLatin1(Identifier));
            defaults.setValue(QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory), false);
        }
        VLCompareToolLoader::sharedInstance().setSearchPaths({definitionsFolder()});
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    }
    ~LoadedRecordingCompareTool()
    {
        forgetChoice();
        VLCompareToolLoader::sharedInstance().setSearchPaths({});
    }

private:
    static void forgetChoice()
    {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.removeObject(QString::fromLatin1(VLUserDefaultsDiffToolIdentifier));
        defaults.removeObject(QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory));
    }
};
