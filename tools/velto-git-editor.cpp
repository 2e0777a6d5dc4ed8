// The editor git runs while Velto rewrites commits, given as GIT_SEQUENCE_EDITOR and GIT_EDITOR.
// git starts editors through a shell, so Velto hands it only this program's quoted path and the
// name of a file it wrote; the message itself never passes through the shell.
//
//   velto-git-editor sequence <full commit hash> <todo file>   the commit's "pick" becomes "reword"
//                                                              (a merge's "-C" becomes "-c")
//   velto-git-editor message <message file> <file to edit>     the file gets the message
//   velto-git-editor plan <todo file>                          the todo follows the plan file
//
// The plan file, named by VELTO_REBASE_PLAN, holds one "<command> <full hash>" line for every
// commit git offers to pick. When git offers other commits than the plan's, the program fails,
// and git aborts the rebase with nothing changed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The todo names commits by abbreviated hashes: the line whose hash starts the full one. A merge
// is made again by "merge -C <hash>", which takes its message; "-c" has the editor give it one.
std::string rewordedTodo(const std::string& todo, const std::string& hash, bool& found)
{
    std::istringstream lines(todo);
    std::string line;
    std::string result;
    const auto isCommit = [&hash](const std::string& line, std::size_t start) {
        const std::size_t end = line.find(' ', start);
        const std::string abbreviated = line.substr(start, end - start);
        return abbreviated.size() >= 4 && hash.compare(0, abbreviated.size(), abbreviated) == 0;
    };
    while (std::getline(lines, line)) {
        const std::string pick = "pick ";
        const std::string merge = "merge -C ";
        if (!found && line.compare(0, pick.size(), pick) == 0 && isCommit(line, pick.size())) {
            line.replace(0, pick.size() - 1, "reword");
            found = true;
        } else if (!found && line.compare(0, merge.size(), merge) == 0 && isCommit(line, merge.size())) {
            line.replace(merge.size() - 2, 1, "c");
            found = true;
        }
        result += line + '\n';
    }
    return result;
}

struct PlanLine {
    std::string command;
    std::string hash;
    bool isUsed = false;
};

bool readPlan(const char* path, std::vector<PlanLine>& plan)
{
    std::string contents;
    if (!path || !readFile(path, contents))
        return false;
    std::istringstream lines(contents);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        if (line.empty())
            continue;
        if (space == std::string::npos || space + 1 >= line.size())
            return false;
        plan.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return true;
}

bool foldsIntoPrevious(const std::string& command)
{
    return command == "squash" || command == "fixup";
}

// A run of picks between git's label, reset and merge lines is one straight line of history: the
// plan orders and changes the picks within each run, and leaves the merge structure as git wrote it.
bool flushRun(std::vector<std::size_t>& run, std::vector<PlanLine>& plan, std::string& result)
{
    std::vector<std::size_t> ordered = run;
    std::sort(ordered.begin(), ordered.end());
    bool hasCommit = false;
    for (const std::size_t index : ordered) {
        const PlanLine& line = plan[index];
        if (foldsIntoPrevious(line.command) && !hasCommit) {
            std::fprintf(stderr, "velto-git-editor: nothing before %s to fold it into\n", line.hash.c_str());
            return false;
        }
        hasCommit = hasCommit || line.command != "drop";
        result += line.command + ' ' + line.hash + '\n';
    }
    run.clear();
    return true;
}

// A squash or fixup goes with the commit before it in the plan, even where git offers it in another
// run: the staged changes of an amend come as a commit on top, after any merge above the commit
// they go into.
void moveFoldsToTheirCommitsRuns(std::vector<std::vector<std::size_t>>& runs,
                                 const std::vector<PlanLine>& plan)
{
    std::vector<std::size_t> runOf(plan.size(), runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run)
        for (const std::size_t index : runs[run])
            runOf[index] = run;
    for (std::size_t index = 0; index < plan.size(); ++index) {
        if (!foldsIntoPrevious(plan[index].command))
            continue;
        std::size_t target = index;
        while (target > 0 && foldsIntoPrevious(plan[target].command))
            --target;
        if (foldsIntoPrevious(plan[target].command) || runOf[target] == runOf[index] ||
            runOf[target] == runs.size() || runOf[index] == runs.size())
            continue;
        std::vector<std::size_t>& from = runs[runOf[index]];
        from.erase(std::find(from.begin(), from.end(), index));
        runs[runOf[target]].push_back(index);
        runOf[index] = runOf[target];
    }
}

bool plannedTodo(const std::string& todo, std::vector<PlanLine>& plan, std::string& result)
{
    std::istringstream lines(todo);
    std::string line;
    // The runs of picks, and after each the lines of git's that end it.
    std::vector<std::vector<std::size_t>> runs(1);
    std::vector<std::string> separators(1);
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string pick = "pick ";
        if (line.compare(0, pick.size(), pick) != 0) {
            separators.back() += line + '\n';
            runs.emplace_back();
            separators.emplace_back();
            continue;
        }
        const std::size_t end = line.find(' ', pick.size());
        const std::string abbreviated = line.substr(pick.size(), end - pick.size());
        std::size_t found = plan.size();
        for (std::size_t index = 0; index < plan.size(); ++index) {
            if (abbreviated.size() >= 4 &&
                plan[index].hash.compare(0, abbreviated.size(), abbreviated) == 0) {
                if (found != plan.size() || plan[index].isUsed) {
                    found = plan.size();
                    break;
                }
                found = index;
            }
        }
        if (found == plan.size()) {
            std::fprintf(stderr, "velto-git-editor: git offers %s, which the plan does not hold once\n",
                         abbreviated.c_str());
            return false;
        }
        plan[found].isUsed = true;
        runs.back().push_back(found);
    }
    for (const PlanLine& planned : plan) {
        if (!planned.isUsed) {
            std::fprintf(stderr, "velto-git-editor: git does not offer %s\n", planned.hash.c_str());
            return false;
        }
    }
    moveFoldsToTheirCommitsRuns(runs, plan);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (!flushRun(runs[run], plan, result))
            return false;
        result += separators[run];
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string contents;
    if (argc == 3 && std::strcmp(argv[1], "plan") == 0) {
        std::vector<PlanLine> plan;
        if (!readPlan(std::getenv("VELTO_REBASE_PLAN"), plan)) {
            std::fprintf(stderr, "velto-git-editor: the plan cannot be read\n");
            return 1;
        }
        std::string todo;
        if (!readFile(argv[2], contents) || !plannedTodo(contents, plan, todo))
            return 1;
        return writeFile(argv[2], todo) ? 0 : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: velto-git-editor sequence|message <argument> <file>\n"
                             "       velto-git-editor plan <file>\n");
        return 2;
    }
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
