// Levelling networks written straight into the computation tables, as Pogi
// leaves them: Stn rows with number, coordinates, height and height class,
// and the averaged height differences (and zenith angles) of each point.
#pragma once

#include "core/NetworkFixture.h"

#include "pelox/compute/core/ComputeConstants.h"

#include <string>
#include <vector>

struct HeightLink {
    int from, to;   // Stn rows
    double h;       // [m]
    double s;       // [m]
    int k = 1;      // sets
};

struct ZenithRow {
    int from, to;
    double z;       // [gon]
};

class LevellingNetwork : public NetworkFixture {
public:
    // Points: "class.type.serial X Y H heightClass" (H 100000: none).
    struct Point {
        std::string number;
        double X, Y, H;
        int heightClass;
    };

    explicit LevellingNetwork(const std::vector<Point>& points, int Klasv = 6) {
        std::vector<std::string> numbers;
        for (const Point& p : points) numbers.push_back(p.number);
        stn(numbers);
        s.params.Klasv = Klasv;
        for (size_t i = 0; i < points.size(); ++i) {
            NetworkPoint& P = s.Stn[i + 1];
            P.X = points[i].X;
            P.Y = points[i].Y;
            P.H = points[i].H;
            P.heightClass = points[i].heightClass;
        }
        geometric(2.0, 2.0);
        s.heightStage = 1;
    }

    // Geometric levelling, weight model 0: p = m0h^2 / (mdh^2 s / 1000).
    void geometric(double mdh, double m0hSquared) {
        s.trigLevelling = 0;
        s.heightWeightModel = 0;
        s.params.mdh = static_cast<float>(mdh);
        s.m0hSquared = m0hSquared;
    }

    // Rows of each point in Stn order; the sentinel row holds the number of
    // single values.
    void heightDiffs(const std::vector<HeightLink>& links) {
        const int N = s.networkPointCount;
        int r = 1, values = 0;
        for (int i = 1; i <= N; ++i) {
            s.Stn[i].firstNh = r;
            if (i == N) break;
            for (const HeightLink& l : links)
                if (l.from == i) {
                    NhRow& row = s.Nh[r++];
                    row = NhRow{};
                    row.n = l.to;
                    row.k = l.k;
                    row.h = l.h;
                    row.s = l.s;
                    values += l.k;
                }
        }
        s.Nh[r] = NhRow{};
        s.Nh[r].k = values;
    }

    void zeniths(const std::vector<ZenithRow>& rows) {
        const int N = s.networkPointCount;
        int r = 1;
        for (int i = 1; i <= N; ++i) {
            s.Stn[i].firstNz = r;
            if (i == N) break;
            for (const ZenithRow& z : rows)
                if (z.from == i) {
                    s.Nz[r] = NzRow{};
                    s.Nz[r].n = z.to;
                    s.Nz[r].k = 1;
                    s.Nz[r++].z = z.z;
                }
        }
    }
};
