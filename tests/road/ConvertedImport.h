// An instrument file converted as the converter does it and its DPI file read
// through the import plug-in as pelox does it, for the road tests.
#pragma once

#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace road {

// A fresh folder and the plug-in loaded.
class ConvertedImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("pelox-converted-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(plugin_.load()) << plugin_.library.errorText();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes `input`, converts it with `reader` in one flavour (its boxes go
    // to `notice`) and reads the DPI file with a new project's parameters:
    // the import takes every line of it.
    void convertAndImport(mirvane::ReaderFunction reader, const std::string& input, bool numeric,
                          mirvane::ReaderNotice& notice, MeasureResult& result)
    {
        const std::string data = (folder_ / "job.raw").string(), dpi = (folder_ / "job.dpi").string(),
                          kor = (folder_ / "job.kor").string();
        std::ofstream(data, std::ios::binary) << input;
        {
            mirvane::ScopedReaderNotice recording(notice);
            ASSERT_TRUE(reader(data, kor, dpi, true, numeric));
        }
        initCodeTable();
        auto store = std::make_unique<ProjectStore>();
        MeasureRequest request;
        request.path = dpi;
        request.params = store->params;
        ASSERT_TRUE(callReadMeasure(plugin_, request, CodeTable, result));
        const std::string report = cp1251::toUtf8(result.report);
        ASSERT_EQ(result.readOk, 1) << report;
        ASSERT_EQ(checkMeasureResult(result), "");
        EXPECT_NE(report.find("невъведени редове: 0"), std::string::npos) << report;
    }

    std::filesystem::path folder_;
    ImpxdPlugin plugin_;
};

}  // namespace road
