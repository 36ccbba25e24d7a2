/*
 * Tests for the settings dialog's values. They cover how stored state is turned into what the
 * controls show, bounding sizes when the dialog opens, deciding whether accepted values change the
 * layout, and writing accepted values to the settings file. The fixture runs each test under a
 * temporary config home with a 1024 x 768 screen and the defaults loaded, so no settings file
 * exists at the start. ShownValues replaces values no control can show. AcceptDialogValues stores
 * the values back into the state, writes the file, and sets the accepted and layout flags.
 */
#include "core/app_state.h"
#include "core/color_ref.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/config_paths.h"
#include "settings/dialog_values.h"
#include "support/config_home.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// home is declared before state, so the temporary config home exists while state is built and
// outlives state's destruction.
class DialogValuesTest : public testing::Test {
protected:
    ScopedConfigHome home;
    AppState state;

    void SetUp() override {
        // Screen metrics go in first because loading bounds the cell sizes against the screen.
        ApplyScreenMetrics(state, {QSize(1024, 768), 45});
        LoadSettings(state);
    }

    // An empty array when the file is missing or unreadable, so byte comparisons fail plainly
    // instead of throwing.
    QByteArray settingsFileBytes() const {
        QFile in(SettingsFilePath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

TEST_F(DialogValuesTest, DefaultsAreShownAsTheyAre) {
    const DialogValues shown = ShownValues(state);
    EXPECT_EQ(shown.Scale, (std::array<int, 2>{96, 128}));
    EXPECT_EQ(shown.Colors, (std::array<int32_t, 2>{0xFFFFFF, 0}));
    EXPECT_EQ(shown.Pre_Size, 128);
    EXPECT_EQ(shown.PrePos, 1);
    EXPECT_EQ(shown.Interval, 1000);
    EXPECT_EQ(shown.Maisu_Max, 10);
    EXPECT_EQ(shown.File_Kind, (std::array<int, 3>{1, 1, 1}));
    EXPECT_FALSE(IsLayoutChange(state, shown));
}

// On this screen the cell bar ends at 491 and the strip bar at 204, so larger values are cut to
// those; values already in range are left alone.
TEST_F(DialogValuesTest, OpeningBoundsHoldInMemory) {
    state.Scale = {494, 492};
    state.Pre_Size = 9999;
    ApplyOpeningBounds(state);
    EXPECT_EQ(state.Scale, (std::array<int, 2>{491, 491}));
    EXPECT_EQ(state.Pre_Size, 204);

    state.Scale = {96, 128};
    state.Pre_Size = 128;
    ApplyOpeningBounds(state);
    EXPECT_EQ(state.Scale, (std::array<int, 2>{96, 128}));
    EXPECT_EQ(state.Pre_Size, 128);
}

// Stored values that no control can show, and what the dialog shows (and OK writes) instead.
TEST_F(DialogValuesTest, ValuesNoControlCanShow) {
    // Each field is set outside what its control accepts. Colours -1 and 0x7FFFFFFF both become
    // white (0xFFFFFF), File_Kind entries other than 1 become 0, and Maisu_Max 100 becomes the
    // page-count maximum 60.
    state.Interval = -2;
    state.Maisu_Max = 100;
    state.Colors = {-1, 0x7FFFFFFF};
    state.Disp = 7;
    state.Maisu_Limit = -1;
    state.Drag = 5;
    state.D_Pre = -1;
    state.PrePos = 3;
    state.File_Kind = {2, -1, 1};
    const DialogValues shown = ShownValues(state);
    EXPECT_EQ(shown.Interval, 1000);
    EXPECT_EQ(shown.Maisu_Max, 60);
    EXPECT_EQ(shown.Colors, (std::array<int32_t, 2>{0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(shown.Disp, 0);
    EXPECT_EQ(shown.Maisu_Limit, 0);
    EXPECT_EQ(shown.Drag, 1);
    EXPECT_EQ(shown.D_Pre, 1);
    EXPECT_EQ(shown.PrePos, 1);
    EXPECT_EQ(shown.File_Kind, (std::array<int, 3>{0, 0, 1}));

    state.Interval = 50000;
    state.Maisu_Max = 0;
    EXPECT_EQ(ShownValues(state).Interval, 10000);
    EXPECT_EQ(ShownValues(state).Maisu_Max, 2);
}

// A 150-wide screen gives a usable width of 140, so the cell bound of 57 falls below the bar
// minimum of 64. Both sizes and Pre_Size then show as 64, and showing them is not counted as a
// layout change.
TEST_F(DialogValuesTest, NarrowScreenShowsTheSmallestSizes) {
    AppState narrow;
    ApplyScreenMetrics(narrow, {QSize(150, 400), 45});
    LoadSettings(narrow); // bounds the cell sizes to (140 - 25) \ 2 = 57
    ApplyOpeningBounds(narrow);
    EXPECT_EQ(narrow.Scale, (std::array<int, 2>{64, 64}));
    EXPECT_EQ(narrow.Pre_Size, 64);
    const DialogValues shown = ShownValues(narrow);
    EXPECT_EQ(shown.Scale, (std::array<int, 2>{64, 64}));
    EXPECT_FALSE(IsLayoutChange(narrow, shown));
}

TEST_F(DialogValuesTest, LayoutChangesOnlyWithTheMainCellSizeOrThePaging) {
    const DialogValues unchanged = ShownValues(state);
    // Copies the unchanged values, applies one edit and asks whether that alone is a layout
    // change.
    const auto changed = [&](auto edit) {
        DialogValues values = unchanged;
        edit(values);
        return IsLayoutChange(state, values);
    };
    // Only the main cell size, Maisu_Limit and Maisu_Max count; the second cell size, colours and
    // interval do not.
    EXPECT_TRUE(changed([](DialogValues &v) { v.Scale[0] = 98; }));
    EXPECT_TRUE(changed([](DialogValues &v) { v.Maisu_Limit = 2; }));
    EXPECT_TRUE(changed([](DialogValues &v) { v.Maisu_Max = 11; }));
    EXPECT_FALSE(changed([](DialogValues &v) { v.Scale[1] = 200; }));
    EXPECT_FALSE(changed([](DialogValues &v) { v.Colors[0] = 255; }));
    EXPECT_FALSE(changed([](DialogValues &v) { v.Interval = 3000; }));
}

// Disp 0 sets neither flag, 1 sets only AutoShow, 2 sets both.
TEST(ViewerFlagsForAction, FollowTheActionChoice) {
    // action choice, ManualView, AutoShow
    const std::tuple<int, bool, bool> cases[] = {
        {0, false, false}, {1, false, true}, {2, true, true}};
    for (const auto &[disp, manual, automatic] : cases) {
        EXPECT_EQ(ViewerFlagsForAction(disp).ManualView, manual) << disp;
        EXPECT_EQ(ViewerFlagsForAction(disp).AutoShow, automatic) << disp;
    }
}

// The file gets one section and seventeen keys in a fixed order with CRLF line ends. Fields not
// edited here, such as Pre_Size 128 and Drag 0, are written as shown. Accepting also resets
// PageStart to 0 and records the file path in IniFile. LayoutChanged is set because Scale[0] went
// from 96 to 100.
TEST_F(DialogValuesTest, AcceptWritesTheSeventeenKeysInOrderIntoANewFile) {
    DialogValues values = ShownValues(state);
    values.Scale = {100, 150};
    values.Colors = {255, 0xFFFFFF};
    values.Interval = 3000;
    values.D_Pre = 1;
    values.Disp = 2;
    values.File_Kind = {1, 0, 1};
    state.PageStart = 40;
    ASSERT_FALSE(QFile::exists(SettingsFilePath()));

    AcceptDialogValues(state, values);

    EXPECT_EQ(settingsFileBytes(), QByteArray("[Lumora_Rodarez]\r\n"
                                              "Scale=100\r\nScale1=150\r\n"
                                              "Back_Color=255\r\nMoji_Color=16777215\r\n"
                                              "Pre_Size=128\r\nPrePos=1\r\nInterval=3000\r\n"
                                              "D_Pre=1\r\nHozon_P=0\r\nDrag=0\r\nDisp=2\r\n"
                                              "Maisu_Limit=0\r\nMaisu_Max=10\r\n"
                                              "File_Kind0=1\r\nFile_Kind1=0\r\nFile_Kind2=1\r\n"
                                              "Sel_Opt=0\r\n"));
    EXPECT_TRUE(state.SettingsAccepted);
    EXPECT_TRUE(state.LayoutChanged);
    EXPECT_EQ(ShownValues(state), values);
    EXPECT_TRUE(state.ManualView);
    EXPECT_TRUE(state.AutoShow);
    EXPECT_EQ(state.PageStart, 0);
    EXPECT_EQ(state.IniFile, SettingsFilePath());
}

// Accepting the shown values unedited writes the corrected values, not the stored bad ones. The
// layout is unchanged because neither the main cell size nor the paging moved.
TEST_F(DialogValuesTest, AcceptWritesBackOnlyValidValues) {
    state.Colors = {-1, 0x7FFFFFFF};
    state.Interval = 50000;
    state.Disp = 9;
    AcceptDialogValues(state, ShownValues(state));
    const QByteArray file = settingsFileBytes();
    EXPECT_TRUE(file.contains("Back_Color=16777215\r\n"));
    EXPECT_TRUE(file.contains("Moji_Color=16777215\r\n"));
    EXPECT_TRUE(file.contains("Interval=10000\r\n"));
    EXPECT_TRUE(file.contains("Disp=0\r\n"));
    EXPECT_EQ(state.Colors, (std::array<int32_t, 2>{0xFFFFFF, 0xFFFFFF}));
    EXPECT_FALSE(state.LayoutChanged);
}

TEST_F(DialogValuesTest, AnUnwritableFolderStillTakesTheValuesIntoMemory) {
    // A plain file where the settings folder would go makes the write fail; the values must still
    // reach memory.
    QFile blocker(home.path() + QStringLiteral("/Lumora_Rodarez"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    DialogValues values = ShownValues(state);
    values.Interval = 5000;
    AcceptDialogValues(state, values);
    EXPECT_EQ(state.Interval, 5000);
    EXPECT_TRUE(state.SettingsAccepted);
}

// Each colour in 0x00BBGGRR-style integer form survives a trip through ColorFromRef and back.
TEST(ColorRef, ColoursGoBackToTheValuesTheyCameFrom) {
    for (const int32_t ref : {0, 0xFF, 0xFF00, 0xFF0000, 0x123456, 0xFFFFFF})
        EXPECT_EQ(RefFromColor(ColorFromRef(ref)), ref) << ref;
}

} // namespace
