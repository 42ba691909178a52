// Linked into every test program: the defaults a test run needs, set before main so that
// running a test program by hand behaves as it does under CTest. Values already in the
// environment win.
#include <cstdlib>

namespace {
struct TestDefaults {
    TestDefaults()
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);   // llvmpipe: the same pixels on every machine
        setenv("ALSOFT_DRIVERS", "null", 0);       // a working audio device that plays nothing
        setenv("CORVANE_NO_MESSAGE_BOX", "1", 0);  // a message box would block a headless run
    }
};
const TestDefaults testDefaults;
}  // namespace
