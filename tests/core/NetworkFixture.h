// Builds a project store with register points, stations and measurements from
// a compact text, in a fresh temporary project folder (with its Results
// folder), and a host that records what the computation asked of the window.
//
//   NetworkFixture net(R"(
//     P 5.0.1  4555000 8500000 500.0 3    # register point: class.type.serial X Y [H [height class]]
//                                         # (height class 3 when H is given, else 0: no height)
//     S 5.0.1  1.50                       # station: number [instrument height [height class]]
//     M 8.0.3  R=0 Z=100 S=1000 Vs=1.5    # measurement of the last station
//     M 8.0.4  R=100.5 D=500 off          # "off": it takes no part
//   )");
//   net.preliminary();                    // initComputation, working copy, Pogi
//
// Numbers are written class.type.serial (8.2.15 is пт15 of class 8) or as
// plain PointNumbers (below 10^6 a detail point). Measurement keys: R, Z, S,
// D, L, h, Vs; each sets the value and the flags that make it take part (a slope
// distance takes part only together with a zenith angle).
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/compute/pogi/PreliminaryProcessing.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class RecordingHost : public ComputeHost {
public:
    struct Message {
        MessageKind kind;
        std::string caption;
        std::string text;  // cp1251
    };
    std::vector<Message> messages;
    int parameterDialogs = 0;
    int waitDepth = 0;
    int waitCalls = 0;

    void showMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        messages.push_back({kind, caption, text});
    }
    void openAdjustmentParameters() override { ++parameterDialogs; }
    void beginWait() override {
        ++waitDepth;
        ++waitCalls;
    }
    void endWait() override { --waitDepth; }
};

// "8.2.15" -> class 8, type 2, serial 15; a plain integer as it stands.
inline std::int32_t pn(const std::string& text) {
    const size_t a = text.find('.');
    if (a == std::string::npos) return static_cast<std::int32_t>(std::stol(text));
    const size_t b = text.find('.', a + 1);
    return makePointNumber(std::stoi(text.substr(0, a)), std::stoi(text.substr(a + 1, b - a - 1)),
                           std::stoi(text.substr(b + 1)));
}

// Does the cp1251 text hold the UTF-8 literal?
inline bool holds(const std::string& cpText, const char* utf8) {
    return cpText.find(cp1251::fromUtf8(utf8)) != std::string::npos;
}

class NetworkFixture {
public:
    std::unique_ptr<ProjectStore> store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    RecordingHost host;
    std::filesystem::path folder;

    explicit NetworkFixture(const std::string& description = "") {
        char pattern[] = "/tmp/pelox-compute-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder / "proj" / "Results");
        std::filesystem::create_directories(folder / "proj" / "Data");
        s.projectPath = (folder / "proj.plx").string();
        s.projectOpen = 1;
        initCodeTable();
        resetLargeDifferenceNote();
        s.stations[1].first = 1;
        add(description);
    }
    ~NetworkFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Adds the lines of a description (see the top of this file).
    void add(const std::string& description) {
        std::istringstream in(description);
        std::string line;
        while (std::getline(in, line)) {
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string kind;
            if (!(words >> kind)) continue;
            std::vector<std::string> w;
            for (std::string x; words >> x;) w.push_back(x);
            if (kind == "P") point(w);
            if (kind == "S") station(w);
            if (kind == "M") measure(w);
        }
    }

    // The preliminary-processing command: 1 when Pogi finished.
    int preliminary() { return runPreliminaryProcessing(s, host); }

    std::string listing(const char* name = "Pogi.lis") const {
        std::ifstream in(folder / "proj" / "Results" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Stn row of a point number, 0 when none.
    int row(const std::string& number) const {
        const std::int32_t n = pn(number);
        for (int i = 1; i < s.networkPointCount; ++i)
            if (s.Stn[i].number == n) return i;
        return 0;
    }

    // Computation tables written directly, as Pogi's steps see them: Stn rows
    // with these numbers (no coordinates, no height, no measurements).
    void stn(const std::vector<std::string>& numbers) {
        initComputation(s);
        s.networkPointCount = static_cast<int>(numbers.size()) + 1;
        for (int i = 1; i <= s.networkPointCount; ++i) {
            NetworkPoint& p = s.Stn[i];
            p = NetworkPoint{};
            p.number = i < s.networkPointCount ? pn(numbers[static_cast<size_t>(i) - 1]) : 0;
            p.H = 100000.0;
            p.orientation = -10.0;
            p.heightClass = s.params.Klasv;
            p.firstDpi = 1;
        }
    }

    // Appends a Dpi row "target key=value ..." to the block of Stn row
    // `station` (call in station order). Absent values get their sentinels;
    // the target row is the first row with the target's number.
    void dpi(int station, const std::string& text) {
        std::istringstream words(text);
        std::string target;
        words >> target;
        const int r = s.Stn[s.networkPointCount].firstDpi;
        MeasureRecord m{};
        m.target = pn(target);
        m.targetRow = m.target >= 1000000 ? row(target) : 0;
        m.direction = -1.0;
        m.heightDiff = 100000.0;
        m.signalHeight = -16.0f;
        for (std::string w; words >> w;) {
            const size_t eq = w.find('=');
            const std::string key = w.substr(0, eq);
            const double v = std::stod(w.substr(eq + 1));
            if (key == "R") m.direction = v;
            if (key == "Z") m.zenith = v;
            if (key == "S") m.slopeDistance = v;
            if (key == "D") m.horizDistance = v;
            if (key == "h") m.heightDiff = v;
            if (key == "Vs") m.signalHeight = static_cast<float>(v);
        }
        s.Dpi[r] = m;
        for (int i = station + 1; i <= s.networkPointCount; ++i) ++s.Stn[i].firstDpi;
    }

private:
    void point(const std::vector<std::string>& w) {
        PointRecord r{};
        r.number = registerNumberOf(pn(w.at(0)));
        r.X = std::stod(w.at(1));
        r.Y = std::stod(w.at(2));
        r.H = w.size() > 3 ? std::stod(w[3]) : 100000.0;
        r.heightClass = w.size() > 4 ? std::stoi(w[4]) : (w.size() > 3 ? 3 : 0);
        const int at = s.findPoint(r.number);
        s.insertPointAt(r, at < 0 ? -at : at);
    }

    void station(const std::vector<std::string>& w) {
        const int st = s.stationCount;
        StationRecord& r = s.stations[st];
        r.number = pn(w.at(0));
        r.instrumentHeight = w.size() > 1 ? std::stof(w[1]) : 0.0f;
        r.heightClass = w.size() > 2 ? std::stoi(w[2]) : 6;
        r.flags = stationFlags::TakesPart;
        const int next = r.first;
        s.stationCount = st + 1;
        s.stations[st + 1].first = next;
    }

    void measure(const std::vector<std::string>& w) {
        using namespace measureFlags;
        const int row = s.stations[s.stationCount].first;
        MeasureRecord m{};
        m.target = pn(w.at(0));
        m.flags = TakesPart;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "off") {
                m.flags &= ~TakesPart;
                continue;
            }
            const size_t eq = w[i].find('=');
            const std::string key = w[i].substr(0, eq);
            const double v = std::stod(w[i].substr(eq + 1));
            if (key == "R") m.direction = v, m.flags |= DirectionMeasured | DirectionInPlan;
            if (key == "Z") m.zenith = v, m.flags |= ZenithMeasured | ZenithInPlan;
            if (key == "S") m.slopeDistance = v, m.flags |= SlopeMeasured | SlopeInPlan;
            if (key == "D") m.horizDistance = v, m.flags |= HorizMeasured | HorizInPlan;
            if (key == "L") m.horizDistance = v, m.flags |= HorizMeasured;
            if (key == "h") m.heightDiff = v, m.flags |= HeightDiffMeasured | HeightDiffInHeight;
            if (key == "Vs") m.signalHeight = static_cast<float>(v), m.flags |= SignalHeightGiven;
        }
        s.measurements[row] = m;
        s.stations[s.stationCount].first = row + 1;
    }
};

// Computation tables written directly (NetworkFixture::stn, dpi) with
// Results/Pogi.lis open, for testing one step of Pogi at a time.
struct StepTables {
    NetworkFixture net;
    ProjectStore& s = net.s;
    explicit StepTables(const std::vector<std::string>& numbers) {
        net.stn(numbers);
        listingOpen = openListing(s, "Pogi.lis");
    }
    ~StepTables() { closeListing(s); }
    // The listing written so far (closes it).
    std::string listing() {
        closeListing(s);
        return net.listing();
    }
    const MeasureRecord& row(int r) const { return s.Dpi[r]; }
    bool listingOpen = false;
};
