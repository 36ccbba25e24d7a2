/*
 * Tests LoadSettings and WriteSetting against an INI-style file under a scoped config home, with
 * bounds that depend on the screen metrics set in SetUp. LoadSettings gives defaults when the file
 * is missing, unreadable, oversized or not a file. When a key is present, its value is rounded or
 * floored, read in any key case, and clamped. Text that is not a number keeps the value from
 * before the load. WriteSetting writes keys in the order it is called with CRLF line ends, and it
 * drops a write it cannot make.
 */
#include "core/app_state.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/config_paths.h"
#include "settings/dialog_values.h"
#include "support/config_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every loaded setting, in the order the settings file lists them.
std::vector<int> SettingValues(const AppState &s) {
    // The order of this vector must match kDefaults and every expected vector compared with it.
    return {s.Scale[0],  s.Scale[1],    s.Interval,     s.Saidai,       s.D_Pre,        s.Hozon_P,
            s.Drag,      s.Disp,        s.Colors[0],    s.Colors[1],    s.Pre_Size,     s.PrePos,
            s.Maisu_Max, s.Maisu_Limit, s.File_Kind[0], s.File_Kind[1], s.File_Kind[2], s.Sel_Opt};
}

// Indexes 8 and 9 are the two colours: the first is white (0xFFFFFF) and the second is 0.
const std::vector<int> kDefaults = {96, 128, 1000, 0,  0, 0, 0, 0, 0xFFFFFF,
                                    0,  128, 1,    10, 0, 1, 1, 1, 0};

class SettingsTest : public testing::Test {
protected:
    // Holds the settings file inside a temporary config home for the test's lifetime.
    ScopedConfigHome home;
    AppState state;

    // A 1024 x 768 screen with 45 pixels of chrome fixes the upper bound on Scale at 494 for every
    // test.
    void SetUp() override { ApplyScreenMetrics(state, {QSize(1024, 768), 45}); }

    void writeSettingsFile(const QByteArray &bytes) {
        // The config home starts empty, so the folder is made before the file is opened.
        ASSERT_TRUE(EnsureConfigFolder());
        QFile out(SettingsFilePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QByteArray settingsFileBytes() const {
        QFile in(SettingsFilePath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// The usable area comes out 10 pixels narrower and 5 pixels shorter than the screen, while the
// chrome height is passed through unchanged.
TEST(ScreenMetrics, UsableAreaOfA1024By768Screen) {
    AppState state;
    ApplyScreenMetrics(state, {QSize(1024, 768), 45});
    EXPECT_EQ(state.UsableWidth, 1014);
    EXPECT_EQ(state.UsableHeight, 763);
    EXPECT_EQ(state.ChromeHeight, 45);
}

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    // A file left over from before must be cleared by the load.
    state.FileList.append(QStringLiteral("/left/over.jpg"));
    LoadSettings(state);
    EXPECT_EQ(SettingValues(state), kDefaults);
    EXPECT_EQ(state.IniFile, SettingsFilePath());
    EXPECT_EQ(state.FileCount(), 0);
}

// One case pairs a single settings line, an accessor for the field it sets, and the value expected
// after loading.
struct KeyCase {
    const char *line;
    int (*variable)(const AppState &);
    int expected;
};

int Scale0(const AppState &s) {
    return s.Scale[0];
}
int Scale1(const AppState &s) {
    return s.Scale[1];
}
int Interval(const AppState &s) {
    return s.Interval;
}
int Saidai(const AppState &s) {
    return s.Saidai;
}
int BackColor(const AppState &s) {
    return s.Colors[0];
}
int TextColor(const AppState &s) {
    return s.Colors[1];
}
int PreSize(const AppState &s) {
    return s.Pre_Size;
}
int PrePos(const AppState &s) {
    return s.PrePos;
}
int MaisuMax(const AppState &s) {
    return s.Maisu_Max;
}
int GifKind(const AppState &s) {
    return s.File_Kind[1];
}

// gtest uses this to show a case in failure output as its quoted line rather than as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *out) {
    *out << '"' << c.line << '"';
}

class LoadSettingsKeyTest : public SettingsTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(LoadSettingsKeyTest, ConvertsAndBounds) {
    const KeyCase &c = GetParam();
    // Each case is a one-key file: the section header, then the line, both ending in CRLF.
    writeSettingsFile("[Lumora_Rodarez]\r\n" + QByteArray(c.line) + "\r\n");
    LoadSettings(state);
    EXPECT_EQ(c.variable(state), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadSettingsKeyTest,
    testing::Values(
        // cell edges: nearest, then at least 64 and at most (1014 - 25) / 2
        KeyCase{"Scale=20", Scale0, 64}, KeyCase{"Scale=9999", Scale0, 494},
        KeyCase{"Scale1=9999", Scale1, 494}, KeyCase{"Scale1=20", Scale1, 64},
        KeyCase{"Scale=96.5", Scale0, 96}, KeyCase{"Scale=97.5", Scale0, 98},
        KeyCase{"Scale=abc", Scale0, 64}, KeyCase{"Scale=40000", Scale0, 64},
        // colours: nearest, 32-bit; "Back_Color" as the dialog writes it
        KeyCase{"Back_Color=255", BackColor, 255}, KeyCase{"back_color=0", BackColor, 0},
        KeyCase{"Back_Color=abc", BackColor, 0},
        KeyCase{"Moji_Color=16777215", TextColor, 0xFFFFFF},
        KeyCase{"Moji_Color=2147483648", TextColor, 0},
        // floor conversions, empty and bad values
        KeyCase{"Interval=", Interval, 1000}, KeyCase{"Interval=abc", Interval, 0},
        KeyCase{"Interval=1500.7", Interval, 1500}, KeyCase{"Interval=-1.5", Interval, -2},
        KeyCase{"Interval = \"3000\" ", Interval, 3000}, KeyCase{"Interval=\"\"", Interval, 1000},
        KeyCase{"Saidai=40000", Saidai, 0}, KeyCase{"Saidai=1", Saidai, 1},
        KeyCase{"PrePos=abc", PrePos, 0}, KeyCase{"Maisu_Max=", MaisuMax, 10},
        KeyCase{"File_Kind1=0", GifKind, 0},
        // strip picture edge: at least 64, no upper bound at load
        KeyCase{"Pre_Size=10", PreSize, 64}, KeyCase{"Pre_Size=9999", PreSize, 9999},
        KeyCase{"Pre_Size=abc", PreSize, 64}));

// Text that is no number leaves the field at whatever it held before, here 777 rather than a
// default.
TEST_F(SettingsTest, TextThatIsNoNumberKeepsTheValueBeforeTheLoad) {
    writeSettingsFile("[Lumora_Rodarez]\r\nInterval=abc\r\n");
    state.Interval = 777;
    LoadSettings(state);
    EXPECT_EQ(state.Interval, 777);
}

// Eleven-digit values give the same results as text that is no number, followed by the lower
// bounds: 64 for Scale and Pre_Size, 0 for Interval and the colour.
TEST_F(SettingsTest, AbsurdValuesMeetTheBounds) {
    QByteArray file = "[Lumora_Rodarez]\r\n";
    for (const char *key : {"Scale", "Scale1", "Pre_Size", "Interval", "back_Color"})
        file += QByteArray(key) + "=99999999999\r\n";
    writeSettingsFile(file);
    LoadSettings(state);
    EXPECT_EQ(state.Scale[0], 64);
    EXPECT_EQ(state.Scale[1], 64);
    EXPECT_EQ(state.Pre_Size, 64);
    EXPECT_EQ(state.Interval, 0);
    EXPECT_EQ(state.Colors[0], 0);
}

TEST_F(SettingsTest, BadFilesGiveTheDefaults) {
    QByteArray garbage(64 * 1024, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + i / 7) % 256);
    writeSettingsFile(garbage);
    LoadSettings(state);
    EXPECT_EQ(SettingValues(state), kDefaults) << "binary garbage";

    writeSettingsFile("[Lumora_Rodarez]\r\nScale=200\r\n");
    // Padding a valid file out to 100 MB makes the whole file ignored, even though its first lines
    // are good.
    ASSERT_TRUE(QFile::resize(SettingsFilePath(), 100LL << 20));
    // The state is reset and the metrics reapplied, since the previous load changed the state.
    state = AppState();
    ApplyScreenMetrics(state, {QSize(1024, 768), 45});
    LoadSettings(state);
    EXPECT_EQ(SettingValues(state), kDefaults) << "100 MB file";

    QFile::remove(SettingsFilePath());
    // A folder at the settings file's path must load as if there were no file.
    QDir().mkpath(SettingsFilePath());
    state = AppState();
    ApplyScreenMetrics(state, {QSize(1024, 768), 45});
    LoadSettings(state);
    EXPECT_EQ(SettingValues(state), kDefaults) << "a folder in the file's place";
}

// The settings dialog writes its 17 keys in this order; the size menus write "Saidai" later.
const char *const kDialogKeys[] = {
    "Scale",     "Scale1",     "Back_Color", "Moji_Color", "Pre_Size", "PrePos",
    "Interval",  "D_Pre",      "Hozon_P",    "Drag",       "Disp",     "Maisu_Limit",
    "Maisu_Max", "File_Kind0", "File_Kind1", "File_Kind2", "Sel_Opt"};
// Each value pairs by index with the key of the same position in kDialogKeys.
const int kDialogValues[] = {100, 150, 255, 16777215, 96, 0, 3000, 1, 0, 1, 2, 2, 20, 1, 0, 1, 0};

TEST_F(SettingsTest, DialogWrittenFileKeepsTheKeyOrderAndLoadsBack) {
    // The first load gives the state the file path that the writes below go to.
    LoadSettings(state);
    DialogValues values;
    values.Scale = {100, 150};
    values.Colors = {255, 16777215};
    values.Pre_Size = 96;
    values.PrePos = 0;
    values.Interval = 3000;
    values.D_Pre = 1;
    values.Drag = 1;
    values.Disp = 2;
    values.Maisu_Limit = 2;
    values.Maisu_Max = 20;
    values.File_Kind = {1, 0, 1};
    for (const auto &[setting, value] : DialogKeys(values))
        WriteSetting(state, setting, value);
    // Saidai is written after the dialog's keys and must come after them in the file.
    WriteSetting(state, Setting::Saidai, 1);

    QByteArray expected = "[Lumora_Rodarez]\r\n";
    for (int i = 0; i < int(std::size(kDialogKeys)); ++i)
        expected +=
            QByteArray(kDialogKeys[i]) + '=' + QByteArray::number(kDialogValues[i]) + "\r\n";
    expected += "Saidai=1\r\n";
    EXPECT_EQ(settingsFileBytes(), expected);

    AppState loaded;
    ApplyScreenMetrics(loaded, {QSize(1024, 768), 45});
    LoadSettings(loaded);
    // The loaded values follow SettingValues' order rather than the file's: for example Saidai 1
    // comes fourth, and Maisu_Max 20 comes before Maisu_Limit 2.
    EXPECT_EQ(SettingValues(loaded), (std::vector<int>{100, 150, 3000, 1, 1, 0, 1, 2, 255, 16777215,
                                                       96, 0, 20, 2, 1, 0, 1, 0}));
}

TEST_F(SettingsTest, WindowsAndUnixLineEndsLoadTheSameValues) {
    QByteArray windows = "[Lumora_Rodarez]\r\n";
    for (int i = 0; i < int(std::size(kDialogKeys)); ++i)
        windows += QByteArray(kDialogKeys[i]) + '=' + QByteArray::number(kDialogValues[i]) + "\r\n";
    writeSettingsFile(windows);
    LoadSettings(state);

    AppState lfState;
    ApplyScreenMetrics(lfState, {QSize(1024, 768), 45});
    // The same file with LF line ends must load to the same values as the CRLF file.
    writeSettingsFile(QByteArray(windows).replace("\r\n", "\n"));
    LoadSettings(lfState);

    EXPECT_EQ(SettingValues(lfState), SettingValues(state));
    EXPECT_EQ(state.Colors[0], 255);
    EXPECT_EQ(state.Interval, 3000);
}

TEST_F(SettingsTest, WriteIntoAnUnwritableConfigFolderIsDroppedAndTheValueStays) {
    const QString notAFolder = home.path() + QStringLiteral("/file");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    // Points the config home at a plain file, so no config folder can be made under it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(notAFolder));
    LoadSettings(state);
    state.Saidai = 1;
    // The write fails quietly: the value in memory stays and no settings file appears.
    WriteSetting(state, Setting::Saidai, state.Saidai);
    EXPECT_EQ(state.Saidai, 1);
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

} // namespace
