/*
 * Counts how often the callback given to a Relayout part runs over a series of engine ticks: once
 * on the first tick, not on idle ones, and once more after a change of the screen size or safe
 * area.
 */
#include "engine/ui/relayout.h"

#include <gtest/gtest.h>

#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

TEST(Relayout, ArrangesAtStartAndAgainOnlyWhenTheScreenChanges) {
    ScreenRestorer restore;
    Engine eng;
    int arranged = 0;
    CreateNode("Root")->AddPart<Relayout>([&arranged] { ++arranged; });
    eng.Tick(0.016f);
    EXPECT_EQ(arranged, 1);
    eng.Run(3, 0.016f);
    EXPECT_EQ(arranged, 1);  // a still screen costs nothing

    Screen::width = 844;
    Screen::height = 390;
    eng.Tick(0.016f);
    EXPECT_EQ(arranged, 2);  // turned
    Screen::safeArea.left = 40.0f;
    eng.Tick(0.016f);
    EXPECT_EQ(arranged, 3);  // a notch came to the side
}
