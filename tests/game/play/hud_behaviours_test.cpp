#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/play/play_hint_level_mess.h"
#include "game/play/text_proc.h"
#include "game/play/ui_script.h"

using namespace engine;

namespace {

class HudTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void TearDown() override {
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

    GameObject* Widget(GameObject* canvas, const char* name) {
        GameObject* o = eng.GetWorld().Create(name, canvas);
        o->AddComponent<RectTransform>();
        return o;
    }

    // The root canvas of the layout behaviour, with or without its level text.
    GameObject* BuildCanvas(bool withLevelText) {
        GameObject* canvas = eng.GetWorld().Create("Canvas");
        Widget(canvas, "TitleImage")->AddComponent<Image>();
        Widget(canvas, "ProgressBarBack")->AddComponent<Image>();
        Widget(canvas, "ProgressBar")->AddComponent<Image>();
        for (const char* name : {"TextLevel", "TextTiles", "TextTime", "TextBest"})
            if (withLevelText || std::string(name) != "TextLevel") Widget(canvas, name)->AddComponent<Text>();
        return canvas;
    }

    Engine eng;
};

TEST_F(HudTest, LayoutScalesTheTallScreenDesignToTheScreenWidth) {
    Screen::width = 2160;
    Screen::height = 3840;  // s = 2
    GameObject* canvas = BuildCanvas(true);
    eng.GetWorld().Create("Hud")->AddComponent<UI_Script>(context);
    context.hud.levelText = "left from before";
    eng.Tick(0.02f);

    const Transform& title = canvas->FindChild("TitleImage")->GetTransform();
    EXPECT_EQ(title.Position(), Vector3(1080, 3695, 0));
    EXPECT_EQ(title.LocalScale(), Vector3(2, 2, 1));
    GameObject* back = canvas->FindChild("ProgressBarBack");
    EXPECT_EQ(back->GetTransform().Position(), Vector3(70, 3570, 0));
    EXPECT_EQ(back->GetTransform().LocalScale(), Vector3(1, 2, 2));
    EXPECT_EQ(back->GetComponent<RectTransform>()->size, Vector2(1800, 44));
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetComponent<RectTransform>()->size, Vector2(1800, 40));

    struct Expected {
        const char* name;
        Vector3 position;
    };
    for (const Expected& e : {Expected{"TextLevel", {334, 3720, 0}}, Expected{"TextTiles", {1080, 3720, 0}},
                              Expected{"TextTime", {334, 3590, 0}}, Expected{"TextBest", {1080, 3590, 0}}}) {
        GameObject* o = canvas->FindChild(e.name);
        EXPECT_EQ(o->GetTransform().Position(), e.position) << e.name;
        EXPECT_EQ(o->GetComponent<Text>()->fontSize, 88) << e.name;
        EXPECT_EQ(o->GetComponent<Text>()->horizontalOverflow, HorizontalOverflow::Truncate) << e.name;
    }
    EXPECT_EQ(canvas->FindChild("TextLevel")->GetComponent<Text>()->text, "") << "statics emptied at start";

    context.hud.levelText = "Level 3";
    context.hud.bestText = "Best: 120";
    context.hud.progressBarScale = 0.25f;
    eng.Tick(0.02f);
    EXPECT_EQ(canvas->FindChild("TextLevel")->GetComponent<Text>()->text, "Level 3");
    EXPECT_EQ(canvas->FindChild("TextBest")->GetComponent<Text>()->text, "Best: 120");
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetTransform().LocalScale(), Vector3(0.25f, 1, 1));
}

TEST_F(HudTest, LayoutHalvesAnOddWidthInWholePixels) {
    Screen::width = 1081;
    GameObject* canvas = BuildCanvas(true);
    eng.GetWorld().Create("Hud")->AddComponent<UI_Script>(context);
    eng.Tick(0.02f);
    EXPECT_EQ(canvas->FindChild("TitleImage")->GetTransform().Position().x, 540.0f);
}

TEST_F(HudTest, WithoutItsLevelTextTheGuiPassLeavesEverythingAlone) {
    GameObject* canvas = BuildCanvas(false);
    eng.GetWorld().Create("Hud")->AddComponent<UI_Script>(context);
    LogCapture log;
    eng.Tick(0.02f);
    EXPECT_TRUE(log.Contains("/Canvas/TextLevel not found"));
    context.hud.tilesText = "Card: 40";
    context.hud.progressBarScale = 0.5f;
    eng.Tick(0.02f);
    EXPECT_EQ(canvas->FindChild("TextTiles")->GetComponent<Text>()->text, "");
    EXPECT_EQ(canvas->FindChild("ProgressBar")->GetTransform().LocalScale(), Vector3(1, 1, 2)) << "as laid out";

    // No canvas at all: nothing to lay out, nothing breaks.
    eng.GetWorld().Destroy(canvas);
    eng.Tick(0.02f);
    eng.GetWorld().Create("Hud2")->AddComponent<UI_Script>(context);
    eng.Tick(0.02f);
}

// A 3D text template the floating mover copies.
std::shared_ptr<const Prefab> FloatingText(const char* name) {
    return std::make_shared<Prefab>([name](World& w) {
        GameObject* o = w.Create(name);
        o->AddComponent<TextMesh>()->text = name;
        return o;
    });
}

TEST_F(HudTest, RecordTextSettlesHoldsSinksAlongItsOwnAxesAndGoes) {
    GameObject* host = eng.GetWorld().Create("TextProc");
    auto* proc = host->AddComponent<TextProc>();
    proc->NewRecordObj = FloatingText("NewRecord");
    proc->quatAng = QuaternionFromEuler({0, 0, 90});  // own down is world +x
    proc->CreateNewRecord();
    const ObjRef record = proc->childNewRecordObj;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name(), "NewRecord");

    eng.Run(12, 0.25f);  // t = 3.0: settled and held
    EXPECT_EQ(record->GetTransform().Position(), Vector3(0, 0, -8));
    eng.Run(10, 0.25f);  // t = 5.5: sinking at 10 a second
    ASSERT_TRUE(record);
    EXPECT_NEAR(Distance(record->GetTransform().Position(), Vector3(25, 0, -8)), 0.0f, 1e-4f);
    eng.Tick(0.25f);
    EXPECT_FALSE(record);
    EXPECT_FALSE(proc->childNewRecordObj);
}

TEST_F(HudTest, GameOverRestsAtItsEndAndGoesOnRequest) {
    GameObject* host = eng.GetWorld().Create("TextProc");
    auto* proc = host->AddComponent<TextProc>();
    LogCapture log;
    proc->CreateGameOver();
    EXPECT_FALSE(proc->childGemaOverObj) << "no template: nothing created";
    EXPECT_EQ(log.Count("TextProc"), 1);
    eng.Tick(0.1f);

    proc->GemaOverObj = FloatingText("GameOver");
    proc->GemaOverObjStartPosition = Vector3(0, -3, -8);
    proc->GemaOverObjEndPosition = Vector3(1, 0, -8);
    proc->CreateGameOver();
    const ObjRef gameOver = proc->childGemaOverObj;
    ASSERT_TRUE(gameOver);
    EXPECT_EQ(gameOver->GetTransform().Position(), Vector3(0, -3, -8));
    eng.Run(5, 0.1f);
    EXPECT_EQ(gameOver->GetTransform().Position(), Vector3(1, 0, -8));
    proc->DestroyGameOver();
    eng.Tick(0.1f);
    EXPECT_FALSE(gameOver);
    proc->DestroyGameOver();  // nothing left: no effect
    eng.Tick(0.1f);
}

TEST_F(HudTest, LevelMessageSinksFiveUnitsHoldsAndComesBack) {
    GameObject* mess = eng.GetWorld().Create("LevelMess");
    auto* textMesh = mess->AddComponent<TextMesh>();
    auto* slide = mess->AddComponent<PlayHintLevelMess>(context);
    eng.Run(3, 0.05f);
    EXPECT_EQ(mess->GetTransform().Position(), Vector3(0.0f)) << "nothing until asked";

    context.hud.levelMessage = "Level 12";
    context.hud.levelMessageRequested = true;
    eng.Tick(0.05f);
    EXPECT_FALSE(context.hud.levelMessageRequested);
    EXPECT_EQ(textMesh->text, "Level 12");
    EXPECT_EQ(mess->GetTransform().Position(), Vector3(-100, -92, 210));

    float lowest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {  // 1.5 s
        eng.Tick(0.05f);
        lowest = std::min(lowest, mess->GetTransform().Position().y);
    }
    EXPECT_EQ(mess->GetTransform().Position(), Vector3(-100, -97, 210)) << "sunk and holding";
    EXPECT_EQ(lowest, -97.0f);
    eng.Run(10, 0.05f);  // 2.0 s: rising
    EXPECT_GT(mess->GetTransform().Position().y, -97.0f);
    EXPECT_LT(mess->GetTransform().Position().y, -92.0f);
    eng.Run(18, 0.05f);  // 2.9 s
    EXPECT_EQ(mess->GetTransform().Position(), Vector3(-100, -92, 210));
    EXPECT_EQ(slide->RunStep, 1003);
}

TEST_F(HudTest, LevelMessageWithoutItsTextObjectStillSlides) {
    GameObject* carrier = eng.GetWorld().Create("Carrier");
    carrier->AddComponent<PlayHintLevelMess>(context);
    LogCapture log;
    context.hud.levelMessageRequested = true;
    eng.Run(30, 0.05f);
    EXPECT_TRUE(log.Contains("LevelMess not found"));
    EXPECT_EQ(carrier->GetTransform().Position(), Vector3(-100, -97, 210));
}

}  // namespace
