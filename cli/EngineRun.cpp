// The run command without dialogs: names.dat, the library call, and the clean-up on every path.
#include "EngineRun.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace korven::cli {
namespace {

// Written as the first line of names.dat, ahead of the project, report, plot and runtime paths.
constexpr const char* kVersion = "2012.7.2";

// replace_extension swaps only the last extension, so "/x/p.kvd" with ".kvo" gives "/x/p.kvo"; a
// path without one gets it appended.
std::string withExtension(const std::string& path, const char* ext) {
    fs::path p(path);
    p.replace_extension(ext);
    return p.string();
}

// Restores the current directory and removes names.dat when it goes out of scope.
class RunFolder {
public:
    // Errors land in ec instead of throwing; entered_ is true only when the change of directory
    // succeeded, and an empty previous_ stops the destructor from restoring anything.
    explicit RunFolder(const fs::path& folder) {
        std::error_code ec;
        previous_ = fs::current_path(ec);
        fs::current_path(folder, ec);
        entered_ = !ec;
    }
    // names.dat is removed relative to the run's folder, so this must happen before the old
    // directory is restored.
    ~RunFolder() {
        std::error_code ec;
        if (wroteNames_) fs::remove("names.dat", ec);
        if (!previous_.empty()) fs::current_path(previous_, ec);
    }
    RunFolder(const RunFolder&)            = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    bool entered() const { return entered_; }
    void namesWritten() { wroteNames_ = true; }

private:
    fs::path previous_;
    bool entered_    = false;
    bool wroteNames_ = false;
};

// Sends standard output to /dev/null while it lives.
class QuietStdout {
public:
    // Flushing first sends already buffered text to the real console; if dup or open fails, output
    // is left where it was.
    explicit QuietStdout(bool on) {
        if (!on) return;
        std::fflush(stdout);
        saved_         = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDOUT_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStdout() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout&)            = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// trace and folder stay empty: no sixth line in names.dat, and the run happens in the project's
// own folder.
RunFiles runFiles(const std::string& project) {
    return {project,
            withExtension(project, ".kvo"),
            withExtension(project, ".kvp"),
            withExtension(project, ".kvr"),
            {},
            {}};
}

std::string tracePath(const std::string& project) { return withExtension(project, ".trace.csv"); }

// Falls back to "." when /proc/self/exe cannot be read.
std::string executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// For "/opt/k/bin/korven-tools" missing beside the program, "/opt/k/lib/korven/korven-tools" is
// used if it exists; otherwise the given path comes back unchanged, so a later error names it.
std::string besideOrInstalled(const std::string& path) {
    const fs::path beside = path;
    const fs::path installed =
        beside.parent_path().parent_path() / "lib" / "korven" / beside.filename();
    std::error_code ec;
    if (!fs::exists(beside, ec) && fs::exists(installed, ec)) return installed.string();
    return path;
}

RunOutcome runEngineLibrary(const std::string& libraryPath, const RunFiles& files, bool quiet) {
    RunOutcome out;
    // Declared before any early return, so every path below restores the directory and removes a
    // written names.dat.
    RunFolder folder(files.folder.empty() ? fs::path(files.project).parent_path()
                                          : fs::path(files.folder));
    if (!folder.entered()) {
        out.error = "cannot make the project's folder the current directory";
        return out;
    }
    {
        // Binary mode keeps each "\r\n" byte for byte.
        std::ofstream names("names.dat", std::ios::binary | std::ios::trunc);
        names << kVersion << "\r\n"
              << files.project << "\r\n"
              << files.report << "\r\n"
              << files.plot << "\r\n"
              << files.runtime << "\r\n";
        // the engine writes its per-foot trace when names.dat names one on a sixth line
        if (!files.trace.empty()) names << files.trace << "\r\n";
        // Marked before the stream check so a partly written file is still deleted.
        folder.namesWritten();
        if (!names) {
            out.error = "cannot write names.dat in the project's folder";
            return out;
        }
    }
    const std::string path = besideOrInstalled(libraryPath);
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than during the
    // run.
    void* lib              = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        out.error =
            "cannot load the engine library " + libraryPath + (why ? std::string(": ") + why : "");
        return out;
    }
    using Entry = std::int32_t (*)(std::int32_t);
    auto entry  = reinterpret_cast<Entry>(dlsym(lib, "_IKORVEN"));
    if (!entry) {
        dlclose(lib);
        out.error = "the engine library has no entry _IKORVEN";
        return out;
    }
    {
        QuietStdout silence(quiet);
        // The library is called once with 0; silence ends before dlclose.
        out.engineResult = entry(0);
    }
    dlclose(lib);
    // ok only says the call returned; engineResult carries what the engine reported.
    out.ok = true;
    return out;
}

}  // namespace korven::cli
