// A plan network built straight into the computation tables, as the
// preliminary processing leaves them: Stn sorted with the given points first,
// Np sorted by direction within each station, Nd in target order, sentinel
// rows. Observations are exact unless an error is given.
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/store/ProjectStore.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace popmtest {

constexpr double RHO = 200.0 / 3.14159265358979323846;

double azimuthGon(double dX, double dY);

class PlanNetwork {
public:
    PlanNetwork();
    ~PlanNetwork();

    // Points in row order: every given point before the first new point.
    // `withCoordinates` stores the true coordinates in Stn.
    int addGiven(double X, double Y, bool withCoordinates = true);
    int addNew(double X, double Y, bool withCoordinates = false);

    // Direction from station st to target tg (error in gon), distance (error in m).
    void direction(int st, int tg, double error = 0.0);
    void distance(int st, int tg, double error = 0.0);
    // Directions both ways and the distance from a to b.
    void link(int a, int b);

    // Fills the tables; planStage 1. Call once after the observations.
    ProjectStore& build();

    ProjectStore& store() { return *s_; }
    double trueX(int i) const { return points_[i].X; }
    double trueY(int i) const { return points_[i].Y; }
    // The orientation the directions of station i were generated with.
    static double trueOrientation(int i);
    // Listing of the stage written last, read back (cp1251 bytes).
    std::string readListing(const char* name) const;
    std::string folder() const { return folder_; }

private:
    struct Point {
        double X, Y;
        bool given, withCoordinates;
    };
    struct Observation {
        int st, tg;
        double error;
    };
    std::unique_ptr<ProjectStore> s_;
    std::vector<Point> points_{Point{0, 0, false, false}};
    std::vector<Observation> directions_, distances_;
    std::string folder_;
};

// A road survey line: given points A, B and C almost on one line, D off it
// and oriented, and new point U 1.5 m beside the line at (5001.5, 5100).
// The distances from A and B cross at U and at its mirror image (4998.5,
// 5100); C's distance (4 mm long) fits the mirror image better by 3 mm, less
// than its own error, so only a direction from D to U tells them apart.
struct RoadSurveyLine {
    int A, B, C, D, U;
    // minAngleLinear is set to 1 gon: the angle at U is about 2 gon.
    explicit RoadSurveyLine(PlanNetwork& net)
        : A(net.addGiven(5000.0, 5000.0)), B(net.addGiven(5000.0, 5200.0)), C(net.addGiven(5000.3, 5400.0)),
          D(net.addGiven(5100.0, 5160.0)), U(net.addNew(5001.5, 5100.0)) {
        net.distance(A, U);
        net.distance(B, U);
        net.distance(C, U, 0.004);
        net.direction(D, A);
    }
    // After net.build(): the parameters and the orientation at D.
    void prepare(ProjectStore& s) const {
        s.params.minAngleLinear = 1.0f;
        s.Stn[D].orientation = PlanNetwork::trueOrientation(D);
    }
};

// Records the message boxes.
class RecordingHost : public ComputeHost {
public:
    void showMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        messages.emplace_back(caption, text);
        kinds.push_back(kind);
    }
    void openAdjustmentParameters() override {}
    void beginWait() override {}
    void endWait() override {}
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<MessageKind> kinds;
};

// Occurrences of the UTF-8 text (converted to cp1251) in the cp1251 text.
int countOf(const std::string& cpText, const char* utf8);

}  // namespace popmtest
