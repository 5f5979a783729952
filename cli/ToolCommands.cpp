// The commands that read and draw projects with the desktop program's own code, and so load Qt,
// are run by korven-tools: korven itself starts without Qt, and a run goes straight to the
// engine. korven-tools sits beside korven in the build tree and in ../lib/korven when installed.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Commands.h"
#include "EngineRun.h"

namespace korven::cli {
namespace {

int handOver(const char* command, const std::vector<std::string>& args) {
    const std::string tools = besideOrInstalled(executableDir() + "/korven-tools");
    std::vector<std::string> words{tools, command};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(tools.c_str(), argv.data());
    printError("cannot start " + tools + " for '" + command + "': " + std::strerror(errno));
    return kUsageError;
}

}  // namespace

int exportCommand(const std::vector<std::string>& args) { return handOver("export", args); }
int sweepCommand(const std::vector<std::string>& args) { return handOver("sweep", args); }
int plotCommand(const std::vector<std::string>& args) { return handOver("plot", args); }

}  // namespace korven::cli
