/*
 * Converts between the stored flag word and the check boxes, and turns typed scales, extents and
 * file paths into what the dialog shows or keeps. The functions hold no state and use no widgets;
 * text width comes in through a callback. Unusable numbers are replaced by defaults, not reported.
 */
#include "pelox/views/CadDialogOptions.h"

#include "pelox/dialogs/NumberText.h"

#include <cmath>
#include <cstdio>

using namespace cadFlags;

CadChecks cadChecksFromFlags(int flags, bool system1970)
{
    CadChecks c;
    c.frame = flags & Frame;
    c.basePoints = flags & BasePoints;
    c.heights = flags & Heights;
    c.planLinks = flags & PlanLinks;
    c.levelLinks = flags & LevelLinks;
    // One box stands for two bits, and either one checks it.
    c.closedFigures = flags & (TraverseNumbers | LevelLineNumbers);
    c.mapSheets = system1970 && (flags & MapSheets);
    c.surveyPoints = flags & SurveyPoints;
    c.constructionPoints = flags & ConstructionPoints;
    c.lines = flags & Lines;
    c.signs = flags & Signs;
    c.byQuarters = flags & ByQuarters;
    return c;
}

int cadFlagsFromChecks(const CadChecks& c)
{
    int flags = 0;
    if (c.frame)
        flags |= Frame;
    if (c.basePoints)
        flags |= BasePoints;
    if (c.heights)
        flags |= Heights;
    if (c.planLinks)
        flags |= PlanLinks;
    if (c.levelLinks)
        flags |= LevelLinks;
    // Without its links the box leaves no bit, so it comes back unchecked. Frame, plan links,
    // closed figures and profiles give 0x1 + 0x4 + 0x10 + 0x800 = 0x815.
    if (c.closedFigures && c.planLinks)
        flags |= TraverseNumbers;
    if (c.closedFigures && c.levelLinks)
        flags |= LevelLineNumbers;
    if (c.mapSheets)
        flags |= MapSheets;
    if (c.surveyPoints)
        flags |= SurveyPoints;
    if (c.constructionPoints)
        flags |= ConstructionPoints;
    if (c.lines)
        flags |= Lines;
    if (c.signs)
        flags |= Signs;
    flags |= c.byQuarters ? ByQuarters : ByProfiles;
    return flags;
}

bool isScriptTitle(const std::string& title)
{
    const std::string::size_type at = title.find("SCRIPT");
    return at != std::string::npos && at > 0;
}

const char* cadDefaultCnvFile()
{
    return "cnv.cnv";
}

int readCadScale(const std::string& text)
{
    const long scale = readInteger(text);
    return scale > 0 ? static_cast<int>(scale) : 0;
}

std::string sheetSizeText(double dX, double dY, int scale)
{
    const double x = std::isfinite(dX) ? dX : 0.0;
    const double y = std::isfinite(dY) ? dY : 0.0;
    const double s = scale > 0 ? scale : CAD_DEFAULT_SCALE;
    char size[96];
    // Metres times 100 are centimetres, divided by the scale: dX = 500, dY = 800 at 1:1000 gives "
    // 80.0 x 50.0 cm".
    std::snprintf(size, sizeof size, " %.1lf x %.1lf cm", y * 100.0 / s, x * 100.0 / s);
    return std::string(" Размер на листа при зададения мащаб: ") + size;
}

std::string withCadExtension(const std::string& path, int patternIndex)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The search starts after the last slash, so the dot in "/data.v1/plan" does not count as an
    // extension.
    if (path.empty() || path.find('.', nameStart) != std::string::npos)
        return path;
    return patternIndex == 0 ? path + ".cad" : path;
}

std::string fitPathText(const std::string& text, int available, const std::function<int(const std::string&)>& widthOf)
{
    if (widthOf(text) <= available - 7)
        return text;
    // With 10 per character and available = 100, room is 100 - 30 - 7 = 63, so "/home/a/plan.cad"
    // becomes "...an.cad". If not even one character fits, only "..." is returned.
    const int room = available - widthOf("...") - 7;
    // Start of each character (never a UTF-8 continuation byte).
    std::string::size_type best = text.size();
    for (std::string::size_type start = text.size(); start > 0;) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            continue;
        if (start == 0 || widthOf(text.substr(start)) > room)
            break;
        best = start;
    }
    return "..." + text.substr(best);
}
