// The ssh that git runs for Velto's remote commands: ssh itself, given the private key Velto chose
// for the connection (VELTO_PRIVATE_KEY_PATH) as the only identity to offer. Every other argument,
// -G and the port included, goes to ssh unchanged.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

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
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("ssh", arguments.data());
    std::fprintf(stderr, "VeltoSSH: cannot run ssh: %s\n", std::strerror(errno));
    return 127;
}
