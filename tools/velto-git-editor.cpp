// The editor git runs while Velto rewords a commit, given as GIT_SEQUENCE_EDITOR and GIT_EDITOR.
// git starts editors through a shell, so Velto hands it only this program's quoted path and the
// name of a file it wrote; the message itself never passes through the shell.
//
//   velto-git-editor sequence <full commit hash> <todo file>   the commit's "pick" becomes "reword"
//   velto-git-editor message <message file> <file to edit>     the file gets the message
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents = buffer.str();
    return true;
}

// Written beside the target and renamed over it, so that git never reads half a file.
bool writeFile(const char* path, const std::string& contents)
{
    const std::string temporary = std::string(path) + ".velto-tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !(file << contents) || !file.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path) == 0;
}

// The todo names commits by abbreviated hashes: the line whose hash starts the full one.
std::string rewordedTodo(const std::string& todo, const std::string& hash, bool& found)
{
    std::istringstream lines(todo);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        const std::string pick = "pick ";
        if (!found && line.compare(0, pick.size(), pick) == 0) {
            const std::size_t end = line.find(' ', pick.size());
            const std::string abbreviated = line.substr(pick.size(), end - pick.size());
            if (abbreviated.size() >= 4 && hash.compare(0, abbreviated.size(), abbreviated) == 0) {
                line.replace(0, pick.size() - 1, "reword");
                found = true;
            }
        }
        result += line + '\n';
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velto-git-editor sequence|message <argument> <file>\n");
        return 2;
    }
    std::string contents;
    if (std::strcmp(argv[1], "sequence") == 0) {
        bool found = false;
        if (!readFile(argv[3], contents))
            return 1;
        const std::string todo = rewordedTodo(contents, argv[2], found);
        if (!found) {
            std::fprintf(stderr, "velto-git-editor: commit %s is not in the rebase plan\n", argv[2]);
            return 1;
        }
        return writeFile(argv[3], todo) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "message") == 0)
        return readFile(argv[2], contents) && writeFile(argv[3], contents) ? 0 : 1;
    std::fprintf(stderr, "velto-git-editor: unknown mode %s\n", argv[1]);
    return 2;
}
