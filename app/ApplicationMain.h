#pragma once
// The application main: the program-wide services in their fixed order, the one application
// object, the framework's run loop, and the program-wide objects deleted in their fixed order.
// Also the one-time probe of the memory sizes and the missing-data-folder alert.

#include <cstdint>
#include <functional>
#include <memory>

class TFontFace;
class TXApplication;
struct MEMORYSTATUSEX;

// The memory sizes in bytes, held at 0xFFFFFFFF for their 32-bit readers (the true total goes to
// RecordTotalPhysicalMemory).
extern uint32_t gTotalPhysicalMemory;
extern uint32_t gTotalPageFile;
extern bool gSystemInfoRead;
// The font of object labels (made by the main, deleted at its teardown).
extern TFontFace* gLabelFont;

class TApplicationMain {
public:
    // The whole run: true after a normal quit (exit code 0), false when the start failed. Ends
    // the program with 1 through ShowDataFolderAlert when the data folder is missing, before any
    // application object exists.
    static bool Run();

    // Reads the memory sizes and the system family once; a second call after both sizes are known
    // does nothing.
    static void ReadSystemInfo();
    // The figures of one reading, saturated at 0xFFFFFFFF (the 64-bit total is recorded whole).
    static void RecordSystemMemory(const MEMORYSTATUSEX& status);
    // Forgets the reading (tests).
    static void ResetSystemInfoForTesting();

    // Night vision's red filter over the display's colour ramp, at the preferred level of the
    // running application.
    static void InstallNightVisionFilter();

    // The teardown after the run loop, steps a to i: the layer-handler list outlives the
    // application, the label font and the texture cache, and goes right after them.
    static void TearDown(std::unique_ptr<TXApplication> application);
};

// The alert of 10030 items 2 and 3 with its one button (item 25), then the end with exit code 1.
[[noreturn]] void ShowDataFolderAlert();
