// "Вход данни..." on the real program: a DPI file imported into a copy of the
// example project, taken over, saved and read back from the data file; the
// report of a file with a faulty line; the text viewer of the settings.
#include "gui/GuiSteps.h"

#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/Instruments.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ImportDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        ASSERT_TRUE(fs::exists(PELOX_BINARY_DIR "/libimpxd.so")) << "the import plug-in is not built";
        // The example project in a folder of the session's own.
        folder_ = session_.home() + "/work";
        fs::create_directories(folder_);
        fs::copy_file(PELOX_SOURCE_DIR "/examples/Primer.plx", folder_ + "/Primer.plx");
        fs::copy(PELOX_SOURCE_DIR "/examples/Primer", folder_ + "/Primer", fs::copy_options::recursive);
    }

    std::string project() const { return folder_ + "/Primer.plx"; }
    std::string dataFile() const { return folder_ + "/Primer/Data/Primer.pxd"; }

    // A window's geometry (root coordinates).
    bool geometry(const std::string& id, int& x, int& y, int& w, int& h)
    {
        std::string out;
        if (!session_.xdotool({"getwindowgeometry", "--shell", id}, &out))
            return false;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                x = value;
            else if (key == "Y")
                y = value;
            else if (key == "WIDTH")
                w = value;
            else if (key == "HEIGHT")
                h = value;
        }
        return w > 0;
    }

    // A click at a point of a window other than the main one.
    bool clickIn(const std::string& id, int x, int y)
    {
        return session_.xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1"});
    }

    // The toolbar's import button and the file dialog, with the file typed
    // into its name field.
    void chooseImportFile(const std::string& path)
    {
        ASSERT_TRUE(session_.focus());
        // The toolbar's fourth button: new, open, save, import.
        ASSERT_TRUE(session_.clickAt(IMPORT_BUTTON_X, IMPORT_BUTTON_Y));
        std::string dialog;
        ASSERT_TRUE(session_.waitForDialog("^Вход на данни от", dialog)) << "no import file dialog";
        pause(300);
        // The name field sits above the filter row at the dialog's bottom.
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(geometry(dialog, x, y, w, h));
        ASSERT_TRUE(clickIn(dialog, w / 2, h - 46));
        pause(100);
        ASSERT_TRUE(session_.xdotool({"type", "--delay", "5", path}));
        ASSERT_TRUE(session_.sendKeys("Return"));
    }

    // "Запис" of the import settings (its default button).
    void acceptSettings()
    {
        std::string settings;
        ASSERT_TRUE(session_.waitForDialog("^Вход на данни:", settings)) << "no import settings";
        pause(200);
        ASSERT_TRUE(session_.sendKeys("Return"));
    }

    // Starts the program on the project and imports the DPI file up to its
    // report (no parameters to ask about).
    void importUpToReport(const std::string& dpi, std::string& id, int& w, int& h)
    {
        ASSERT_TRUE(session_.start({project()}));
        ASSERT_NO_FATAL_FAILURE(chooseImportFile(dpi));
        ASSERT_NO_FATAL_FAILURE(acceptSettings());
        int x = 0, y = 0;
        waitForReport(id, x, y, w, h);
    }

    // The report box: its id and geometry.
    void waitForReport(std::string& id, int& x, int& y, int& w, int& h)
    {
        ASSERT_TRUE(session_.waitForDialog("^Информация:", id)) << "no report";
        pause(300);
        ASSERT_TRUE(geometry(id, x, y, w, h));
    }

    // The report's text as the box shows it.
    std::string reportText(const std::string& id) { return guisteps::copiedText(session_, id, 60, 60); }

    // The offer to read a file of the other kind as that kind, answered.
    void answerOffer(const std::string& keys)
    {
        std::string question;
        ASSERT_TRUE(session_.waitForDialog("^PELOX$", question)) << "no offer to read the file as the other kind";
        ASSERT_TRUE(session_.focus(question));
        ASSERT_TRUE(session_.sendKeys(keys));
        ASSERT_TRUE(session_.waitForClosed(question));
    }

    // The report, holding the text, taken over ("Запис"); the project saved and the program ended.
    void takeReportAndSave(const std::string& holding)
    {
        std::string report;
        int x = 0, y = 0, w = 0, h = 0;
        waitForReport(report, x, y, w, h);
        EXPECT_NE(reportText(report).find(holding), std::string::npos);
        pressReportButton(report, w, h, true);
        ASSERT_TRUE(session_.waitForClosed(report));
        ASSERT_TRUE(session_.focus());
        ASSERT_TRUE(session_.sendKeys("ctrl+s"));
        quit();
    }

    // "Запис" (left) or "Отказ" (right) in the centred button row.
    void pressReportButton(const std::string& id, int w, int h, bool accept)
    {
        ASSERT_TRUE(clickIn(id, w / 2 + (accept ? -45 : 45), h - 25));
    }

    // "Yes" to taking over the file's parameters (the default button).
    void takeTheParameters()
    {
        std::string question;
        ASSERT_TRUE(session_.waitForDialog("^PELOX$", question)) << "no question about the parameters";
        pause(200);
        ASSERT_TRUE(session_.sendKeys("Return"));
    }

    // "Запис" of the report, which then closes.
    void acceptReport()
    {
        std::string report;
        int x = 0, y = 0, w = 0, h = 0;
        waitForReport(report, x, y, w, h);
        pressReportButton(report, w, h, true);
        ASSERT_TRUE(session_.waitForClosed(report)) << "the report did not close";
    }

    // "Запис" is disabled: the box stays until "Отказ".
    void expectOnlyCancel(const std::string& report, int w, int h)
    {
        pressReportButton(report, w, h, true);
        pause(500);
        std::string still;
        EXPECT_TRUE(session_.waitForDialog("^Информация:", still, 1000)) << "\"Запис\" was enabled";
        pressReportButton(report, w, h, false);
        EXPECT_TRUE(session_.waitForClosed(report));
    }

    // A coordinate file of one row: point `name` without height class.
    std::string writeCoordinateFile(const char* name)
    {
        char row[160];
        std::snprintf(row, sizeof row, "%8s%3d %11.3lf %11.3lf%3d %9.4lf  %5.1lf  %5.1lf%8.3lf%8.2lf\r\n", name, 0,
                      4705123.456, 8504321.987, 0, 321.5, 0.0, 0.0, 0.0, 0.0);
        const std::string kor = folder_ + "/points.kor";
        writeFile(kor, cp1251::fromUtf8("ОБЕКТ: Тест\r\nPar korsys 1970  nzon 9  Xo 4700000 Yo 8500000\r\n") + row);
        return kor;
    }

    // Starts the program on the project with the first coordinate format
    // as the last one chosen.
    void startWithCoordinateFormat()
    {
        fs::create_directories(fs::path(session_.settingsFile()).parent_path());
        writeFile(session_.settingsFile(), "[FILES]\nImportDataType=2\n");
        ASSERT_TRUE(session_.start({project()}));
    }

    // Imports the coordinate file with the merge options as they open ("Продължи":
    // add new points only) up to the report: its id, text and geometry.
    void mergeUpToReport(const std::string& kor, std::string& report, std::string& text, int& w, int& h)
    {
        ASSERT_NO_FATAL_FAILURE(chooseImportFile(kor));
        std::string check;
        ASSERT_TRUE(session_.waitForDialog("^Проверка на координатния списък", check)) << "no merge options";
        pause(200);
        ASSERT_TRUE(session_.sendKeys("Return"));
        int x = 0, y = 0;
        waitForReport(report, x, y, w, h);
        text = reportText(report);
    }

    void quit()
    {
        int code = -1;
        ASSERT_TRUE(session_.quit("ctrl+q", &code)) << "pelox still runs";
        EXPECT_EQ(code, 0);
    }

    static constexpr int IMPORT_BUTTON_X = 90;
    static constexpr int IMPORT_BUTTON_Y = 40;

    GuiSession session_;
    std::string folder_;
};

// Two stations, three measurements, and parameters of their own.
const char* const FIELD_DPI = "ОБЕКТ: Полеви данни\r\n"
                              " Parm Klasp 2 Mr 7.5 a 2.0 b 2.0 c 0.0 tci 1.0 tcs 1.0\r\n"
                              "Stn 501 Vi 1.500\r\n"
                              "Nt 502  R  10.0000  S  100.000\r\n"
                              "Nt 503  R  20.0000\r\n"
                              "Stn 502 Vi 1.400\r\n"
                              "Nt 501  R  0.0000  D  99.950\r\n";

TEST_F(ImportDataTest, DpiFileTakenOverAndSavedInTheDataFile)
{
    auto before = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*before, dataFile()).ok());
    const int S = before->stationCount;
    const int B = before->stations[S].first;
    ASSERT_GE(S, 1);

    const std::string dpi = folder_ + "/field.dpi";
    writeFile(dpi, cp1251::fromUtf8(FIELD_DPI));
    ASSERT_TRUE(session_.start({project()}));
    chooseImportFile(dpi);
    acceptSettings();

    // The file's parameters differ from the project's: take them over.
    ASSERT_NO_FATAL_FAILURE(takeTheParameters());
    ASSERT_NO_FATAL_FAILURE(acceptReport());

    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    quit();  // the save came first: no question

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*after, dataFile()).ok());
    ASSERT_EQ(after->stationCount, S + 2);
    // The loaded stations stay; the new ones follow with rebased rows.
    for (int j = 1; j < S; ++j) {
        EXPECT_EQ(after->stations[j].number, before->stations[j].number);
        EXPECT_EQ(after->stations[j].first, before->stations[j].first);
    }
    EXPECT_EQ(after->stations[S].number, 501);
    EXPECT_EQ(after->stations[S].first, B);
    EXPECT_FLOAT_EQ(after->stations[S].instrumentHeight, 1.5f);
    EXPECT_EQ(after->stations[S + 1].number, 502);
    EXPECT_EQ(after->stations[S + 1].first, B + 2);
    EXPECT_EQ(after->stations[S + 2].first, B + 3);
    EXPECT_EQ(after->measurements[B].target, 502);
    EXPECT_DOUBLE_EQ(after->measurements[B].slopeDistance, 100.0);
    EXPECT_EQ(after->measurements[B + 1].target, 503);
    EXPECT_DOUBLE_EQ(after->measurements[B + 1].direction, 20.0);
    EXPECT_EQ(after->measurements[B + 2].target, 501);
    EXPECT_DOUBLE_EQ(after->measurements[B + 2].horizDistance, 99.95);
    EXPECT_EQ(after->params.Klasp, 2);
    EXPECT_FLOAT_EQ(after->params.Mr, 7.5f);

    // The chosen format and the recode table (the default beside the
    // program) are remembered.
    auto files = session_.readSettings("FILES");
    EXPECT_EQ(files["ImportDataType"], "0");
    EXPECT_EQ(files["CnvFile"], PELOX_BINARY_DIR "/pelox.cnv");
}

// The same file imported twice: the import settings offer the instrument
// that the file's first import made (named by the file) and choose it by
// themselves, so both imports' stations are one instrument's, saved with its
// name in the data file.
TEST_F(ImportDataTest, AFileImportedAgainIsItsInstruments)
{
    const std::string dpi = folder_ + "/field.dpi";
    writeFile(dpi, cp1251::fromUtf8(FIELD_DPI));
    ASSERT_TRUE(session_.start({project()}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(chooseImportFile(dpi));
        if (round == 1) {
            // Where a person would look: the instrument row shows field.dpi.
            std::string settings;
            ASSERT_TRUE(session_.waitForDialog("^Вход на данни:", settings));
            pause(300);
            const std::string shot = session_.home() + "/import-instrument.png";
            EXPECT_TRUE(session_.screenshot(shot));
            if (const char* keep = std::getenv("PELOX_SCREENSHOT_DIR")) {
                std::error_code ec;
                fs::copy_file(shot, std::string(keep) + "/import-instrument.png", fs::copy_options::overwrite_existing,
                              ec);
            }
        }
        ASSERT_NO_FATAL_FAILURE(acceptSettings());
        if (round == 0) {
            ASSERT_NO_FATAL_FAILURE(takeTheParameters());
        }
        ASSERT_NO_FATAL_FAILURE(acceptReport());
    }
    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    quit();

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*after, dataFile()).ok());
    const int S = after->stationCount;
    ASSERT_GE(S, 5);
    const int instrument = after->stations[S - 4].importBlock;
    EXPECT_NE(instrument, 0);
    for (int j = S - 4; j < S; ++j) EXPECT_EQ(after->stations[j].importBlock, instrument) << j;
    EXPECT_EQ(instrumentName(*after, instrument), "field.dpi");
}

TEST_F(ImportDataTest, AFullDataFileTakesWhatFitsAndTheReportNamesTheFirstLineNotTaken)
{
    // The example's data file filled up to room for three more stations.
    auto before = std::make_unique<ProjectStore>();
    std::string comment;
    ASSERT_TRUE(readDataFile(*before, dataFile(), &comment).ok());
    const int B = before->stations[before->stationCount].first;
    for (int S = before->stationCount; S < MAXSTATIONS - 3; ++S) {
        before->stations[S] = StationRecord{};
        before->stations[S].number = 9000 + S;
        before->stations[S].first = B;
        before->stations[S + 1] = StationRecord{};
        before->stations[S + 1].first = B;
        before->stationCount = S + 1;
    }
    ASSERT_TRUE(writeDataFile(*before, dataFile(), comment).ok());
    const std::string original = readFile(dataFile());

    // Ten stations of two lines; a spoilt sighting past the room (line 11).
    std::string text = "ОБЕКТ: Пълен файл\r\n";
    for (int j = 1; j <= 10; ++j)
        text += "Stn " + std::to_string(700 + j) + " Vi 1.500\r\nNt " + std::to_string(800 + j) +
                (j == 5 ? "  R  1.0x00\r\n" : "  R  1.0000\r\n");
    const std::string dpi = folder_ + "/many.dpi";
    writeFile(dpi, cp1251::fromUtf8(text));

    std::string report;
    int w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(importUpToReport(dpi, report, w, h));
    const std::string shown = reportText(report);
    EXPECT_NE(shown.find("Станциите са повече от 3: четенето е спряно на ред 8."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Въведени станции: 3, измервания: 3, невъведени редове: 0"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("НАДХВЪРНЕЛ"), std::string::npos) << shown;  // nothing cut after the plug-in
    pressReportButton(report, w, h, true);
    ASSERT_TRUE(session_.waitForClosed(report));
    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    quit();

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*after, dataFile()).ok());
    ASSERT_EQ(after->stationCount, MAXSTATIONS);
    for (int j = 1; j < before->stationCount; ++j)
        EXPECT_EQ(after->stations[j].number, before->stations[j].number) << j;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(after->stations[before->stationCount + k].number, 701 + k);
        EXPECT_EQ(after->measurements[B + k].target, 801 + k);
    }
    EXPECT_NE(readFile(dataFile()), original);
}

TEST_F(ImportDataTest, FaultyLineIsNamedInTheReportAndCancelKeepsTheData)
{
    const std::string original = readFile(dataFile());
    const std::string dpi = folder_ + "/faulty.dpi";
    writeFile(dpi, cp1251::fromUtf8("ОБЕКТ: Тест\r\n"
                                    "Stn 601 Vi 1.500\r\n"
                                    "Nt 602  R  10.0000\r\n"
                                    " Nt 603 R 12.3x56\r\n"
                                    "Nt 604  R  30.0000\r\n"));
    std::string report;
    int w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(importUpToReport(dpi, report, w, h));
    const std::string text = reportText(report);
    EXPECT_NE(text.find("Ред 4 не е въведен"), std::string::npos) << "report text: " << text;
    const std::string shot = session_.home() + "/import-report.png";
    EXPECT_TRUE(session_.screenshot(shot));
    if (const char* keep = std::getenv("PELOX_SCREENSHOT_DIR")) {
        std::error_code ec;
        fs::copy_file(shot, std::string(keep) + "/import-report.png", fs::copy_options::overwrite_existing, ec);
    }
    pressReportButton(report, w, h, false);
    ASSERT_TRUE(session_.waitForClosed(report));
    quit();  // nothing changed: no question
    EXPECT_EQ(readFile(dataFile()), original);
}

TEST_F(ImportDataTest, FileWithNothingToTakeShowsAReportThatOnlyCloses)
{
    const std::string original = readFile(dataFile());
    const std::string dpi = folder_ + "/nothing.dpi";
    writeFile(dpi, cp1251::fromUtf8("ОБЕКТ: Тест\r\n Nt 603 R 12.0000\r\n"));
    std::string report;
    int w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(importUpToReport(dpi, report, w, h));
    EXPECT_NE(reportText(report).find("Ред 2 не е въведен"), std::string::npos);
    expectOnlyCancel(report, w, h);
    quit();  // nothing changed: no question
    EXPECT_EQ(readFile(dataFile()), original);
}

TEST_F(ImportDataTest, CoordinatesMergedAfterACancelledFirstTryAndSaved)
{
    auto before = std::make_unique<ProjectStore>();
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    ASSERT_TRUE(readPointFile(*before, pointFile).ok());
    ASSERT_LT(before->findPoint(777), 0);

    const std::string kor = writeCoordinateFile("777");
    ASSERT_NO_FATAL_FAILURE(startWithCoordinateFormat());

    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        std::string report, text;
        int w = 0, h = 0;
        ASSERT_NO_FATAL_FAILURE(mergeUpToReport(kor, report, text, w, h));
        // After the cancelled try 777 is still new.
        EXPECT_NE(text.find("Добавени точки: 1бр."), std::string::npos) << "report text: " << text;
        EXPECT_EQ(text.find("Дублиран номер"), std::string::npos) << "report text: " << text;
        pressReportButton(report, w, h, accept);
        ASSERT_TRUE(session_.waitForClosed(report));
    }
    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    quit();  // the save came first: no question

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*after, pointFile).ok());
    EXPECT_EQ(after->br_points, before->br_points + 1);
    const int p = after->findPoint(777);
    ASSERT_GT(p, 0);
    PointRecord point{};
    ASSERT_TRUE(after->getPointAt(p, point));
    EXPECT_DOUBLE_EQ(point.X, 4705123.456);
    EXPECT_DOUBLE_EQ(point.Y, 8504321.987);
    EXPECT_DOUBLE_EQ(point.H, 321.5);
    EXPECT_EQ(session_.readSettings("FILES")["ImportDataType"], "2");
}

TEST_F(ImportDataTest, DpiFileOpenedAsCoordinatesTakesNothingAndOnlyCloses)
{
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    const std::string original = readFile(pointFile);
    const std::string dpi = folder_ + "/field.dpi";
    writeFile(dpi, cp1251::fromUtf8("Обект: SDR3x измервания в метри и гради\r\n"
                                    "7  40   5   5    0   1  2  0  5  60   3   5\r\n"
                                    "NS   I      NT   T        R         Z          S\r\n"
                                    "1  1.500\r\n"
                                    "               2  1.600   10.0000  100.0000    50.000 *\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithCoordinateFormat());
    chooseImportFile(dpi);
    ASSERT_NO_FATAL_FAILURE(answerOffer("alt+Cyrillic_en"));  // "&Не"
    // No merge options: the read gave no point.
    std::string report;
    int x = 0, y = 0, w = 0, h = 0;
    waitForReport(report, x, y, w, h);
    const std::string text = reportText(report);
    EXPECT_NE(text.find("Ред 2 не е въведен"), std::string::npos) << "report text: " << text;
    EXPECT_NE(text.find("Въведени точки: 0"), std::string::npos) << "report text: " << text;
    expectOnlyCancel(report, w, h);
    quit();  // nothing changed: no question
    EXPECT_EQ(readFile(pointFile), original);
    // A format that proved the wrong one is not the one remembered.
    EXPECT_EQ(session_.readSettings("FILES")["ImportDataType"], "2");
}

TEST_F(ImportDataTest, ADpiFileUnderTheCoordinateFormatIsReadAsMeasurementsWhenAsked)
{
    auto before = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*before, dataFile()).ok());
    const std::string dpi = folder_ + "/field.dpi";
    writeFile(dpi, cp1251::fromUtf8("ОБЕКТ: Полеви данни\r\nStn 501 Vi 1.500\r\nNt 502  R  10.0000  S  100.000\r\n"
                                    "Stn 502 Vi 1.400\r\nNt 501  R  0.0000  D  99.950\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithCoordinateFormat());
    chooseImportFile(dpi);
    ASSERT_NO_FATAL_FAILURE(answerOffer("alt+Cyrillic_de"));  // "&Да"
    ASSERT_NO_FATAL_FAILURE(acceptSettings());
    ASSERT_NO_FATAL_FAILURE(takeReportAndSave("Въведени станции: 2, измервания: 2"));

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*after, dataFile()).ok());
    ASSERT_EQ(after->stationCount, before->stationCount + 2);
    EXPECT_EQ(after->stations[before->stationCount].number, 501);
    EXPECT_EQ(after->stations[before->stationCount + 1].number, 502);
    // The next import begins on the format that read the file.
    EXPECT_EQ(session_.readSettings("FILES")["ImportDataType"], "0");
}

TEST_F(ImportDataTest, ACoordinateFileUnderTheDpiFormatIsReadAsCoordinatesWhenAsked)
{
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    auto before = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*before, pointFile).ok());
    const std::string kor = writeCoordinateFile("779");
    ASSERT_TRUE(session_.start({project()}));  // the first format: DPI
    chooseImportFile(kor);
    ASSERT_NO_FATAL_FAILURE(acceptSettings());
    ASSERT_NO_FATAL_FAILURE(answerOffer("alt+Cyrillic_de"));  // "&Да"
    std::string check;
    ASSERT_TRUE(session_.waitForDialog("^Проверка на координатния списък", check)) << "no merge options";
    pause(200);
    ASSERT_TRUE(session_.sendKeys("Return"));
    ASSERT_NO_FATAL_FAILURE(takeReportAndSave("Добавени точки: 1бр."));

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*after, pointFile).ok());
    EXPECT_EQ(after->br_points, before->br_points + 1);
    EXPECT_GT(after->findPoint(779), 0);
    EXPECT_EQ(session_.readSettings("FILES")["ImportDataType"], "2");
}

TEST_F(ImportDataTest, ALevellingRowOfAGivenPointReportsNoDistance)
{
    // The converter's benchmark row of the given тт101: plan class 9, no position.
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    const std::string original = readFile(pointFile);
    const std::string kor = folder_ + "/levelling.kor";
    writeFile(kor, cp1251::fromUtf8("ОБЕКТ: Нивелация\r\n     тт101 9 000.00 000.00 4 612.3450   0.0    0.0   0.000    "
                                    "0.00\r\n"));
    ASSERT_NO_FATAL_FAILURE(startWithCoordinateFormat());
    std::string report, text;
    int w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(mergeUpToReport(kor, report, text, w, h));
    const std::size_t line = text.find("Дублиран номер тт101");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_EQ(text.substr(line, text.find('\n', line) - line).find("ds ="), std::string::npos) << text;
    EXPECT_NE(text.find("9 във файла"), std::string::npos) << text;
    expectOnlyCancel(report, w, h);
    quit();  // nothing changed: no question
    EXPECT_EQ(readFile(pointFile), original);
}

TEST_F(ImportDataTest, CoordinatesThatChangeNothingLeaveOnlyCancel)
{
    const std::string kor = writeCoordinateFile("778");
    ASSERT_NO_FATAL_FAILURE(startWithCoordinateFormat());
    // The first import adds 778; the second finds it registered and, with
    // the default options, has nothing to take over.
    std::string report, text;
    int w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(mergeUpToReport(kor, report, text, w, h));
    EXPECT_NE(text.find("Добавени точки: 1бр."), std::string::npos) << "report text: " << text;
    pressReportButton(report, w, h, true);
    ASSERT_TRUE(session_.waitForClosed(report));

    ASSERT_NO_FATAL_FAILURE(mergeUpToReport(kor, report, text, w, h));
    EXPECT_NE(text.find("778 ds = 0.000"), std::string::npos) << "report text: " << text;
    expectOnlyCancel(report, w, h);
    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    quit();  // the save came first: no question
}

TEST_F(ImportDataTest, EditOpensTheDataFileInTheTextViewer)
{
    const std::string dpi = folder_ + "/view.dpi";
    writeFile(dpi, cp1251::fromUtf8(FIELD_DPI));
    const std::string marker = folder_ + "/viewed.txt";
    const std::string viewer = folder_ + "/viewer.sh";
    writeFile(viewer, "#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
    fs::permissions(viewer, fs::perms::owner_all);
    setenv("VISUAL", viewer.c_str(), 1);
    const bool started = session_.start({project()});
    unsetenv("VISUAL");
    ASSERT_TRUE(started);
    chooseImportFile(dpi);

    std::string settings;
    ASSERT_TRUE(session_.waitForDialog("^Вход на данни:", settings));
    pause(300);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(geometry(settings, x, y, w, h));
    // "Редактиране" at the right end of the first row.
    ASSERT_TRUE(clickIn(settings, w - 50, 22));
    // The viewer writes the marker once it runs; its line is there when
    // the file has grown to it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
    while (readFile(marker) != dpi + "\n" && std::chrono::steady_clock::now() < end)
        pause(100);
    EXPECT_EQ(readFile(marker), dpi + "\n");

    ASSERT_TRUE(session_.focus(settings));
    ASSERT_TRUE(session_.sendKeys("Escape"));  // the import ends; nothing kept
    ASSERT_TRUE(session_.waitForClosed(settings));
    quit();
    // A cancelled settings dialog leaves no format and no recode table behind.
    const auto files = session_.readSettings("FILES");
    EXPECT_EQ(files.count("ImportDataType"), 0u);
    EXPECT_EQ(files.count("CnvFile"), 0u);
}

}  // namespace

// A station named by a bare number that the register holds as a point
// without prefix (class 5): the question whether they are one point opens
// with "No" as its default; Enter keeps the number a detail point's.
TEST_F(ImportDataTest, ABareNumberOfARegisterPointIsAskedAboutAndEnterKeepsItApart)
{
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    auto points = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*points, pointFile).ok());
    PointRecord given{};
    given.number = 5003059u;  // no prefix, class 5, number 3059
    given.X = 4705123.456;
    given.Y = 8504321.987;
    given.H = 100000.0;
    ASSERT_EQ(points->insertPointAt(given, -points->findPoint(given.number)), REGISTER_OK);
    ASSERT_TRUE(writePointFile(*points, pointFile).ok());

    auto before = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*before, dataFile()).ok());
    const int S = before->stationCount;
    const std::string dpi = folder_ + "/job.dpi";
    writeFile(dpi, cp1251::fromUtf8("ОБЕКТ: Полеви данни\r\nStn 3059 Vi 1.500\r\nNt 501  R  10.0000  S  100.000\r\n"));
    ASSERT_TRUE(session_.start({project()}));
    chooseImportFile(dpi);
    acceptSettings();
    std::string question;
    ASSERT_TRUE(session_.waitForDialog("^PELOX$", question)) << "no question about the bare number";
    pause(300);
    ASSERT_TRUE(session_.sendKeys("Return"));
    ASSERT_TRUE(session_.waitForClosed(question));
    ASSERT_NO_FATAL_FAILURE(takeReportAndSave("Остават подробни точки"));

    auto after = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*after, dataFile()).ok());
    ASSERT_EQ(after->stationCount, S + 1);
    EXPECT_EQ(after->stations[S].number, 3059);
}
