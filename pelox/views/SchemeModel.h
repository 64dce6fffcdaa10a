// The drawing model of the network scheme: one record per drawn point,
// closed-figure label and map-sheet cell, one link per drawn line, the
// error-ellipse table and the extent. It is built from the project store and
// holds integer model units of 1/3250 m, so that at scale 1 : s a model
// coordinate divided by s is a pixel offset from the extent centre. No
// widgets: the view paints it, the queries read it.
#pragma once

#include "pelox/views/SchemeColours.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProjectStore;

namespace scheme {

// Bits of the drawing flags (0x20 is not used).
enum DrawingFlag : int {
    SCHEME_BASE = 0x1,
    SCHEME_PLAN = 0x2,
    SCHEME_LEVELLING = 0x4,
    DRAW_DETAIL = 0x8,
    DRAW_HEIGHTS = 0x10,
    DRAW_CLOSED_FIGURES = 0x40,
    DRAW_ELLIPSES_READY = 0x80,
    DRAW_ELLIPSES = 0x100,
    DRAW_SHEETS_POSSIBLE = 0x200,
    DRAW_SHEETS = 0x400,
    DRAW_COMPLEX_LINES = 0x800,
};
// The bits kept in the settings ("DrawingFlag").
constexpr int PERSISTED_FLAGS = DRAW_HEIGHTS | DRAW_COMPLEX_LINES;

enum ColourMode : int { COLORMODE_TYPE = 1, COLORMODE_CLASS = 2, COLORMODE_GIVEN_NEW = 3 };

constexpr double UNITS_PER_METRE = 3250.0;
constexpr double MAX_SCALE = 1500000.0;
constexpr int NAME_SIZE = 28;
constexpr std::uint8_t TYPE_DETAIL = 28;
constexpr std::uint8_t TYPE_SHEET = 10;
constexpr int CODED_LINK_BASE = 100;

struct DrawingRecord {
    std::int32_t position = 0;  // register position (geodetic base only)
    char name[NAME_SIZE] = {};  // cp1251 label, NUL-terminated
    std::int32_t modelX = 0;    // east, model units from the centre
    std::int32_t modelY = 0;    // south, model units from the centre
    double screenX = 0.0;       // modelX / scale
    double screenY = 0.0;
    double height = 0.0;        // [m]
    std::uint8_t type = 0;
    std::uint8_t cls = 0;
    std::int8_t labelDy = 0;    // label offset [px]
    Colour colour = 0;
    // False for a point of the levelling alone (no plan position, no
    // direction or distance joins it): no drawing shows it or its links.
    bool drawn = true;
};

// Link types: 0 both directions and a distance (levelling: both ways),
// 1 one direction without distance (levelling: one way), 2 one direction with
// a distance, 3 both directions without distance, 4 distance only; +5 between
// two given points; CODED_LINK_BASE + line code for coded survey lines.
struct DrawingLink {
    std::int32_t from = 0;
    std::int32_t to = 0;
    Colour colour = 0;
    std::uint8_t type = 0;
};

// a cos t, a sin t, b cos t, b sin t of one new point [mm]: a, b the
// semi-axes, t the major axis's angle from east, counter-clockwise with north
// up (t = 90 degrees - Fi, Fi the bearing of the listing). The painter puts
// the point of parameter theta at screen offset
// (a cos t cos theta + b sin t sin theta, b cos t sin theta - a sin t cos theta).
struct EllipseEntry {
    float acos = 0, asin = 0, bcos = 0, bsin = 0;
};

// What rebuild reports: result 1 complete, 0 nothing drawn or a message; the
// message (cp1251) goes into the error box "Грешка:" when not empty.
struct RebuildResult {
    int result = 0;
    std::string message;
};

class SchemeModel {
public:
    // Records 0..recordCount (record 0 holds the extent size, recordCount the
    // far corner of the sheet grid) and links 1..lineCount.
    std::vector<DrawingRecord> records;
    std::vector<DrawingLink> links;
    std::vector<EllipseEntry> ellipses;  // Stn rows firstNewPoint.. in order
    int firstEllipseRow = 0;

    int pointEnd = 1;
    int detailEnd = 1;
    int labelEnd = 1;
    int recordCount = 1;
    int lineCount = 0;

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    double centreX = 0, centreY = 0;

    SchemeModel();

    // Builds the whole model from the store. `flags` gets
    // DRAW_SHEETS_POSSIBLE when the grid can be built and loses
    // DRAW_ELLIPSES_READY; the colours of `colourMode` are applied.
    RebuildResult rebuild(ProjectStore& s, int& flags, int colourMode, const DerivedColours& colours);

    // Colours of the points, detail points and links for the mode.
    void applyColourMode(const ProjectStore& s, int flags, int mode, const DerivedColours& colours);

    // The ellipse table of the new points; false with the message (cp1251)
    // and its caption when there are none.
    bool computeEllipses(const ProjectStore& s, std::string& caption, std::string& message);

    // screenX, screenY of records 1..recordCount-1 for the scale.
    void placeOnScreen(double scale);

    // Model position of a record (0 for an index outside the records).
    const DrawingRecord* record(int i) const;
    // The first link joining records a and b either way, 0 when none.
    int linkBetween(int a, int b) const;

    // Width (Y range) and height (X range) of the extent in model units.
    double extentWidth() const;
    double extentHeight() const;

private:
    void clear();
    void setCentre();
    void buildRegisterPoints(const ProjectStore& s);
    void buildNetworkPoints(const ProjectStore& s);
    void buildNetworkAndDetailPoints(const ProjectStore& s);
    void buildLinks(const ProjectStore& s, int flags);
    void buildFigureLabels(ProjectStore& s, int flags, const DerivedColours& colours);
    void buildSheetGrid(const ProjectStore& s);
    void placeLabels(const ProjectStore& s, int flags);
    void addLink(int from, int to, int type, Colour colour = 0);
    DrawingRecord& appendRecord();
};

// Model units of a coordinate difference [m], held inside the 32-bit range.
std::int32_t toModel(double metres);

// The record's name from a number.
void setRecordName(DrawingRecord& r, const char* text);

}  // namespace scheme
