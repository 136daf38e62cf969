/*
 * Turns the textual state assignments of an effect into the numbers the device takes. Tables pair
 * words with values, ValueOf converts one assignment, and two entry points build on it:
 * PassRenderStates walks a pass's assignments into a list, while ReadSamplerSettings looks up
 * sampler states by name and lays them over defaults. An assignment with an unknown name or word
 * is passed over without a message. There is no state besides the constant tables, so calls may
 * come in any order.
 */
#include "platform/gfx/effect/effect_states.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string_view>

namespace gfx {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // unsigned char parameters keep std::tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

struct Word {
    std::string_view name;
    uint32_t value;
};

using Words = std::span<const Word>;

constexpr Word kBooleans[] = {{"true", 1}, {"false", 0}};
constexpr Word kBlends[] = {{"Zero", 1},         {"One", 2},           {"SrcColor", 3},     {"InvSrcColor", 4},
                            {"SrcAlpha", 5},     {"InvSrcAlpha", 6},   {"DestAlpha", 7},    {"InvDestAlpha", 8},
                            {"DestColor", 9},    {"InvDestColor", 10}, {"SrcAlphaSat", 11}};
constexpr Word kBlendOperations[] = {{"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5}};
constexpr Word kCompares[] = {{"Never", 1},   {"Less", 2},     {"Equal", 3},        {"LessEqual", 4},
                              {"Greater", 5}, {"NotEqual", 6}, {"GreaterEqual", 7}, {"Always", 8}};
constexpr Word kCullModes[] = {{"None", kCullNone}, {"CW", kCullClockwise}, {"CCW", kCullCounterClockwise}};
constexpr Word kFillModes[] = {{"Point", kFillPoint}, {"Wireframe", kFillWireframe}, {"Solid", kFillSolid}};
constexpr Word kAddresses[] = {{"Wrap", kAddressWrap}, {"Mirror", kAddressMirror}, {"Clamp", kAddressClamp},
                               {"Border", kAddressBorder}};
// Anisotropic shares the value of Linear, so settings read from either word are the same.
constexpr Word kFilters[] = {{"None", kFilterNone}, {"Point", kFilterPoint}, {"Linear", kFilterLinear},
                             {"Anisotropic", kFilterLinear}};
constexpr Word kNumbers[] = {{"", 0}};

std::optional<uint32_t> ValueOf(const EffectStateAssignment& state, Words words) {
    // A number is not checked against the words: SrcBlend = 40 comes out as 40. Going through
    // int64_t drops a fraction and wraps a negative value to its 32-bit pattern, so -1 gives
    // 0xFFFFFFFF.
    if (state.isNumber) return static_cast<uint32_t>(static_cast<int64_t>(state.number));
    for (const Word& word : words) {
        // An assignment without a word never matches, whatever names the table holds.
        if (!state.word.empty() && SameIgnoringCase(word.name, state.word)) return word.value;
    }
    return std::nullopt;
}

// The span points into one of the constant arrays above, which last as long as the program.
struct KnownState {
    std::string_view name;
    RenderState state;
    Words words;
};

// A further state needs only a row here. Each name stands once, so an assignment yields at most
// one entry.
constexpr KnownState kRenderStates[] = {
    {"ZEnable", RenderState::ZEnable, kBooleans},
    {"ZWriteEnable", RenderState::ZWriteEnable, kBooleans},
    {"ZFunc", RenderState::ZFunc, kCompares},
    {"AlphaBlendEnable", RenderState::AlphaBlendEnable, kBooleans},
    {"SrcBlend", RenderState::SrcBlend, kBlends},
    {"DestBlend", RenderState::DestBlend, kBlends},
    {"BlendOp", RenderState::BlendOp, kBlendOperations},
    {"CullMode", RenderState::CullMode, kCullModes},
    {"AlphaTestEnable", RenderState::AlphaTestEnable, kBooleans},
    {"AlphaRef", RenderState::AlphaRef, kNumbers},
    {"AlphaFunc", RenderState::AlphaFunc, kCompares},
    {"FillMode", RenderState::FillMode, kFillModes},
    {"DitherEnable", RenderState::DitherEnable, kBooleans},
    {"Lighting", RenderState::Lighting, kBooleans},
    {"NormalizeNormals", RenderState::NormalizeNormals, kBooleans},
};

// Leaves the target untouched when the state is absent or its word unknown; this is how the
// defaults in SamplerSettings survive.
void ReadInto(const std::vector<EffectStateAssignment>& states, std::string_view name, Words words, uint32_t& into) {
    const EffectStateAssignment* state = FindEffectState(states, name);
    if (state == nullptr) return;
    if (const std::optional<uint32_t> value = ValueOf(*state, words)) into = *value;
}

}  // namespace

std::vector<PassRenderState> PassRenderStates(const EffectPass& pass) {
    std::vector<PassRenderState> states;
    for (const EffectStateAssignment& assignment : pass.states) {
        for (const KnownState& known : kRenderStates) {
            if (!SameIgnoringCase(known.name, assignment.name)) continue;
            if (const std::optional<uint32_t> value = ValueOf(assignment, known.words)) {
                // SrcBlend = srcalpha adds the value 5. A state assigned twice adds two entries in
                // the pass's order, so the later one wins when they are applied in turn.
                states.push_back(PassRenderState{known.state, *value});
            }
        }
    }
    return states;
}

SamplerSettings ReadSamplerSettings(const std::vector<EffectStateAssignment>& states) {
    SamplerSettings settings;
    // The value names a parameter of the effect rather than a word of a table, so it is taken as
    // written, case included.
    if (const EffectStateAssignment* texture = FindEffectState(states, "Texture")) settings.texture = texture->word;
    ReadInto(states, "AddressU", kAddresses, settings.addressU);
    ReadInto(states, "AddressV", kAddresses, settings.addressV);
    ReadInto(states, "AddressW", kAddresses, settings.addressW);
    ReadInto(states, "MinFilter", kFilters, settings.minFilter);
    ReadInto(states, "MagFilter", kFilters, settings.magFilter);
    ReadInto(states, "MipFilter", kFilters, settings.mipFilter);
    return settings;
}

}  // namespace gfx
