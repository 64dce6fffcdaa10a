// Helpers of the exchange-file tests: a host that answers the writers'
// questions and records their boxes, a writer run into a fresh temporary
// file whose bytes come back, expected texts from UTF-8 literals, and a small
// builder of the computation tables (network points, directions, height
// differences).
#pragma once

#include "files/FileTestSupport.h"
#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace exporttest {

class Host : public ExportHost {
public:
    bool answer = true;                      // OK to every question
    std::vector<std::string> questions;      // texts, UTF-8
    std::vector<std::string> informations;   // "caption|text", UTF-8
    std::vector<std::string> errors;         // "caption|text", UTF-8
    std::vector<std::vector<std::string>> written;  // each export said done, with its files
    int waitDepth = 0;

    bool askOkCancel(const std::string& caption, const std::string& text) override {
        EXPECT_EQ(caption, "PELOX");
        questions.push_back(cp1251::toUtf8(text));
        return answer;
    }
    void showInformation(const std::string& caption, const std::string& text) override {
        informations.push_back(caption + "|" + cp1251::toUtf8(text));
    }
    void showError(const std::string& caption, const std::string& text) override {
        errors.push_back(cp1251::toUtf8(caption) + "|" + cp1251::toUtf8(text));
    }
    void exportWritten(const std::vector<std::string>& paths) override { written.push_back(paths); }
    void beginWait() override { ++waitDepth; }
    void endWait() override { --waitDepth; }
    std::tm today() const override {
        std::tm day{};
        day.tm_mday = 5;
        day.tm_mon = 2;  // March
        day.tm_year = 2026 - 1900;
        return day;
    }
};

// The bytes a writer leaves in a file of its own (opened and closed here, as
// the export command does); `result` receives what the writer returned.
template <typename Writer>
std::string written(Writer writer, bool* result = nullptr) {
    filetest::TempDir dir;
    const std::string path = dir.file("export.txt");
    TextFile file;
    EXPECT_TRUE(file.open(path));
    const bool r = writer(file);
    if (result) *result = r;
    EXPECT_TRUE(file.close());
    return filetest::readBytes(path);
}

// A UTF-8 text as the file holds it: cp1251 bytes, lines ended by CR LF.
inline std::string file(const std::string& utf8) {
    const std::string cp = cp1251::fromUtf8(utf8);
    std::string out;
    for (char c : cp) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::unique_ptr<ProjectStore> newStore() {
    initCodeTable();
    auto s = std::make_unique<ProjectStore>();
    s->projectOpen = 1;
    return s;
}

inline void addRegisterPoint(ProjectStore& s, std::uint32_t number, double X, double Y, double H = 100000.0,
                             int heightClass = 0, float mx = 0, float my = 0, float r = 0, float mh = 0) {
    PointRecord p{};
    p.number = number;
    p.X = X;
    p.Y = Y;
    p.H = H;
    p.heightClass = heightClass;
    p.mx = mx;
    p.my = my;
    p.r = r;
    p.mh = mh;
    ASSERT_EQ(s.insertPointAt(p, s.br_points + 1), REGISTER_OK);
}

// Network points in row order with their averaged directions and height
// differences (rows of each station in the order given).
struct Network {
    struct Point {
        std::int32_t number;
        double X, Y, H;
        int heightClass;
    };
    std::vector<Point> points;                    // rows 1..
    std::vector<std::pair<int, int>> directions;  // (station row, target row)
    std::vector<std::pair<int, int>> heights;     // (station row, target row)
    int firstNewPoint = 1;

    void into(ProjectStore& s) const {
        const int N = static_cast<int>(points.size()) + 1;
        s.networkPointCount = N;
        s.firstNewPoint = firstNewPoint;
        int np = 1, nh = 1;
        for (int i = 1; i <= N; ++i) {
            NetworkPoint& p = s.Stn[i];
            p = NetworkPoint{};
            p.firstNp = np;
            p.firstNh = nh;
            p.firstNd = p.firstNz = p.firstDpi = 1;
            if (i == N) break;
            const Point& q = points[static_cast<size_t>(i - 1)];
            p.number = q.number;
            p.X = q.X;
            p.Y = q.Y;
            p.H = q.H;
            p.heightClass = q.heightClass;
            p.orientation = 0.0;
            for (const auto& d : directions)
                if (d.first == i) s.Np[np++] = NpRow{d.second, 1, 0.0, 0.0f, 0.0f, 0.0f};
            for (const auto& h : heights)
                if (h.first == i) s.Nh[nh++] = NhRow{h.second, 1, 0.0, 100.0, 0.0f, 0.0f};
        }
    }
};

// Given тт1 and пт2 (class 4), new нр3 and 7 (class 5, height class 9).
// Directions 1<->2 (between given points), 1<->3 and 4->3 only; height
// differences 1->3 only and 3<->4. Extent X 4,701,234 .. 4,703,900,
// Y 8,502,000 .. 8,503,000. Plan adjustment done; Klasv 5.
inline std::unique_ptr<ProjectStore> drawingNetwork() {
    auto s = newStore();
    s->commDat.object = cp1251::fromUtf8("Тест");
    s->commDat.executor = cp1251::fromUtf8("Фирма");
    s->commDat.user = cp1251::fromUtf8("Иван");
    s->params.EKNM = 0;
    s->params.Klasv = 5;
    Network net;
    net.points = {{makePointNumber(4, 1, 1), 4701234.0, 8502000.0, 500.0, 3},
                  {makePointNumber(4, 2, 2), 4701300.0, 8502100.0, 100000.0, 0},
                  {makePointNumber(5, 5, 3), 4703900.0, 8503000.0, 510.25, 9},
                  {makePointNumber(5, 0, 7), 4702000.0, 8502500.0, 505.0, 9}};
    net.directions = {{1, 2}, {1, 3}, {2, 1}, {3, 1}, {4, 3}};
    net.heights = {{1, 3}, {3, 4}, {4, 3}};
    net.firstNewPoint = 3;
    net.into(*s);
    s->planStage = 3;
    return s;
}

// A quadrilateral with one diagonal, every direction observed both ways, so
// that two triangles close. Plan adjustment done.
inline std::unique_ptr<ProjectStore> closedTriangles() {
    auto s = newStore();
    Network net;
    net.points = {{makePointNumber(4, 1, 1), 1000.0, 1000.0, 0.0, 0},
                  {makePointNumber(4, 1, 2), 1000.0, 1400.0, 0.0, 0},
                  {makePointNumber(5, 2, 3), 1400.0, 1400.0, 0.0, 0},
                  {makePointNumber(5, 2, 4), 1400.0, 1000.0, 0.0, 0}};
    net.directions = {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 3}};
    net.firstNewPoint = 3;
    net.into(*s);
    s->planStage = 3;
    return s;
}

// Appends a detail point (detailPointCount counts the rows plus 1).
inline void addDetail(ProjectStore& s, std::int32_t number, double X, double Y, double H, const char* code = "") {
    if (s.detailPointCount < 1) s.detailPointCount = 1;
    DetailPoint& d = s.detailPoints[s.detailPointCount++];
    d = DetailPoint{};
    d.number = number;
    d.X = X;
    d.Y = Y;
    d.H = H;
    std::strncpy(d.code, code, sizeof d.code - 1);
}

}  // namespace exporttest
