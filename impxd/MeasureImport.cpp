/*
 * Takes one DPI file from its text to finished tables, parameters and report. The recode table is
 * loaded first, because names are resolved while the lines are read; the builder then gets its
 * instruments and DOS names before the keyword or numeric reader feeds it. Parameters are settled
 * after that, as they depend on what kind of rows were taken, and the summary comes last, when the
 * counts are final.
 */
#include "impxd/MeasureImport.h"

#include "impxd/ConverterParams.h"
#include "impxd/DpiReaders.h"
#include "impxd/ImportReport.h"
#include "impxd/PointNames.h"
#include "impxd/RecodeTable.h"
#include "impxd/WrongFileHint.h"

namespace impxd {

bool readMeasureFile(const std::string& path, const MeasureOptions& options, char (*codeTable)[3],
                     const NetworkParams& current, MeasureImport& out) {
    ImportReport report;
    // Set before anything can fail, so an unreadable file hands back the caller's own parameters.
    out.params = current;
    out.paramsFound = false;
    MeasureOptions opts = options;
    if (opts.classCode.empty()) opts.classCode = "KL";

    RecodeTable recode;
    readRecodeTable(opts.recodePath, codeTable, recode, report);
    NameResolver names(codeTable, &recode);
    MeasureBuilder builder(out, report, names, opts);

    std::vector<TextLine> lines;
    if (!readImportText(path, report, lines)) {
        // Even without a line read, the tables need their end rows to be consistent.
        builder.finish();
        out.report = report.text();
        return false;
    }

    builder.setInstrumentMarks(readInstrumentMarks(path, lines, report));
    // The keyword flavour gets no DOS names, so its names are resolved as written.
    if (!isKeywordDpi(lines)) builder.setDosPointNames(readDosPointNames(path, report));
    NetworkParams params = current;
    bool paramsFound = false;
    DpiContext ctx{builder, report, opts, params, paramsFound};
    if (isKeywordDpi(lines)) readKeywordDpi(lines, ctx);
    else readNumericDpi(lines, ctx);
    builder.finish();
    if (paramsFound && paramsAreConverterConstants(lines)) {
        // Must come before `params` is copied to the result below; the other values of the file
        // stay in force.
        keepCurrentErrors(params, current);
        report.add("Средните грешки в параметрите на файла са постоянните на конвертора, не на инструмента: "
                   "не се вземат.\n");
    }
    // A level's file carries a plan parameter line or none; its lines are
    // measured by geometric levelling whatever the line says.
    if (builder.levellingOnly()) {
        params.geomLevelling = 1;
        paramsFound = true;
    }

    if (paramsFound) {
        out.params = params;
        out.paramsFound = true;
    }
    reportNames(report, names);
    report.add("Въведени станции: %d, измервания: %d, невъведени редове: %d\n", builder.stations(),
               builder.measures(), report.rejectedLines());
    // Stations without a single sighting are nothing to store.
    const bool ok = builder.measures() > 0;
    if (builder.stations() == 0) report.add("Във файла няма станции, които могат да бъдат въведени.\n");
    else if (!ok) report.add("Във файла няма измервания, които могат да бъдат въведени.\n");
    reportUnnumberable(report, names, true);
    // Said whatever was taken: a typed list may hold a line that reads as a sighting.
    if (linesLookLikeCoordinates(lines))
        report.add("Редовете на файла приличат на редове с координати: изберете \"Координатен файл\".\n");
    out.report = report.text();
    return ok;
}

}  // namespace impxd
