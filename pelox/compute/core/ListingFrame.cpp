/*
 * Produces the text listing of a stage through s.listingFile, from opening it to replacing the old
 * one. openListing starts it, the write functions append the frame, and finishListing or stopStage
 * ends it through closeListing. The listing's name and an early write failure are held in two
 * file-wide variables between these calls, so only one listing can be in progress at a time. The
 * write functions return nothing; a failed write surfaces as a protocol line when the listing is
 * closed. Field widths count bytes, which equal columns because the texts are cp1251.
 */
#include "pelox/compute/core/ListingFrame.h"

#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int BANNER_INNER = 68;  // columns between the two "#" of the banner

std::string withoutExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "/a.b/net" has no extension and comes
    // back whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string bannerTitle(const char* utf8Title) {
    // Converted before measuring, since a Cyrillic letter takes two bytes in UTF-8 and the
    // centring would come out wrong.
    std::string title = cp1251::fromUtf8(utf8Title);
    if (static_cast<int>(title.size()) >= BANNER_INNER) return title;
    const int pad = BANNER_INNER - static_cast<int>(title.size());
    // An odd blank goes to the right: a title of 21 characters leaves 47, split into 23 and 24.
    return std::string(static_cast<size_t>(pad / 2), ' ') + title + std::string(static_cast<size_t>(pad - pad / 2), ' ');
}

}  // namespace

std::string projectFolder(const ProjectStore& s) { return withoutExtension(s.projectPath); }

std::string resultsFolder(const ProjectStore& s) {
    namespace fs = std::filesystem;
    const std::string folder = projectFolder(s);
    // The error_code overloads keep a missing or unreadable folder from throwing.
    std::error_code ec;
    if (fs::is_directory(folder + "/Results", ec)) return folder + "/Results";
    // A project copied from another system may have "results" or "RESULTS".
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    // Advanced with increment(ec) because ++ would throw; an error ends the search and the default
    // name below is returned.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (cp1251::compareNoCase(name, "Results") == 0 && it->is_directory(ec)) return folder + "/" + name;
    }
    // Returned even though no such folder was found; it is not created here, so opening a listing
    // in it fails and the stage reports that.
    return folder + "/Results";
}

std::string listingPath(const ProjectStore& s, const char* fileName) {
    return resultsFolder(s) + "/" + fileName;
}

namespace {

// The listing the running stage writes: its name for the protocol, and a
// failed write that an intermediate close (listingSize) would forget.
std::string openListingName;
// Set by listingSize, cleared by openListing and by closeListing once it has taken the value over.
bool listingWriteFailed = false;

}  // namespace

std::string pathText(const std::string& path) { return cp1251::fromUtf8(path); }

bool openListing(ProjectStore& s, const char* fileName) {
    openListingName = fileName;
    listingWriteFailed = false;
    // The old listing stays until the new one is written whole.
    return s.listingFile.openReplacing(listingPath(s, fileName));
}

std::string listingOpenFailure(ProjectStore& s) {
    const int error = s.listingFile.error();
    // Without a system error code there is no reason to translate, so a general text takes its
    // place.
    const std::string reason = error ? writeErrorText(error) : cp1251::lit("файлът не може да бъде създаден");
    return cp1251::format("      --->  %s: %s\n", reason.c_str(), pathText(resultsFolder(s)).c_str());
}

bool closeListing(ProjectStore& s) {
    bool failed = listingWriteFailed;
    // The close is attempted even after an earlier failure, so that the file does not stay open.
    if (s.listingFile.isOpen() && !s.listingFile.close()) failed = true;
    listingWriteFailed = false;
    if (!failed) return true;
    // Reported once: a stage that closes again after its stop finds it done.
    s.protocolText += cp1251::format("\n       *** ГРЕШКА!   --->  Не се записва файла %s в папката %s: %s\n",
                                     openListingName.c_str(), pathText(resultsFolder(s)).c_str(),
                                     writeErrorText(s.listingFile.error()).c_str());
    return false;
}

int finishListing(ProjectStore& s, int result, int failedResult) {
    // closeListing has already added the reason to the protocol, so the stop text lands after it.
    if (closeListing(s)) return result;
    s.protocolText += s.stopText;
    return failedResult;
}

int stopStage(ProjectStore& s, int result) {
    // A stage stopped before it wrote a line leaves the old listing in place
    // of an empty one.
    std::string kept;
    // Has to come before closeListing, which would put the empty file in place of the old listing.
    // The notice is prepared only when an old listing really exists on the disk.
    if (s.listingFile.isOpen() && s.listingFile.size() == 0) {
        s.listingFile.discard();
        if (std::filesystem::exists(listingPath(s, openListingName.c_str())))
            kept = cp1251::format("      --->  Файлът %s не е записан; предишният е запазен.\n", openListingName.c_str());
    }
    // A listing that could not be written is said before the stop, which
    // stays the stage's last word; what is left on the disk follows it.
    closeListing(s);
    s.protocolText += s.stopText;
    // The line break is needed because the stop text ends without one.
    if (!kept.empty()) s.protocolText += "\n" + kept;
    return result;
}

// The name is ignored: the size is that of whichever listing is open.
long listingSize(ProjectStore& s, const char*) {
    if (!s.listingFile.isOpen()) return -1;
    const long size = s.listingFile.size();
    // Checked after size(), so that a failure while measuring is kept as well for closeListing to
    // report.
    if (s.listingFile.failed()) listingWriteFailed = true;
    return size;
}

void writeBanner(ProjectStore& s, std::initializer_list<const char*> utf8TitleLines, const char* module) {
    TextFile& f = s.listingFile;
    const std::string fileName = std::string(module) + ".lis";
    // Detail lines written earlier push the banner to a new page. A listing that is not open
    // measures -1 and gets no form feed.
    if (listingSize(s, fileName.c_str()) > 10) f.write("\f");
    const std::string hashes(70, '#');
    f.write("\n\t" + hashes);
    // The first "#" plus a field of 69 makes the 70 columns of the rule; title lines reach the
    // same width as 1 + 68 + 1.
    f.printf("\n\t#%69s\n", "#");
    for (const char* line : utf8TitleLines) f.write("\t#" + bannerTitle(line) + "#\n");
    f.printf("\t#%69s\n", "#");
    // The width of 53 fits a module name of four letters: 1 + 53 + 7 for the version + 2 + 4 + 3 =
    // 70 columns. A longer name moves the right border out.
    f.printf("\t#%53s v%d.%d.%d (%s) #\n", "PeloxWin", 1, 0, 2, module);
    f.write("\t" + hashes);
}

void writeProjectHeader(ProjectStore& s) {
    TextFile& f = s.listingFile;
    const std::string project = cp1251::lit("Проект: ") + pathText(s.projectPath);
    // 78 is a minimum width: a longer path is written whole and runs past the right edge.
    f.printf("\n\n%78s\n\n\n", project.c_str());
    f.printf("%35s  %s", cp1251::lit("ОБЕКТ:"), s.commDat.object.c_str());
    if (s.params.EKNM > 0)
        f.printf("  EKTTE: %ld\n\n", static_cast<long>(s.params.EKNM));
    else
        f.write("\n\n");
    f.printf("%35s  %s\n\n", cp1251::lit("ВЪЗЛОЖИТЕЛ:"), s.commDat.client.c_str());
    f.printf("%35s  %s\n\n", cp1251::lit("ИЗПЪЛНИТЕЛ:"), s.commDat.executor.c_str());
    f.printf("%35s  %s\n\n\n", cp1251::lit("ДАТА:"), todayDateText().c_str());
}

void writePlanSection(ProjectStore& s) {
    s.listingFile.printf("%33s  %s\n\n", cp1251::lit("ПЛАНОВА МРЕЖА:"), s.koorDat.planSystem.c_str());
}

void writeHeightSection(ProjectStore& s) {
    s.listingFile.printf("\n%33s  Височинна система - %s\n\n", cp1251::lit("ВИСОЧИННА МРЕЖА:"),
                         s.koorDat.heightSystem.c_str());
}

void writeParameter(ProjectStore& s, const char* utf8Label, const char* utf8ValueFormat, ...) {
    // The label goes through %s, so a per cent sign in it is plain text. The caller's arguments
    // belong to the value format alone.
    s.listingFile.printf("%63s", cp1251::lit(utf8Label));
    va_list args;
    va_start(args, utf8ValueFormat);
    // Written with write, not printf, because the text is already formatted and may hold a per
    // cent sign.
    s.listingFile.write(cp1251::vformat(utf8ValueFormat, args));
    va_end(args);
}

void writeCount(ProjectStore& s, const char* utf8Label, int count, const char* utf8NoneText, const char* ending,
                const char* noneEnding) {
    s.listingFile.printf("%63s", cp1251::lit(utf8Label));
    if (count > 0)
        s.listingFile.write(" " + std::to_string(count) + ending);
    else
        s.listingFile.write(std::string(" ") + cp1251::lit(utf8NoneText) + noneEnding);
}

void writePlanCounts(ProjectStore& s, const char* lastEnding) {
    // Points of the levelling alone are no points of the plan network.
    int given = 0, fresh = 0;
    // Given points occupy the rows before firstNewPoint: with firstNewPoint = 4 and
    // networkPointCount = 10, rows 1 to 3 are given and 4 to 9 new, less those outside the plan
    // network.
    for (int i = 1; i < s.networkPointCount && i < MAXPOINTS; ++i)
        if (inPlanNetwork(s, i)) ++(i < s.firstNewPoint ? given : fresh);
    writeCount(s, "Брой дадени точки.........................", given, "Няма дадени точки!!!");
    writeCount(s, "Брой новоопределяеми точки................", fresh, "Няма нови точки!!!");
    // The closing row after the last point. Its firstNp is one past the last averaged row, so 121
    // means 120 averaged directions, while k of that table row holds the count of single ones. The
    // averaging must have filled these rows first.
    const NetworkPoint& end = s.Stn[s.networkPointCount];
    writeParameter(s, "Брой отчетени посоки......................", " %d\n\n", s.Np[end.firstNp].k);
    writeParameter(s, "Брой измерени посоки в мрежата............", " %d\n\n", end.firstNp - 1);
    writeParameter(s, "Брой отчетени разстояния..................", " %d\n\n", s.Nd[end.firstNd].k);
    writeParameter(s, "Брой измерени разстояния в мрежата........", " %d", end.firstNd - 1);
    s.listingFile.write(lastEnding);
}

void writePlanParameters(ProjectStore& s, double directionErrorCc, bool withC, const char* lastEnding) {
    const NetworkParams& par = s.params;
    writePlanSection(s);
    if (s.koorDat.planSystem == planSystem1970())
        writeParameter(s, "Зона......................................", " %d\n\n", s.koorDat.zone);
    writeParameter(s, "Клас на плновата мрежа....................", " %d\n\n", par.Klasp);
    writeParameter(s, "Средна квадратна грешка за посока.........", " %.0f[cc]\n\n", directionErrorCc);
    if (withC)
        writeParameter(s, "Константи на далекомера...................", " a=%.0f,  b=%.0f,  c=%.0f\n\n", par.a,
                       par.b, par.c);
    else
        writeParameter(s, "Константи на далекомера...................", " a=%.0f,  b=%.0f\n\n", par.a, par.b);
    writeParameter(s, "Точност на центриране на инструмента......", " %.0f[mm]\n\n", par.tci);
    writeParameter(s, "Точност на центриране на сигнала..........", " %.0f[mm]\n\n", par.tcs);
    writePlanCounts(s, lastEnding);
}

// Only negative values are formatted to decide: with one decimal -0.04 gives "-0.0" and becomes 0,
// while -0.06 gives "-0.1" and is returned unrounded. Negative zero becomes plain zero the same
// way.
double listedValue(double value, int decimals) {
    if (!std::isfinite(value)) return 0.0;
    if (!std::signbit(value)) return value;
    // Printed as the C library rounds it: a minus sign followed by zeros only
    // is a negative zero. Half the residuals of a listing are negative.
    std::string text;
    // Width 0 prevents padding, so the minus sign is at index 0 and the scan can start at 1.
    appendFixed(text, value, 0, decimals);
    for (std::size_t c = 1; c < text.size(); ++c)
        if (text[c] != '0' && text[c] != '.') return value;
    return 0.0;
}

std::string listedNumber(double value, int width, int decimals) {
    // Must precede listedValue, which would turn the value into an ordinary 0. A width below 1
    // still gives one "*".
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(width > 1 ? width : 1), '*');
    const double v = listedValue(value, decimals);
    // The first call only measures, so a number wider than its field is never cut. The extra byte
    // takes the terminator, which pop_back removes.
    const int length = std::snprintf(nullptr, 0, "%*.*f", width, decimals, v);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, v);
    text.pop_back();
    return text;
}

void writeBoxTop(ProjectStore& s) { s.listingFile.printf("%77s\n", std::string(68, '_').c_str()); }

// The text is neither padded nor cut: it must be 68 columns wide for the right border to fall in
// column 78, under the other box lines.
void writeBoxLine(ProjectStore& s, const std::string& cpText) {
    s.listingFile.printf("%9s", "|");
    s.listingFile.write(cpText + "|\n");
}

void writeBoxSeparator(ProjectStore& s) {
    s.listingFile.printf("%78s\n", ("|" + std::string(68, '-') + "|").c_str());
}

void writeBoxBottom(ProjectStore& s) {
    s.listingFile.printf("%78s\n\n", ("|" + std::string(68, '_') + "|").c_str());
}

void writeClosingLines(ProjectStore& s) {
    const std::string user = "/" + s.commDat.user;
    // The user field ends in column 79 and the closing slash takes column 80, flush with the end
    // of the signature line above.
    s.listingFile.printf("\n\n%80s\n%79s/", cp1251::lit("Обработил:...................."), user.c_str());
}

void writeBannerRows(ProjectStore& s, const char* lead, std::initializer_list<const char*> utf8Rows) {
    const std::string hashes(70, '#');
    // No tab is added here, so `lead` must bring the indent that the bottom rule has. Rows carry
    // their own line ends, and the bottom rule is left without one.
    s.listingFile.write(lead + hashes + "\n");
    for (const char* row : utf8Rows) s.listingFile.write(cp1251::lit(row));
    s.listingFile.write("\t" + hashes);
}
