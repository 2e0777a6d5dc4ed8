// The git-flow command Velto runs as `git flow-velto <kind> start|finish ...`: it hands the
// arguments to the installed git-flow script (`git flow`), translated to the options that script
// reads. Anything it does not know is refused with a message, so that no argument ever reaches
// the script as something else.
//
// The script runs names through its shell (`eval`): a quote in one ends it, and a release's or
// hotfix's tag name is read as shell code, so a name or base with a character the shell reads there
// is refused, as is a quote in an option's value (the script puts those in single quotes).
//
//   git-flow-velto feature|release|hotfix start <name> [<base>]
//   git-flow-velto feature finish [-L] [-R] [-k] [-N] [-S] [-r] <name>
//   git-flow-velto release|hotfix finish [-L] [-R] [-k] [-s] [-u <key>] [-f <file>] [-n] <name>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int refuse(const std::string& message)
{
    std::fprintf(stderr, "git-flow-velto: %s\n", message.c_str());
    return 2;
}

bool isOption(const std::string& argument)
{
    return !argument.empty() && argument[0] == '-';
}

const char* const shellCharacters = "'\"`$\\;&|<>(){}";

int refuseShellCharacters(const std::string& argument, const char* characters)
{
    const size_t found = argument.find_first_of(characters);
    if (found == std::string::npos)
        return 0;
    return refuse("'" + argument + "' has the character " + argument[found] +
                  ", which the git-flow script would read as a shell command");
}

struct Option {
    const char* given;
    const char* passed;
    bool takesValue;
};

// The options of each finish, and the script's spelling of them.
const Option featureFinishOptions[] = {
    {"-L", "--keeplocal", false}, {"-R", "--keepremote", false}, {"-k", "-k", false},
    {"-N", "--no-ff", false},     {"-S", "-S", false},           {"-r", "-r", false},
};
const Option tagFinishOptions[] = {
    {"-L", "--keeplocal", false}, {"-R", "--keepremote", false},
    {"-k", "-k", false},          {"-s", "-s", false},
    {"-u", "-u", true},           {"-f", "-f", true},
    {"-n", "-n", false},
};

template <size_t Count> const Option* findOption(const Option (&options)[Count], const std::string& given)
{
    for (const Option& option : options)
        if (given == option.given)
            return &option;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 3)
        return refuse("usage: git-flow-velto feature|release|hotfix start|finish ... <name>");
    const std::string& kind = arguments[0];
    const std::string& command = arguments[1];
    if (kind != "feature" && kind != "release" && kind != "hotfix")
        return refuse("unknown branch kind '" + kind + "'");
    std::vector<std::string> passed{"git", "flow", kind, command};
    if (command == "start") {
        if (arguments.size() > 4)
            return refuse("start takes a name and an optional base");
        for (size_t index = 2; index < arguments.size(); ++index) {
            if (isOption(arguments[index]))
                return refuse("unknown option '" + arguments[index] + "'");
            if (const int refused = refuseShellCharacters(arguments[index], shellCharacters))
                return refused;
            passed.push_back(arguments[index]);
        }
    } else if (command == "finish") {
        size_t index = 2;
        for (; index + 1 < arguments.size(); ++index) {
            const std::string& given = arguments[index];
            if (kind == "feature" && given == "-p")
                return refuse("preserving merges (-p) is not offered: git 2.34 and later refuse "
                              "rebase --preserve-merges (\"--preserve-merges was replaced by "
                              "--rebase-merges\")");
            const Option* option = kind == "feature" ? findOption(featureFinishOptions, given)
                                                     : findOption(tagFinishOptions, given);
            if (!option)
                return refuse("unknown option '" + given + "' for " + kind + " finish");
            passed.push_back(option->passed);
            if (option->takesValue) {
                if (++index + 1 >= arguments.size())
                    return refuse("option '" + given + "' needs a value");
                if (const int refused = refuseShellCharacters(arguments[index], "'"))
                    return refused;
                passed.push_back(arguments[index]);
            }
        }
        if (index + 1 != arguments.size() || isOption(arguments[index]))
            return refuse("finish needs the branch name last");
        if (const int refused = refuseShellCharacters(arguments[index], shellCharacters))
            return refused;
        passed.push_back(arguments[index]);
    } else {
        return refuse("unknown command '" + command + "'");
    }
    std::vector<char*> pointers;
    for (std::string& argument : passed)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    execvp("git", pointers.data());
    return refuse(std::string("cannot run git: ") + std::strerror(errno));
}
