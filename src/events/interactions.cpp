#include "events/interactions.h"

#include "data/game_state.h"
#include "data/level.h"
#include "game/movement.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/widgets.h"

// Placeholders: these mechanisms return at once until they are written.
void SwitchEvent(int, int, int) {}
void UseItemEvent(int, int, int) {}
void AnswerEvent(int, int, int) {}
void UseSpellEvent(int, int, int) {}
void SwapItemEvent(int, int, int) {}
void PriseGemsEvent(int, int, int, int, int) {}
void RuneEvent(int, int, int, int, int) {}
void ResetPushEvent(int, int, int) {}
void ToggleEvent(int, int, int, int, int) {}

void PressurePadStep(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const Event pad = *ev;
    RedrawGameScreen(1, 1, 0, -1, -1, 0);
    ViewPoint o = ViewOrigin();
    DrawBigText((gGame.pc.x - o.x) * 32 + 16, (gGame.pc.y - o.y) * 32, "Click!", kWhite);
    Flip();
    Delay(400);
    RedrawGameScreen(1, 1, 0, -1, -1, 1);
    PressPad(pad);
    PlaySoundEffect("sound/Click.WAV");
}
