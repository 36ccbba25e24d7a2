/*
 * Checks that PictureList::at counts from 1, and that AppState::activeList gives FileList normally
 * and SubFileList once TopImageMode is set.
 */
#include "core/app_state.h"

#include <gtest/gtest.h>

TEST(OneBasedList, IndexesFromOne) {
    PictureList list;
    list.append(QStringLiteral("/a.jpg"));
    list.append(QStringLiteral("/b.jpg"));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1), QStringLiteral("/a.jpg"));
    EXPECT_EQ(list.at(2), QStringLiteral("/b.jpg"));
}

TEST(AppState, ActiveListFollowsTopImageMode) {
    AppState state;
    state.FileList.append(QStringLiteral("/top.jpg"));
    state.SubFileList.append(QStringLiteral("/sub.jpg"));
    EXPECT_EQ(state.activeList().at(1), QStringLiteral("/top.jpg"));
    state.TopImageMode = true;
    EXPECT_EQ(state.activeList().at(1), QStringLiteral("/sub.jpg"));
}
