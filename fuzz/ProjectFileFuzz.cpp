// The project file: whatever the reader takes, the writer writes back so that
// a second read gives the same store and the same file text.
#include "fuzz/FuzzSupport.h"

#include "pelox/files/ProjectFile.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    initCodeTable();
    std::vector<std::string> warnings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DataFileListEntries list =
        applyProjectSettings(SettingsText::parse(text, "p.plx", warnings), *store, "p.plx", warnings);

    const std::string saved = makeProjectSettings(*store, list).serialize();
    std::vector<std::string> again;
    const DataFileListEntries back =
        applyProjectSettings(SettingsText::parse(saved, "p.plx", again), *store, "p.plx", again);
    if (!again.empty()) fuzz::fail("the saved project file gives warnings");
    if (back.names != list.names || back.current != list.current) fuzz::fail("the data-file list changed");
    if (makeProjectSettings(*store, back).serialize() != saved) fuzz::fail("a second save differs");
    return 0;
}
