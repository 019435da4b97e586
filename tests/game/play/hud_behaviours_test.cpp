/*
 * Runs the in-game display behaviours in a real engine, tick by tick, and checks the nodes they
 * move and write. The tests put requests and values in the context's hud record, and the
 * behaviours pick them up on the next tick, so each check follows a tick. The layout tests build
 * the named canvas widgets before that first tick, because the layout looks them up by name then.
 * The end-of-level texts are driven by direct calls instead, and are followed through node
 * references that turn false once the node is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/play/end_of_level_texts.h"
#include "game/play/hud.h"
#include "game/play/level_message.h"

using namespace engine;

namespace {

class HudTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void TearDown() override {
        // The screen size is static and outlives the fixture, so the widths 2160 and 1081 set
        // below would otherwise carry over into the next test.
        Screen::width = 1080;
        Screen::height = 1920;
        context.hud.levelText.clear();
        context.hud.tilesText.clear();
        context.hud.timeText.clear();
        context.hud.bestText.clear();
        context.hud.progressBarScale = 0.0f;
        context.hud.levelMessageRequested = false;
        context.hud.levelMessage.clear();
    }

    // Each widget gets a RectTransform because the layout writes its pixel size there; the caller
    // adds the image or text part.
    Node* Widget(Node* canvas, const char* name) {
        Node* o = eng.GetWorld().Create(name, canvas);
        o->AddPart<RectTransform>();
        return o;
    }

    // The root canvas of the layout behaviour, with or without its level text.
    Node* BuildCanvas(bool withLevelText) {
        Node* canvas = eng.GetWorld().Create("Canvas");
        Widget(canvas, "TitleImage")->AddPart<Image>();
        Widget(canvas, "ProgressBarBack")->AddPart<Image>();
        Widget(canvas, "ProgressBar")->AddPart<Image>();
        // Without the level text the other three are still built, so a test can tell a skipped
        // pass from a missing widget.
        for (const char* name : {"TextLevel", "TextTiles", "TextTime", "TextBest"})
            if (withLevelText || std::string(name) != "TextLevel") Widget(canvas, name)->AddPart<Text>();
        return canvas;
    }

    Engine eng;
};

TEST_F(HudTest, LayoutScalesTheTallScreenDesignToTheScreenWidth) {
    Screen::width = 2160;
    Screen::height = 3840;  // s = 2
    Node* canvas = BuildCanvas(true);
    eng.GetWorld().Create("Hud")->AddPart<Hud>(context);
    // Set before the first tick, so the empty text checked below shows that starting clears the
    // record before anything is drawn from it.
    context.hud.levelText = "left from before";
    eng.Tick(0.02f);

    const Transform& title = canvas->FindChild("TitleImage")->GetTransform();
    EXPECT_EQ(title.Position(), Vector3(1080, 3695, 0));
    EXPECT_EQ(title.LocalScale(), Vector3(2, 2, 1));
    Node* back = canvas->FindChild("ProgressBarBack");
    EXPECT_EQ(back->GetTransform().Position(), Vector3(70, 3570, 0));
    // The width is in the size and the x scale stays 1, which leaves x free for progress: on the
    // bar, 0.25 of 1800 shows 450 pixels.
    EXPECT_EQ(back->GetTransform().LocalScale(), Vector3(1, 2, 2));
    EXPECT_EQ(back->GetPart<RectTransform>()->size, Vector2(1800, 44));
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetPart<RectTransform>()->size, Vector2(1800, 40));

    struct Expected {
        const char* name;
        Vector3 position;
    };
    for (const Expected& e : {Expected{"TextLevel", {334, 3720, 0}}, Expected{"TextTiles", {1080, 3720, 0}},
                              Expected{"TextTime", {334, 3590, 0}}, Expected{"TextBest", {1080, 3590, 0}}}) {
        Node* o = canvas->FindChild(e.name);
        EXPECT_EQ(o->GetTransform().Position(), e.position) << e.name;
        EXPECT_EQ(o->GetPart<Text>()->fontSize, 88) << e.name;
        EXPECT_EQ(o->GetPart<Text>()->horizontalOverflow, HorizontalOverflow::Truncate) << e.name;
    }
    EXPECT_EQ(canvas->FindChild("TextLevel")->GetPart<Text>()->text, "") << "statics emptied at start";

    context.hud.levelText = "Level 3";
    context.hud.bestText = "Best: 120";
    context.hud.progressBarScale = 0.25f;
    eng.Tick(0.02f);
    EXPECT_EQ(canvas->FindChild("TextLevel")->GetPart<Text>()->text, "Level 3");
    EXPECT_EQ(canvas->FindChild("TextBest")->GetPart<Text>()->text, "Best: 120");
    // The pass writes the whole scale, not just x: y and z become 1 whatever the layout had put
    // there.
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetTransform().LocalScale(), Vector3(0.25f, 1, 1));
}

TEST_F(HudTest, LayoutHalvesAnOddWidthInWholePixels) {
    Screen::width = 1081;
    Node* canvas = BuildCanvas(true);
    eng.GetWorld().Create("Hud")->AddPart<Hud>(context);
    eng.Tick(0.02f);
    // 1081 / 2 is 540 in whole numbers; a float division would give 540.5 and put the title on
    // half a pixel.
    EXPECT_EQ(canvas->FindChild("TitleImage")->GetTransform().Position().x, 540.0f);
}

TEST_F(HudTest, WithoutItsLevelTextTheGuiPassLeavesEverythingAlone) {
    Node* canvas = BuildCanvas(false);
    eng.GetWorld().Create("Hud")->AddPart<Hud>(context);
    // Capturing starts after the part is added and still sees the message, so the lookup happens
    // in the tick, not in AddPart.
    LogCapture log;
    eng.Tick(0.02f);
    EXPECT_TRUE(log.Contains("/Canvas/TextLevel not found"));
    context.hud.tilesText = "Card: 40";
    context.hud.progressBarScale = 0.5f;
    eng.Tick(0.02f);
    EXPECT_EQ(canvas->FindChild("TextTiles")->GetPart<Text>()->text, "");
    // The z of 2 comes from the layout. Had the pass run, the scale would be (0.5, 1, 1).
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetTransform().LocalScale(), Vector3(1, 1, 2)) << "as laid out";

    // No canvas at all: nothing to lay out, nothing breaks.
    eng.GetWorld().Destroy(canvas);
    // The destroy is applied during a tick, so the first Hud meets the loss of its canvas while
    // running; the second one starts with none to find.
    eng.Tick(0.02f);
    eng.GetWorld().Create("Hud2")->AddPart<Hud>(context);
    eng.Tick(0.02f);
}

// A 3D text template the floating mover copies.
std::shared_ptr<const NodeTemplate> FloatingText(const char* name) {
    // The lambda keeps only the pointer, so the name must outlive the template; the callers pass
    // string literals.
    return std::make_shared<NodeTemplate>([name](World& w) {
        Node* o = w.Create(name);
        o->AddPart<TextMesh>()->text = name;
        return o;
    });
}

TEST_F(HudTest, RecordTextSettlesHoldsSinksAlongItsOwnAxesAndGoes) {
    Node* host = eng.GetWorld().Create("EndOfLevelTexts");
    auto* texts = host->AddPart<EndOfLevelTexts>();
    texts->newRecordTemplate = FloatingText("NewRecord");
    // A quarter turn about z takes (0, -1, 0) to (1, 0, 0), so a sink along the world's own down
    // would miss the position checked below.
    texts->textRotation = QuaternionFromEuler({0, 0, 90});  // own down is world +x
    texts->CreateNewRecord();
    const NodeRef record = texts->newRecordText;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name(), "NewRecord");

    eng.Run(12, 0.25f);  // t = 3.0: settled and held
    EXPECT_EQ(record->GetTransform().Position(), Vector3(0, 0, -8));
    // Sinking starts at t = 3.0, so 2.5 s at 10 a second gives x = 25. Steps of 0.25 add up
    // exactly in floating point, which keeps the phase changes on the expected frames.
    eng.Run(10, 0.25f);  // t = 5.5: sinking at 10 a second
    ASSERT_TRUE(record);
    EXPECT_NEAR(Distance(record->GetTransform().Position(), Vector3(25, 0, -8)), 0.0f, 1e-4f);
    // t = 5.75: one more frame ends it, and both the test's reference and the behaviour's own turn
    // false.
    eng.Tick(0.25f);
    EXPECT_FALSE(record);
    EXPECT_FALSE(texts->newRecordText);
}

TEST_F(HudTest, GameOverRestsAtItsEndAndGoesOnRequest) {
    Node* host = eng.GetWorld().Create("EndOfLevelTexts");
    auto* texts = host->AddPart<EndOfLevelTexts>();
    LogCapture log;
    // Called before a template is set: it logs once and leaves the reference empty, and the tick
    // after it must cope with that.
    texts->CreateGameOver();
    EXPECT_FALSE(texts->gameOverText) << "no template: nothing created";
    EXPECT_EQ(log.Count("no template"), 1);
    eng.Tick(0.1f);

    texts->gameOverTemplate = FloatingText("GameOver");
    texts->gameOverStartPosition = Vector3(0, -3, -8);
    texts->gameOverEndPosition = Vector3(1, 0, -8);
    texts->CreateGameOver();
    const NodeRef gameOver = texts->gameOverText;
    ASSERT_TRUE(gameOver);
    // Creation itself places the text at its start, before any tick has moved it.
    EXPECT_EQ(gameOver->GetTransform().Position(), Vector3(0, -3, -8));
    eng.Run(5, 0.1f);
    EXPECT_EQ(gameOver->GetTransform().Position(), Vector3(1, 0, -8));
    texts->DestroyGameOver();
    eng.Tick(0.1f);
    EXPECT_FALSE(gameOver);
    texts->DestroyGameOver();  // nothing left: no effect
    eng.Tick(0.1f);
}

TEST_F(HudTest, LevelMessageSinksFiveUnitsHoldsAndComesBack) {
    // The name matters: the text mesh is looked up as "LevelMess". Here the same node also carries
    // the behaviour and so is the one that slides.
    Node* message = eng.GetWorld().Create("LevelMess");
    auto* textMesh = message->AddPart<TextMesh>();
    auto* slide = message->AddPart<LevelMessage>(context);
    eng.Run(3, 0.05f);
    EXPECT_EQ(message->GetTransform().Position(), Vector3(0.0f)) << "nothing until asked";

    context.hud.levelMessage = "Level 12";
    context.hud.levelMessageRequested = true;
    eng.Tick(0.05f);
    EXPECT_FALSE(context.hud.levelMessageRequested);
    EXPECT_EQ(textMesh->text, "Level 12");
    EXPECT_EQ(message->GetTransform().Position(), Vector3(-100, -92, 210));

    // Every height on the way is negative, so 0 works as a starting maximum. The lowest must equal
    // -97 exactly, which shows the slide never overshoots its resting place, 5 below -92.
    float lowest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {  // 1.5 s
        eng.Tick(0.05f);
        lowest = std::min(lowest, message->GetTransform().Position().y);
    }
    EXPECT_EQ(message->GetTransform().Position(), Vector3(-100, -97, 210)) << "sunk and holding";
    EXPECT_EQ(lowest, -97.0f);
    eng.Run(10, 0.05f);  // 2.0 s: rising
    EXPECT_GT(message->GetTransform().Position().y, -97.0f);
    EXPECT_LT(message->GetTransform().Position().y, -92.0f);
    // 30 + 10 + 18 frames of 0.05 s make 2.9 s since the request was taken up, by when it is back
    // at its start.
    eng.Run(18, 0.05f);  // 2.9 s
    EXPECT_EQ(message->GetTransform().Position(), Vector3(-100, -92, 210));
    EXPECT_EQ(slide->step, 1003);
}

TEST_F(HudTest, LevelMessageWithoutItsTextObjectStillSlides) {
    Node* carrier = eng.GetWorld().Create("Carrier");
    carrier->AddPart<LevelMessage>(context);
    LogCapture log;
    context.hud.levelMessageRequested = true;
    // The first of these frames takes up the request, leaving 1.45 s of slide, which falls in the
    // hold. The carrier moves although no text was found, since the slide acts on the behaviour's
    // own node.
    eng.Run(30, 0.05f);
    EXPECT_TRUE(log.Contains("LevelMess not found"));
    EXPECT_EQ(carrier->GetTransform().Position(), Vector3(-100, -97, 210));
}

}  // namespace
