#pragma once

#include <QString>
#include <optional>

// Finds the programs Velto runs but the user never does (git's editor, the command-line tool it
// installs): beside the executable, as in the build folder, or in "../libexec/velto" from it, as in
// an installed tree. Both are relative to the running executable, so an installed tree works
// wherever it was put.
class HelperProgramLocator {
public:
    // The executable file of that name, from the running executable's folder.
    static std::optional<QString> pathOfHelperProgram(const QString& name);
    static std::optional<QString> pathOfHelperProgram(const QString& name, const QString& applicationFolder);
};
