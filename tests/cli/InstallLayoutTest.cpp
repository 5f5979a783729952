// An installed korven finds the engine in ../lib/korven when none sits beside it, and one beside
// it still wins (the build tree).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/TestFiles.h"

namespace fs = std::filesystem;
using korven::test::ScratchDir;

namespace {

// Describes one install prefix: whether the engine library sits in bin beside korven, whether it
// sits in lib/korven, the exit status korven must give, and text its combined output must contain.
struct Layout {
    const char* name;
    bool beside, installed;
    int status;            ///< exit status of korven run
    const char* expected;  ///< text its output must hold
};

// Starts from / so the engine cannot be found relative to the working directory, and merges stderr
// into out with 2>&1. It returns the exit code, or -1 when popen fails or the child did not exit
// normally.
int run(const fs::path& program, const fs::path& project, std::string& out,
        const std::string& command = "run --quiet") {
    const std::string cmd =
        "cd / && " + program.string() + " " + command + " " + project.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int st = p ? pclose(p) : -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace

TEST(InstallLayout, ProgramFindsTheEngineBesideItOrInLibKorven) {
    const Layout layouts[] = {
        {"installed", false, true, 0, "Report:"},
        {"build tree", true, false, 0, "Report:"},
        {"both (the one in lib/korven is damaged, so only the one beside can run)", true, true, 0,
         "Report:"},
        {"neither", false, false, 2, "bin/Korven2012_DLL.so"},
    };
    const fs::path built = KORVEN_BIN_DIR;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        // A fresh prefix for each layout keeps the copies made for one case out of the next.
        ScratchDir prefix("korven-prefix");
        fs::create_directories(prefix.path() / "bin");
        fs::create_directories(prefix.path() / "work");
        fs::copy_file(built / "korven", prefix.path() / "bin/korven");
        if (l.beside)
            fs::copy_file(built / "Korven2012_DLL.so", prefix.path() / "bin/Korven2012_DLL.so");
        if (l.installed) {
            fs::create_directories(prefix.path() / "lib/korven");
            const fs::path lib = prefix.path() / "lib/korven/Korven2012_DLL.so";
            // Here the lib/korven file is plain text, so a successful run shows that korven loaded
            // the copy beside it.
            if (l.beside)
                korven::test::writeText(lib, "not a library");
            else
                fs::copy_file(built / "Korven2012_DLL.so", lib);
        }
        const fs::path project = prefix.path() / "work/pier.kvd";
        fs::copy_file(fs::path(KORVEN_SOURCE_DIR) / "examples/bridge-clay-design-load.kvd",
                      project);
        std::string out;
        // In the "neither" case the output must name the library path beside korven.
        EXPECT_EQ(run(prefix.path() / "bin/korven", project, out), l.status) << out;
        EXPECT_NE(out.find(l.expected), std::string::npos) << out;
        // The .kvo output beside the project must exist exactly when the run is expected to
        // succeed.
        EXPECT_EQ(fs::exists(prefix.path() / "work/pier.kvo"), l.status == 0);
    }
}

// korven starts without Qt and hands export, sweep and plot to korven-tools
TEST(InstallLayout, ExportIsHandedToTheToolsInLibKorven) {
    const fs::path built = KORVEN_BIN_DIR;
    for (const bool tools : {true, false}) {
        SCOPED_TRACE(tools ? "korven-tools installed" : "no korven-tools");
        ScratchDir prefix("korven-prefix");
        fs::create_directories(prefix.path() / "bin");
        fs::create_directories(prefix.path() / "lib/korven");
        fs::create_directories(prefix.path() / "work");
        fs::copy_file(built / "korven", prefix.path() / "bin/korven");
        // The engine is always installed in lib/korven; only korven-tools varies between the two
        // cases.
        fs::copy_file(built / "Korven2012_DLL.so", prefix.path() / "lib/korven/Korven2012_DLL.so");
        if (tools) fs::copy_file(built / "korven-tools", prefix.path() / "lib/korven/korven-tools");
        const fs::path project = prefix.path() / "work/pier.kvd";
        fs::copy_file(fs::path(KORVEN_SOURCE_DIR) / "examples/bridge-clay-design-load.kvd",
                      project);
        std::string out;
        const int status = run(prefix.path() / "bin/korven", project, out, "export --format csv");
        if (tools) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_TRUE(fs::exists(prefix.path() / "work/pier.kvo")) << out;  // it ran first
        } else {
            EXPECT_EQ(status, 2) << out;
            EXPECT_NE(out.find("cannot start"), std::string::npos) << out;
            EXPECT_NE(out.find("korven-tools"), std::string::npos) << out;
        }
    }
}
