// The ssh that git runs for Velto's remote commands: ssh itself, given the private key Velto chose
// for the connection (VELTO_PRIVATE_KEY_PATH) as the only identity to offer, and told never to
// ask anyone when Velto works unattended (VELTO_SSH_BATCH_MODE), nor to wait for ever for a silent
// server then (VELTO_SSH_UNATTENDED). It names the port it connects to
// in VELTO_SSH_PORT for the askpass helper, as ssh's password prompt names only the host. Every
// other argument, -G and the port included, goes to ssh unchanged.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The -p git gave before the destination; ssh's own default otherwise.
std::string portOfArguments(int argc, char** argv)
{
    // The options of ssh that take a value, which is never the destination.
    const char* const optionsWithValue = "BbcDEeFIiJLlmOoPpQRSWw";
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-' || std::strcmp(argument, "--") == 0)
            break;
        if (std::strncmp(argument, "-p", 2) == 0)
            return argument[2] ? std::string(argument + 2) : (i + 1 < argc ? std::string(argv[i + 1]) : "");
        if (std::strlen(argument) == 2 && std::strchr(optionsWithValue, argument[1]))
            ++i;
    }
    return "22";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>("ssh"));
    const char* key = std::getenv("VELTO_PRIVATE_KEY_PATH");
    if (key && *key) {
        arguments.push_back(const_cast<char*>("-i"));
        arguments.push_back(const_cast<char*>(key));
        arguments.push_back(const_cast<char*>("-o"));
        arguments.push_back(const_cast<char*>("IdentitiesOnly=yes"));
    }
    const char* batchMode = std::getenv("VELTO_SSH_BATCH_MODE");
    if (batchMode && *batchMode) {
        arguments.push_back(const_cast<char*>("-o"));
        arguments.push_back(const_cast<char*>("BatchMode=yes"));
    }
    const char* unattended = std::getenv("VELTO_SSH_UNATTENDED");
    if (unattended && *unattended)
        for (const char* option : {"ConnectTimeout=60", "ServerAliveInterval=15", "ServerAliveCountMax=4"}) {
            arguments.push_back(const_cast<char*>("-o"));
            arguments.push_back(const_cast<char*>(option));
        }
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    setenv("VELTO_SSH_PORT", portOfArguments(argc, argv).c_str(), 1);
    execvp("ssh", arguments.data());
    std::fprintf(stderr, "VeltoSSH: cannot run ssh: %s\n", std::strerror(errno));
    return 127;
}
