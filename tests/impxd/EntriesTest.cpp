// The built plug-in loaded as the program loads it: dlopen, the five C
// entries by name, buffers released with free.
#include "ImpxdFixtures.h"

#include "impxd/ImpxdApi.h"

#include <fx.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

using namespace impxdtest;

namespace {

// Calls the plug-in through its C interface and checks what crosses the boundary: sizes,
// terminators, row layouts and who owns each buffer. The pattern tests first ask for the text
// length and then have the text written into buffers of their own. The read tests write a small
// survey file, pass the addresses of their pointers, and examine the rows that come back. Each
// test declares its Plugin first, so the library is unloaded last, after the function pointers and
// the report have been used.
class Plugin {
public:
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call. RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded
    // afterwards.
    Plugin() { handle_ = dlopen(PELOX_BINARY_DIR "/" IMPXD_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL); }
    ~Plugin() {
        if (handle_) dlclose(handle_);
    }
    template <typename Fn>
    Fn entry(const char* name) const {
        // Nothing checks Fn against the symbol, so the caller must pair the right type with the
        // name. An absent name gives null, which the tests assert on before calling.
        return handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
    }
    bool loaded() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

}  // namespace

TEST(ImpxdEntries, PatternsAndFormatCounts) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    auto enumPatterns = plugin.entry<ImpxdEnumPatterns>(IMPXD_ENUM_PATTERNS);
    auto measureEntrys = plugin.entry<ImpxdGetMeasureEntrys>(IMPXD_GET_MEASURE_ENTRYS);
    auto pointEntrys = plugin.entry<ImpxdGetPointEntrys>(IMPXD_GET_POINT_ENTRYS);
    ASSERT_TRUE(enumPatterns && measureEntrys && pointEntrys);

    int length = 0;
    // A null buffer asks only for the size, which includes the terminating zero; more than 1
    // therefore means there is some text.
    enumPatterns(nullptr, &length);
    ASSERT_GT(length, 1);
    std::string buffer(static_cast<std::size_t>(length), 'x');
    enumPatterns(buffer.data(), &length);
    EXPECT_EQ(buffer.back(), '\0');
    const std::string text(buffer.c_str());
    // c_str() stops at the first zero, so this also shows that no zero stands inside the text.
    EXPECT_EQ(static_cast<int>(text.size()) + 1, length);
    // One entry a line, the measurement formats first, then the coordinate ones.
    int entries = 1;
    // Newlines separate the entries and none follows the last, so the count starts at 1: four
    // entries have three newlines.
    for (const char c : text) entries += c == '\n';
    EXPECT_EQ(entries, measureEntrys() + pointEntrys());
    EXPECT_EQ(measureEntrys(), 2);
    EXPECT_EQ(pointEntrys(), 2);
    EXPECT_NE(text.find("(*.dpi,*.DPI)"), std::string::npos);
    EXPECT_NE(text.find("(*.kor,*.KOR)"), std::string::npos);
    EXPECT_LT(text.find("*.dpi"), text.find("*.kor"));
}

TEST(ImpxdEntries, PatternTextCutToAShortBufferIsEndedInsideIt) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    auto enumPatterns = plugin.entry<ImpxdEnumPatterns>(IMPXD_ENUM_PATTERNS);
    ASSERT_TRUE(enumPatterns);
    int full = 0;
    enumPatterns(nullptr, &full);
    ASSERT_GT(full, 2);
    std::string whole(static_cast<std::size_t>(full), 'x');
    enumPatterns(whole.data(), &full);
    // Lengths 0 and 1, one short of the text, exactly its size, and more.
    for (const int length : {0, 1, 2, full - 1, full, full + 3}) {
        SCOPED_TRACE(length);
        std::string buffer(static_cast<std::size_t>(length) + 1, '\x7f');  // one guard byte
        int given = length;
        enumPatterns(buffer.data(), &given);
        EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\x7f') << "written past the buffer";
        if (length == 0) continue;
        // The terminator takes one of the given bytes: length 2 keeps one character, while full +
        // 3 keeps full - 1, the whole text.
        const std::size_t kept = static_cast<std::size_t>(std::min(length, full) - 1);
        EXPECT_EQ(buffer.substr(0, kept), whole.substr(0, kept));
        EXPECT_EQ(buffer[kept], '\0');
    }
}

TEST(ImpxdEntries, ReadMeasureThroughTheCEntry) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    auto readMeasure = plugin.entry<ImpxdReadMeasure>(IMPXD_READ_MEASURE);
    ASSERT_TRUE(readMeasure);
    TempDir dir;
    const FX::FXString path = dir.file("a.dpi", cp("ОБЕКТ: Тест\n"
                                                       " Parm Klasp 4 Mr 10.0 a 2.0 b 2.0 c 0.0 tci 1.0 tcs 1.0\n"
                                                       "Stn тт1 KL2 Vi 1.500\n"
                                                       "Nt ka2  R  10.0000  Vs 20.000\n"
                                                       "Nt 3  S   100.000\n"))
                                      .c_str();
    const FX::FXString cnv = dir.file("a.cnv", cp("A ka пт\n")).c_str();
    const FX::FXString ext("DPI"), classCode("KL");
    Codes codes;
    NetworkParams programCopy = someParams();
    // The entry takes the address of this pointer, so it could be redirected; the test later
    // checks that it still points at programCopy.
    NetworkParams* params = &programCopy;
    StationRecord* stations = nullptr;
    MeasureRecord* measures = nullptr;
    FX::FXString* report = nullptr;
    int count = 0;
    const int ok = readMeasure(&path, &ext, &stations, &count, &measures, &params, &cnv, &classCode, 1, 15.0f,
                               codes.table, &report);
    ASSERT_EQ(ok, 1) << (report ? report->text() : "");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(stations && measures);
    // One station gives a count of 2: rows start at 1, and a closing row follows whose first is
    // one past the last sighting. Station 1 thus owns rows 1 to 2, up to stations[2].first - 1.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(stations[1].number, 201000001);  // class 2, тт, 1
    EXPECT_EQ(stations[1].first, 1);
    EXPECT_EQ(stations[2].first, 3);
    EXPECT_EQ(measures[1].target, 2000002);  // ka recoded to пт
    // 20 m is above the maximum signal height: kept, not used.
    EXPECT_EQ(measures[1].flags, BASE | DIR);
    EXPECT_EQ(measures[2].target, 3);
    EXPECT_EQ(measures[2].flags, BASE | SLOPE);
    // The entry returns no number of sightings; a row with target 0 follows the last one.
    EXPECT_EQ(measures[3].target, 0);
    // The parameters went into the program's own block.
    EXPECT_EQ(params, &programCopy);
    EXPECT_EQ(programCopy.Klasp, 4);
    EXPECT_FLOAT_EQ(programCopy.Mr, 10);
    EXPECT_EQ(programCopy.Klasv, 6);
    // The program appends to the report; it stays the plug-in's.
    report->append("\nNote");
    // The next read overwrites both pointers, so these buffers must be freed before it or they
    // leak.
    std::free(stations);
    std::free(measures);

    // A failed read still gives consistent buffers and a report.
    const FX::FXString missing = (dir.path() + "/missing.dpi").c_str();
    const NetworkParams before = programCopy;
    EXPECT_EQ(readMeasure(&missing, &ext, &stations, &count, &measures, &params, &cnv, &classCode, 0, 15.0f,
                          codes.table, &report),
              0);
    ASSERT_TRUE(stations && measures && report);
    // Only the closing row is left, and its first of 1 means no sightings.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stations[1].first, 1);
    EXPECT_NE(std::string(report->text()).find(cp("не може да бъде отворен")), std::string::npos);
    EXPECT_EQ(std::memcmp(&before, &programCopy, sizeof before), 0);
    std::free(stations);
    std::free(measures);
}

TEST(ImpxdEntries, ReadDataThroughTheCEntry) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    auto readData = plugin.entry<ImpxdReadData>(IMPXD_READ_DATA);
    ASSERT_TRUE(readData);
    TempDir dir;
    const FX::FXString path =
        dir.file("p.kor", cp("ОБЕКТ: Тест\nPar korsys 1970  nzon 9  Xo 4700000 Yo 8500000\n") +
                              fmt("%8s%3d %11.3lf %11.3lf%3d %9.4lf  %5.1lf  %5.1lf%8.3lf%8.2lf\n", "GP3", 2,
                                  4700100.0, 8500200.0, 3, 250.5, 1.5, 2.5, 0.1, 3.0))
            .c_str();
    const FX::FXString ext("KOR");
    Codes codes;
    PointRecord* points = nullptr;
    int count = 0;
    FX::FXString* report = nullptr;
    ASSERT_EQ(readData(&path, &ext, &points, &count, codes.table, &report), 1) << (report ? report->text() : "");
    ASSERT_TRUE(points && report);
    // Unlike stations, points start at index 0 and the count has no closing row.
    ASSERT_EQ(count, 1);
    // The prefix entry leads here: 6 * 100000000 + 2 * 1000000 + 3. In the station number
    // 201000001 the class leads instead.
    EXPECT_EQ(points[0].number, 602000003u);  // GP added as entry 6, class 2
    // The new prefix is written into the caller's own table, so the number can be decoded after
    // the call.
    EXPECT_EQ(codes.entry(6), "GP");
    EXPECT_DOUBLE_EQ(points[0].Y, 8500200.0);
    std::free(points);
}
