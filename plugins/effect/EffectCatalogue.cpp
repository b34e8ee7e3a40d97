/*
 * Two constant tables describe the effects, and a small index table maps a kind number to its
 * table and length. A lookup goes through effectCount for the bounds and then hands out a pointer
 * straight into the table, so callers share the entries and must not free them. Tasks are held as
 * text, not as function pointers, so the compiler does not notice a misspelt or renamed task.
 */
#include "plugins/effect/EffectCatalogue.h"

#include "plugins/PluginExports.h"

#include <iterator>

namespace {

// Pans and zooms show a window of a picture larger than the slide; the
// scrolls travel over a picture as wide (or as tall) as it comes.
constexpr int kLarger = EFFECT_SIZE_ONE_AND_HALF;

// An entry's index is its place here, so inserting or moving a row renumbers those after it. One
// task can serve several entries: imageWave runs both waves with different parameter text, and
// imagePanUp is slide_v on a picture fitted into 1.5 times the target but scroll_v on one scaled
// to its width. Entries with parameter text also name the pre task that reads it; the two go
// together, as without a pre task the state is 0 and the text would have no effect.
constexpr EffectInfo kImageEffects[] = {
    { "system", "null", "효과 없음", "", "imageNull", "", EFFECT_SIZE_TARGET },
    // The effect panel's eight, at the top of the dialog.
    { "root", "slide_v", "위로 이동하기", "", "imagePanUp", "", kLarger },
    { "root", "zoomin_50", "확대", "", "imageZoomIn", "", kLarger },
    { "root", "multi_vision", "멀티비전", "", "imageMultiVision", "", EFFECT_SIZE_TARGET },
    { "root", "brightness1d", "오버노출", "", "imageOverExposure", "", EFFECT_SIZE_TARGET },
    { "root", "mosaic", "모자이크", "paramsMosaic", "imageMosaic", "block=32", EFFECT_SIZE_TARGET },
    { "root", "wave1", "출렁이기-약", "paramsWave", "imageWave", "amplitude=4 lift=0 waves=3", EFFECT_SIZE_TARGET },
    { "root", "snow", "눈내리기", "paramsSnow", "imageSnow", "density=60 size=3 seed=1", EFFECT_SIZE_TARGET },
    { "root", "water_r", "빗방울", "paramsRain", "imageRaindrops", "drops=5 seed=7", EFFECT_SIZE_TARGET },
    { "이동과 확대", "zoomout_50", "축소", "", "imageZoomOut", "", kLarger },
    { "이동과 확대", "pan_down", "아래로 이동하기", "", "imagePanDown", "", kLarger },
    { "이동과 확대", "pan_left", "왼쪽으로 이동하기", "", "imagePanLeft", "", kLarger },
    { "이동과 확대", "pan_right", "오른쪽으로 이동하기", "", "imagePanRight", "", kLarger },
    { "이동과 확대", "kenburns", "이동하며 확대", "paramsKenBurns", "imageKenBurns", "corner=0", EFFECT_SIZE_DOUBLE },
    { "이동과 확대", "scroll_h", "가로로 훑기 (파노라마)", "", "imagePanLeft", "", EFFECT_SIZE_TARGET_HEIGHT },
    { "이동과 확대", "scroll_v", "세로로 훑기", "", "imagePanUp", "", EFFECT_SIZE_TARGET_WIDTH },
    { "색감", "fade_black", "검은 화면에서 나타나기", "", "imageFromBlack", "", EFFECT_SIZE_TARGET },
    { "색감", "fade_white", "흰 화면에서 나타나기", "", "imageFromWhite", "", EFFECT_SIZE_TARGET },
    { "색감", "gray_color", "흑백에서 컬러로", "", "imageGreyToColour", "", EFFECT_SIZE_TARGET },
    { "색감", "sepia", "세피아", "", "imageSepia", "", EFFECT_SIZE_TARGET },
    { "색감", "vignette", "비네트", "", "imageVignette", "", EFFECT_SIZE_TARGET },
    { "색감", "old_film", "오래된 필름", "paramsFilm", "imageOldFilm", "grain=24 seed=3", EFFECT_SIZE_TARGET },
    { "흐림과 물결", "blur_in", "흐림에서 선명하게", "paramsBlur", "imageBlurIn", "radius=10", EFFECT_SIZE_TARGET },
    { "흐림과 물결", "wave2", "출렁이기-강", "paramsWave", "imageWave", "amplitude=12 lift=4 waves=2",
        EFFECT_SIZE_TARGET },
};

// Names are distinct only within a kind: "null" and "fade_black" stand in both tables, so a name
// needs its kind to identify an effect. Every row keeps EFFECT_SIZE_TARGET, since the other sizes
// are requests an image effect makes for its scene picture. The text of "dissolve" repeats the
// values that end each row of kDissolve in BlendTransitions.cpp; keep the two in step.
constexpr EffectInfo kTransitions[] = {
    { "system", "null", "전환 없음", "", "transitionCut", "", EFFECT_SIZE_TARGET },
    { "root", "fade", "서서히 바뀌기", "", "transitionFade", "", EFFECT_SIZE_TARGET },
    { "페이드", "fade_black", "검은 화면을 거쳐 바뀌기", "", "transitionThroughBlack", "", EFFECT_SIZE_TARGET },
    { "페이드", "fade_white", "흰 화면을 거쳐 바뀌기", "", "transitionThroughWhite", "", EFFECT_SIZE_TARGET },
    { "페이드", "dissolve", "흩어지며 바뀌기", "paramsDissolve", "transitionDissolve", "cell=1 seed=11",
        EFFECT_SIZE_TARGET },
    { "닦아내기", "wipe_right", "오른쪽으로 닦아내기", "", "transitionWipeRight", "", EFFECT_SIZE_TARGET },
    { "닦아내기", "wipe_left", "왼쪽으로 닦아내기", "", "transitionWipeLeft", "", EFFECT_SIZE_TARGET },
    { "닦아내기", "wipe_down", "아래로 닦아내기", "", "transitionWipeDown", "", EFFECT_SIZE_TARGET },
    { "닦아내기", "wipe_up", "위로 닦아내기", "", "transitionWipeUp", "", EFFECT_SIZE_TARGET },
    { "닦아내기", "wipe_diag", "대각선으로 닦아내기", "", "transitionWipeDiagonal", "", EFFECT_SIZE_TARGET },
    { "닦아내기", "clock", "시계 방향으로 닦아내기", "", "transitionClock", "", EFFECT_SIZE_TARGET },
    { "도형", "iris_circle", "원형으로 열기", "", "transitionIrisCircle", "", EFFECT_SIZE_TARGET },
    { "도형", "iris_box", "사각형으로 열기", "", "transitionIrisBox", "", EFFECT_SIZE_TARGET },
    { "도형", "blinds_h", "가로 블라인드", "paramsBlinds", "transitionBlindsHorizontal", "count=8", EFFECT_SIZE_TARGET },
    { "도형", "blinds_v", "세로 블라인드", "paramsBlinds", "transitionBlindsVertical", "count=8", EFFECT_SIZE_TARGET },
    { "도형", "checker", "바둑판", "paramsChecker", "transitionCheckerboard", "cells=8", EFFECT_SIZE_TARGET },
    { "도형", "split_v", "세로로 열기", "", "transitionSplitVertical", "", EFFECT_SIZE_TARGET },
    { "도형", "split_h", "가로로 열기", "", "transitionSplitHorizontal", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "push_left", "왼쪽으로 밀어내기", "", "transitionPushLeft", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "push_right", "오른쪽으로 밀어내기", "", "transitionPushRight", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "push_up", "위로 밀어내기", "", "transitionPushUp", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "push_down", "아래로 밀어내기", "", "transitionPushDown", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "slide_left", "왼쪽으로 덮기", "", "transitionSlideLeft", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "slide_right", "오른쪽으로 덮기", "", "transitionSlideRight", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "slide_up", "위로 덮기", "", "transitionSlideUp", "", EFFECT_SIZE_TARGET },
    { "밀기와 덮기", "slide_down", "아래로 덮기", "", "transitionSlideDown", "", EFFECT_SIZE_TARGET },
    { "확대와 회전", "zoom_in", "확대하며 나타나기", "", "transitionZoomIn", "", EFFECT_SIZE_TARGET },
    { "확대와 회전", "zoom_out", "축소하며 사라지기", "", "transitionZoomOut", "", EFFECT_SIZE_TARGET },
    { "확대와 회전", "cube_h", "가로로 도는 큐브", "", "transitionCubeHorizontal", "", EFFECT_SIZE_TARGET },
    { "확대와 회전", "cube_v", "세로로 도는 큐브", "", "transitionCubeVertical", "", EFFECT_SIZE_TARGET },
};

// Carries the length beside the pointer, because tables of different lengths lose it once they
// decay to pointers.
struct KindTable {
    const EffectInfo* entries;
    int count;
};

// The row's position is the kind number, so image effects must stay first. Lengths come from the
// arrays themselves, and a new effect needs no change here. If kEffectKinds grew without a row
// being added, the extra one would be zero-filled and count as an empty kind.
constexpr KindTable kKinds[kEffectKinds] = {
    { kImageEffects, static_cast<int>(std::size(kImageEffects)) },
    { kTransitions, static_cast<int>(std::size(kTransitions)) },
};

} // namespace

// An unknown kind, negative or too large, counts as empty instead of being an error, so a caller
// looping up to the count simply does nothing.
int effectCount(int kind)
{
    return kind >= 0 && kind < kEffectKinds ? kKinds[kind].count : 0;
}

const EffectInfo* effectInfo(int kind, int index)
{
    // This one test covers both arguments: a bad kind has count 0, which no index that passed the
    // first check can be below, so kKinds is not read with it. With 30 transitions, index 29 of
    // kind 1 gives "cube_v" and index 30 gives null.
    return index >= 0 && index < effectCount(kind) ? &kKinds[kind].entries[index] : nullptr;
}
