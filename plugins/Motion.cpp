// The motion module: animaters for clip-art and text units (kind 0), shaders
// (kind 1), stagger maps (kind 2) and the images the shaders take (kind 3).

#include "plugins/BitmapBytes.h"
#include "plugins/CatalogueModule.h"
#include "plugins/PluginExports.h"
#include "plugins/VariantCount.h"

#ifndef PLUGIN_TYPE
#ifdef PLUGIN_TYPE_SUFFIX
#define PLUGIN_TYPE "MOTIONS"
#else
#define PLUGIN_TYPE "MOTION"
#endif
#endif

namespace {

// Texts in the motion text format. An effect of one item is its own program:
// its first line names both. Distances are pixels of the slide, the origin
// of a unit its centre; y grows downwards. Entrance motions end at rest, so
// the unit stays in its place once they are over.
constexpr CatalogueEntry kAnimaters[] = {
    { "기본", "null", "움직임 없음", "animater null null\n0\n" },
    { "날아오기", "fly_left", "왼쪽에서 날아오기",
        "animater fly_left fly_left\n1\nmatf_translate 0 1\neaseout_ -400 0\nzero_\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "날아오기", "fly_right", "오른쪽에서 날아오기",
        "animater fly_right fly_right\n1\nmatf_translate 0 1\neaseout_ 400 0\nzero_\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "날아오기", "fly_top", "위에서 날아오기",
        "animater fly_top fly_top\n1\nmatf_translate 0 1\nzero_\neaseout_ -300 0\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "날아오기", "fly_bottom", "아래에서 날아오기",
        "animater fly_bottom fly_bottom\n1\nmatf_translate 0 1\nzero_\neaseout_ 300 0\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    // Falls faster and faster, as a dropped thing does.
    { "떨어지기", "drop", "떨어지기",
        "animater drop drop\n1\nmatf_translate 0 1\nzero_\neasein_ -300 0\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    // The turn comes first, so the unit spins about its own centre as it falls.
    { "떨어지기", "drop_spin", "돌면서 떨어지기",
        "animater drop_spin drop_spin\n2\nmatf_rotate 0 1 0 0 1\neaseout_ 360 0\n"
        "matf_translate 0 1\nzero_\neasein_ -300 0\nzero_\npreferred 2\nduration 1.5\nrepeat 1\n" },
    // Falls in the first half, then one hop up and down again.
    { "떨어지기", "bounce", "튀어 오르기",
        "animater bounce bounce\n3\nmatf_translate 0 0.5\nzero_\neasein_ -200 0\nzero_\n"
        "matd_translate 0.5 0.75 0 -60 0\nmatd_translate 0.75 1 0 60 0\npreferred 2\nduration 1.5\nrepeat 1\n" },
    // Two groups: the drop, then half a step of shaking.
    { "떨어지기", "drop_shake", "떨어진 뒤 흔들기",
        "vector drop_shake animater drop_shake\n2\nfall order 1 0 1 drop 0 0\nshiver order 0.5 0 1 shake 0 0\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "크기", "zoom_in", "작았다가 커지기",
        "animater zoom_in zoom_in\n1\nmatf_scale 0 1\neaseout_ 0 1\neaseout_ 0 1\none_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "크기", "zoom_out", "컸다가 작아지기",
        "animater zoom_out zoom_out\n1\nmatf_scale 0 1\neaseout_ 3 1\neaseout_ 3 1\none_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "흔들기", "shake", "좌우로 떨기",
        "animater shake shake\n1\nmatf_translate 0 1\nsine_ 8 6 0 0\nzero_\nzero_\n"
        "preferred 2\nduration 1\nrepeat 1\n" },
    { "흔들기", "swing", "시계추처럼 흔들기",
        "animater swing swing\n1\nmatf_rotate 0 1 0 0 1\nsine_ 20 2 0 0\npreferred 2\nduration 2\nrepeat 0\n" },
    // Moved out, then turned about the origin: the path winds in to the place.
    { "돌기", "spiral", "돌면서 들어오기",
        "animater spiral spiral\n2\nmatf_translate 0 1\nlerp_ 200 0\nzero_\nzero_\n"
        "matf_rotate 0 1 0 0 1\nlerp_ 720 0\npreferred 2\nduration 2\nrepeat 1\n" },
    // Text: each unit in turn, so a wave runs along the line.
    { "글자", "wave", "물결치기",
        "animater wave wave\n1\nmatf_translate 0 1\nzero_\nsine_ 10 1 0 0\nzero_\n"
        "preferred 4\nduration 1\nrepeat 0\nsi_type 0\nsi_map IDENTITY\n" },
    // Text: the units show one after another, each hidden until its turn.
    { "글자", "typewriter", "타자 치듯 나타나기",
        "animater typewriter typewriter\n1\nmatd_scale 0 0.1 1 1 1\n"
        "preferred 6\nduration 2\nrepeat 1\nsi_type 0\nsi_map IDENTITY\npreact 2\npostact 1\n" },
    // Leaves to the right and stays away.
    { "사라지기", "fly_out", "오른쪽으로 날아가기",
        "animater fly_out fly_out\n1\nmatf_translate 0 1\neasein_ 0 500\nzero_\nzero_\n"
        "preferred 3\nduration 1\nrepeat 1\npostact 2\n" },
};

// Colour factors and the images of kind 3, whose grey gives the alpha.
constexpr CatalogueEntry kShaders[] = {
    { "기본", "null", "효과 없음", "shader null null\n0\n" },
    { "나타내기", "fade_in", "서서히 나타나기",
        "shader fade_in fade_in\n1\nsource null\nlayerf_alpha 0 1\nlinear_\nendunit\npreferred 2\nduration 1\nrepeat 1\n" },
    { "나타내기", "fade_out", "서서히 사라지기",
        "shader fade_out fade_out\n1\nsource null\nlayerf_alpha 0 1\nlerp_ 1 0\nendunit\n"
        "preferred 3\nduration 1\nrepeat 1\npostact 2\n" },
    { "나타내기", "blink", "깜박이기",
        "shader blink blink\n1\nsource null\nlayerf_alpha 0 1\nsine_ 2 3 0.25 0.5\nendunit\n"
        "preferred 2\nduration 2\nrepeat 0\n" },
    // Red, green and blue a third of a turn apart.
    { "색", "colour_cycle", "색 바꾸기",
        "shader colour_cycle colour_cycle\n1\nsource null\nlayerf_r 0 1\nsine_ 0.5 1 0 0.5\n"
        "layerf_g 0 1\nsine_ 0.5 1 0.333 0.5\nlayerf_b 0 1\nsine_ 0.5 1 0.667 0.5\nendunit\n"
        "preferred 2\nduration 3\nrepeat 0\n" },
    { "빛", "glow", "은은하게 빛나기",
        "shader glow glow\n1\nsource image glow clamp clamp gray\ntcf_scale 0 1\nsine_ 0.15 2 0 1\n"
        "sine_ 0.15 2 0 1\none_\nlayerf_alpha 0 1\nsine_ 0.3 2 0 0.7\nendunit\npreferred 2\nduration 2\nrepeat 0\n" },
    // The band moves from one side of the unit to the other. A glyph outline
    // takes only the last stage's colour, not its image, so each light also
    // tints or dims the text: the band passes as a golden glint.
    { "빛", "shine", "반짝 지나가기",
        "shader shine shine\n1\nsource image shine clamp clamp gray\ntcs_translate 0 1 1 0 0\n"
        "tcd_translate 0 1 -2 0 0\nlayerf_b 0 1\nsine_ 0.5 1 0.25 0.5\nendunit\n"
        "preferred 2\nduration 1.5\nrepeat 0\n" },
    // The stars flicker four times a run.
    { "빛", "twinkle", "별빛 반짝이기",
        "shader twinkle twinkle\n1\nsource cycleimage 2 4 sparkle clamp clamp gray\nglow clamp clamp gray\n"
        "layerf_alpha 0 1\nsine_ 0.35 4 0 0.65\nendunit\npreferred 2\nduration 2\nrepeat 0\n" },
    // Two stages: a steady glow under a passing band, glinting as "shine".
    { "빛", "glow_shine", "빛나며 반짝이기",
        "shader glow_shine glow_shine\n2\nsource image glow clamp clamp gray\nlayers_alpha 0 1 0.6\nendunit\n"
        "source image shine clamp clamp gray\ntcs_translate 0 1 1 0 0\ntcd_translate 0 1 -2 0 0\n"
        "layerf_b 0 1\nsine_ 0.5 1 0.25 0.5\nendunit\npreferred 2\nduration 1.5\nrepeat 0\n" },
};

// A stagger map gives each unit, by its place 0 to 1 along the element, the
// share of a step by which it starts later (or, for the other stagger type,
// earlier).
constexpr CatalogueEntry kStaggerMaps[] = {
    { "기본", "IDENTITY", "차례대로", "mapper stagger IDENTITY\n1\nline 0 1 0 1\n" },
    { "기본", "REVERSE", "거꾸로", "mapper stagger REVERSE\n1\nline 0 1 1 0\n" },
    { "기본", "HIGH_PEAK", "가운데 먼저", "mapper stagger HIGH_PEAK\n2\nline 0 0.5 1 0\nline 0.5 1 0 1\n" },
    { "기본", "LOW_PEAK", "양 끝 먼저", "mapper stagger LOW_PEAK\n2\nline 0 0.5 0 1\nline 0.5 1 1 0\n" },
    // Eight steps in a fixed shuffled order: eight units start one at a time.
    { "순서", "RANDOM", "뒤섞어서",
        "mapper stagger RANDOM\n8\nvalue 0 0.125 0.571\nvalue 0.125 0.25 0.143\nvalue 0.25 0.375 0.857\n"
        "value 0.375 0.5 0\nvalue 0.5 0.625 1\nvalue 0.625 0.75 0.429\nvalue 0.75 0.875 0.714\nvalue 0.875 1 0.286\n" },
    { "순서", "ACCELERATE", "점점 빠르게", "mapper stagger ACCELERATE\n2\nline 0 0.5 0 0.7\nline 0.5 1 0.7 1\n" },
    { "순서", "DECELERATE", "점점 느리게", "mapper stagger DECELERATE\n2\nline 0 0.5 0 0.3\nline 0.5 1 0.3 1\n" },
};

constexpr int clampByte(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

constexpr std::uint32_t grey(int v)
{
    const auto g = static_cast<std::uint32_t>(clampByte(v));
    return g << 16 | g << 8 | g;
}

constexpr int distance(int a, int b)
{
    return a > b ? a - b : b - a;
}

// Bright at the centre, dark at the rim and beyond.
constexpr auto kGlow = makeBitmapItem<32, 32>([](int x, int y) {
    const int dx = 2 * x - 31;
    const int dy = 2 * y - 31;
    return grey(255 - 255 * (dx * dx + dy * dy) / (31 * 31));
});
// A bright upright band in the middle, dark at both sides.
constexpr auto kShine = makeBitmapItem<32, 8>([](int x, int) { return grey(255 - 40 * distance(2 * x, 31)); });
// A four-pointed star: bright along the two axes through the centre.
constexpr auto kSparkle = makeBitmapItem<32, 32>([](int x, int y) {
    const int dx = distance(2 * x, 31);
    const int dy = distance(2 * y, 31);
    const int near = dx < dy ? dx : dy;
    const int far = dx < dy ? dy : dx;
    return grey(255 - 40 * near - 8 * far);
});

constexpr CatalogueEntry kImages[] = {
    { "빛", "glow", "둥근 빛", kGlow.data() },
    { "빛", "shine", "세로 띠", kShine.data() },
    { "빛", "sparkle", "별빛", kSparkle.data() },
};

template<int N>
constexpr CatalogueKind kindOf(const CatalogueEntry (&entries)[N])
{
    return { entries, N };
}

constexpr Catalogue<4> kCatalogue = { { kindOf(kAnimaters), kindOf(kShaders), kindOf(kStaggerMaps), kindOf(kImages) } };

} // namespace

extern "C" {

const char* getPluginType()
{
    return PLUGIN_TYPE;
}

#ifndef PLUGIN_OMIT_EXPORT
const char* getResource(int kind, const char* name)
{
    return kCatalogue.resource(kind, name);
}
#endif

int getMotionSize(int kind)
{
    return variantCount(kCatalogue.size(kind));
}

const char* getMotionCategory(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::category);
}

const char* getMotionName(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::name);
}

const char* getMotionDesc(int kind, int index)
{
    return kCatalogue.text(kind, index, &CatalogueEntry::desc);
}

} // extern "C"
