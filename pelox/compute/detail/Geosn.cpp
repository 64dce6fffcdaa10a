/*
 * Runs the detail survey from the first count of observations to the coded lines. Geosn checks the
 * Dpi blocks, counts their rows, opens the listing and the point file, reorders the blocks and has
 * computeSurveyStations fill detailPoints. The point file and the coded lines are both made from
 * that table, so they must come after it. Failures leave a protocol line or message from the step
 * concerned, and the files opened so far are closed on the way out.
 */
#include "pelox/compute/detail/Geosn.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/detail/CodedLine.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>

namespace {


// The block starts must rise from 1 without stepping back, and the sentinel may equal MAXMEASURES
// because it is an exclusive end. The loops and the rotation below index Dpi by these values
// unchecked.
bool dpiTablesValid(const ProjectStore& s) {
    const int N = s.networkPointCount;
    if (N < 1 || N >= MAXPOINTS) return false;
    for (int i = 1; i < N; ++i)
        if (s.Stn[i].firstDpi < 1 || s.Stn[i + 1].firstDpi < s.Stn[i].firstDpi) return false;
    return s.Stn[N].firstDpi <= MAXMEASURES;
}

// Each station's block is turned so that it begins with its first network
// observation; the orientation then reads the network rows first.
void reorderBlocks(ProjectStore& s) {
    for (int t = 1; t < s.networkPointCount; ++t) {
        MeasureRecord* first = s.Dpi + s.Stn[t].firstDpi;
        MeasureRecord* end = s.Dpi + s.Stn[t + 1].firstDpi;
        MeasureRecord* network = std::find_if(first, end, [](const MeasureRecord& m) { return !isDetailPoint(m.target); });
        // Targets detail 1, detail 2, network A, detail 3 become network A, detail 3, detail 1,
        // detail 2. The block limits in Stn stay valid, but a Dpi row number taken earlier may now
        // mean another observation.
        if (network != first && network != end) std::rotate(first, network, end);
    }
}

void writeDetailPointFile(const ProjectStore& s, TextFile& kpt) {
    for (int i = 1; i < s.detailPointCount; ++i) {
        const DetailPoint& p = s.detailPoints[i];
        // A point without height leaves its column blank: 0.000 would be a height.
        const std::string height = HasPointHeight(p.H) ? cp1251::formatRaw("%12.3lf  %s", p.H, p.code)
                                                       : cp1251::formatRaw("%12s  %s", "", p.code);
        kpt.write(cp1251::formatRaw("%8ld %12.3lf %12.3lf %s \n", static_cast<long>(p.number), p.X, p.Y, height.c_str()));
    }
}

}  // namespace

std::string detailPointFilePath(const ProjectStore& s) {
    std::string title = s.projectPath;
    // The folder is cut off before the extension, so a dot in a folder name cannot shorten the
    // title: jobs.old/net.v2.dat gives net.v2.
    const std::size_t slash = title.find_last_of('/');
    if (slash != std::string::npos) title = title.substr(slash + 1);
    const std::size_t dot = title.find_last_of('.');
    if (dot != std::string::npos) title = title.substr(0, dot);
    return listingPath(s, (title + ".kpt").c_str());
}

int Geosn(ProjectStore& s, ComputeHost& host) {
    // Cleared first, so that no early return leaves the lines of a previous run in use.
    s.codedLineCount = 0;
    int details = 0, network = 0, stationsWithDetails = 0;
    // With inconsistent tables the counts stay 0 and the stage ends below as if there were no
    // detail points, before a file is opened.
    const bool valid = dpiTablesValid(s);
    if (valid)
        for (int t = 1; t < s.networkPointCount; ++t) {
            int own = 0;
            for (int d = s.Stn[t].firstDpi; d < s.Stn[t + 1].firstDpi; ++d)
                (isDetailPoint(s.Dpi[d].target) ? own : network) += 1;
            details += own;
            // A station is counted only when it has detail rows and its firstNp range up to the
            // next row is not empty.
            if (own > 0 && s.Stn[t + 1].firstNp > s.Stn[t].firstNp) ++stationsWithDetails;
        }
    s.protocolText += cp1251::format("\nVI.   ПОЛЯРНА ГЕОДЕЗИЧЕСКА СНИМКА  -  Модул: Geosn\n");
    if (details == 0) {
        s.detailPointCount = 0;
        s.protocolText += cp1251::format("      ---> Няма подробни точки!\n\n");
        return GEOSN_DONE;
    }
    if (!openListing(s, "Geosn.lis")) {
        s.protocolText += cp1251::format("Не се отваря файла Geosn.lis \n") + listingOpenFailure(s);
        return GEOSN_FAILED;
    }
    TextFile kpt;
    const std::string kptPath = detailPointFilePath(s);
    if (!kpt.open(kptPath)) {
        s.protocolText += cp1251::format("      ---> Не се създава файла на подробните точки %s: %s\n",
                                         pathText(kptPath).c_str(), writeErrorText(kpt.error()).c_str());
        closeListing(s);
        return GEOSN_FAILED;
    }
    kpt.printf("Обект: %s\n", s.commDat.object.c_str());
    writeGeosnBanner(s, stationsWithDetails, details);
    reorderBlocks(s);
    if (computeSurveyStations(s, network) < 1) {
        kpt.close();
        closeListing(s);
        s.detailPointCount = 0;
        return GEOSN_FAILED;
    }
    writeDetailPointFile(s, kpt);
    // Buffered output may fail only when it is flushed, so the result of closing decides whether
    // the file was written. On failure no coded lines are built.
    if (!kpt.close()) {
        s.protocolText += cp1251::format("      ---> Грешка при записа на файла %s: %s\n", pathText(kptPath).c_str(),
                                         writeErrorText(kpt.error()).c_str());
        return stopStage(s, GEOSN_FAILED);
    }

    {
        WaitCursor wait(host);
        int count = 0;
        // The first and end of the coded lines are positions in scratchRows, so they have a
        // meaning only until that array is used for something else.
        const int r = buildCodedLines(s, count, s.codedLines, MAXCODEDLINES, s.scratchRows, MAXMEASURES);
        s.codedLineCount = count;
        // computeSurveyStations has left detailPointCount at 1 or more, so this result can only
        // mean that the line limit was reached.
        if (r == CODED_LINES_NONE_OR_LIMIT)
            host.showMessage(ComputeHost::MessageKind::Information, "Pelox",
                             cp1251::format(" Голям брой линии! Изведени %d бр.!", count));
        else if (r == CODED_LINES_TABLE_FULL)
            s.protocolText += cp1251::format("      ---> Таблицата на кодираните линии е пълна! Изведени %d бр.\n", count);
    }
    if (s.codedLineCount > 0) s.protocolText += cp1251::format("            Брой кодирани линии: %d\n", s.codedLineCount);
    return finishListing(s, GEOSN_DONE, GEOSN_FAILED);
}
