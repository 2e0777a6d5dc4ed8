#pragma once

#include "VLApplicationInitializing.h"

#include <QMap>
#include <QString>
#include <optional>

// Inside the application data folder: variables added to the environment of every git command.
inline constexpr char VLGitEnvironmentFileName[] = "environment.plist";

// Start-up step of the Git layer: the user's environment for git commands, then the default
// executable (the user's choice when still valid, else the first valid git on the search path).
// Answers true in every case; a failed step leaves its error in the out-parameter.
class VLGitInitializer : public VLApplicationInitializing {
public:
    // The folder holding "environment.plist"; empty: the application data folder.
    explicit VLGitInitializer(QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;
    bool initializeEnvironment(ErrorPtr* error);

    // A dictionary of variable names to texts (or numbers); anything else is refused whole.
    static std::optional<QMap<QString, QString>> environmentFromPropertyListFileAtPath(const QString& path,
                                                                                       ErrorPtr* error);

private:
    void initializeGitBinary(ErrorPtr* error);

    QString m_dataDirectory;
};
