// The whole chain of "Всичко" on the example project with the data file
// replaced by the input: whatever the data-file reader takes, every stage
// ends without a crash.
#include "fuzz/FuzzSupport.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <filesystem>
#include <memory>

namespace {

class QuietHost : public ComputeHost {
public:
    void showMessage(MessageKind, const std::string&, const std::string&) override {}
    void openAdjustmentParameters() override {}
    void beginWait() override {}
    void endWait() override {}
};

// A copy of the example project in the scratch folder; its project file.
const std::string& examplePlx() {
    static const std::string plx = [] {
        namespace fs = std::filesystem;
        const fs::path work = fuzz::scratchFolder();
        fs::copy(PELOX_SOURCE_DIR "/examples", work, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return (work / "Primer.plx").string();
    }();
    return plx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    store->resetProject();
    initCodeTable();
    const std::string& plx = examplePlx();
    DataFileListEntries list;
    std::vector<std::string> warnings;
    if (!readProjectFile(*store, plx, list, warnings).ok() ||
        !readPointFile(*store, fuzz::scratchFolder() + "/Primer/Data/Primer.kor").ok())
        fuzz::fail("the example project cannot be read");
    store->projectPath = plx;
    if (!readDataFile(*store, fuzz::writeInput("chain.pxd", data, size)).ok()) return 0;
    initComputation(*store);
    QuietHost host;
    runAllStages(*store, host);
    return 0;
}
