// Linked into every test program: the defaults a test run needs, set before main so that
// running a test program by hand behaves as it does under CTest. Values already in the
// environment win.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct TestDefaults {
    TestDefaults()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);   // llvmpipe: the same pixels on every machine
        setenv("ALSOFT_DRIVERS", "null", 0);       // a working audio device that plays nothing
        setenv("CORVANE_NO_MESSAGE_BOX", "1", 0);  // a message box would block a headless run
        // Settings go to a scratch folder of the program's own (games it starts inherit it),
        // never to the player's ~/.config. Tests that look at settings name their own folder.
        if (std::getenv("CORVANE_CONFIG_DIR") == nullptr) {
            char pattern[] = "/tmp/corvane-test-config-XXXXXX";
            if (const char* made = mkdtemp(pattern)) {
                configFolder = made;
                setenv("CORVANE_CONFIG_DIR", made, 1);
            }
        }
    }
    ~TestDefaults()
    {
        // Only the folder this process made: a copy of the program it started inherits it.
        if (!configFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(configFolder, ignored);
        }
    }
    std::string configFolder;
};
const TestDefaults testDefaults;
}  // namespace
