#include <cmath>
#include <string>

#include "basics/data/data_file.h"
#include "basics/error_context.h"
#include "engine/camera/camera.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/render/post_process.h"
#include "engine/render/render_globals.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "flow/level/numbered_name.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

constexpr int32_t kMinElementRecordBytes = 12 + 36;
// A level's id and node count, its name and cube map name, four custom post-process steps of no
// name and the team matrix of the oldest maps.
constexpr int32_t kMinLevelRecordBytes = 8 + 128 + 520 + 4 * 20 + 144;
constexpr int32_t kLegacyEntries = 64;
constexpr int32_t kLegacyNameUnits = 64;
constexpr size_t kLegacyEntryTailBytes = 4 + 3 + 4 + 4 + 64;
constexpr int32_t kPostProcessNameUnits = 256;
constexpr int32_t kSmallTeamMatrixVersion = 49;
constexpr int32_t kSmallTeamMatrixSide = 12;

void CallPageHook(const CNewLevelEditor& container, void (CEditorPage::*hook)()) {
    CEditorPage* page = CurrentPage();
    if (page == &container) (page->*hook)();
}

constexpr const char* kDamagedMessage = "Unexpected end of Level Map file.";

void SkipLegacyBlock(CBinaryReader& file, int32_t version) {
    if (version < 23 || version > 24) return;
    for (int32_t i = 0; i < kLegacyEntries && !file.IsShort(); ++i) {
        int32_t length = 0;
        file.ReadInt32(length);
        if (length > 0 && length < kLegacyNameUnits) file.Skip(static_cast<size_t>(length) * 2);
        file.Skip(kLegacyEntryTailBytes);
    }
}

bool ReadWaves(CLevelMap& level, CBinaryReader& file, int32_t version) {
    for (int32_t i = 0; i < kLevelWaves; ++i) {
        level.m_waves[i].Reset();
        WriteNumberedName(level.m_waves[i].name, kWaveNameUnits, u"Wave ", i + 1);
    }
    return LoadWaves(level.m_waves, file, version);
}

// The steps are stored by effect name; a name the effect table lacks switches its step off.
bool ReadPostProcessSteps(CLevelMap& level, CBinaryReader& file) {
    LevelSettings& settings = level.m_settings;
    for (int32_t step = 0; step < kCustomPostProcessSteps; ++step) {
        int32_t length = 0;
        if (!file.ReadInt32(length)) return false;
        if (length < 0 || length >= kPostProcessNameUnits) return false;
        char16_t name[kPostProcessNameUnits] = {};
        file.ReadBytes(name, static_cast<size_t>(length) * sizeof(char16_t));
        settings.postProcessEffect[step] = length > 0 ? FindPostProcessEffect(name) : -1;
        for (float& parameter : settings.postProcessParameters[step]) file.ReadFloat(parameter);
    }
    return !file.IsShort();
}

// Older maps stored 12 x 12 bytes, which fill the start of the 27-column matrix as they stand.
void ReadTeamMatrix(CLevelMap& level, CBinaryReader& file, int32_t version) {
    level.m_teamMatrix = AllTeamsCollide();
    for (int32_t team = 0; team < kTeamMatrixSide; ++team) level.m_teamMatrix[team * kTeamMatrixSide + team] = 0;
    const int32_t side = version < kSmallTeamMatrixVersion ? kSmallTeamMatrixSide : kTeamMatrixSide;
    file.ReadBytes(level.m_teamMatrix.data(), static_cast<size_t>(side * side));
}

}  // namespace

void CNewLevelEditor::LoadMap(std::u16string_view path) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::LoadMap");
    if (path.empty()) return;
    BackgroundColour[0] = 5.0f / 17.0f;
    BackgroundColour[1] = 5.0f / 17.0f;
    BackgroundColour[2] = 1.0f / 3.0f;
    BackgroundColour[3] = 0.0f;
    CDataFile file;
    if (!file.Open(path, DataFileKind::LevelMap)) {
        if (!file.CouldNotRead()) return;
        CallPageHook(*this, &CEditorPage::OnDeactivate);
        CleanUpEditor();
        CreateDefaultLevelMap();
        CallPageHook(*this, &CEditorPage::OnActivate);
        m_severalLevels = 0;
        ResetSelection();
        return;
    }
    CallPageHook(*this, &CEditorPage::OnDeactivate);
    CleanUpEditor();
    const bool followed = ReadMapBody(file.Body(), file.Version());
    PublishCurrentLevel();
    if (!followed) {
        file.Body().LogError(kDamagedMessage);
        return;
    }
    if (!file.CheckTrailer()) return;
    m_severalLevels = GetLevelCount() > 1 ? 1 : 0;
    ResetSelection();
}

// A short read is not damage that ends the read: what the file ran out in is kept as far as it
// was read, and everything after it keeps what it held, for the trailer test to report.
bool CNewLevelEditor::ReadMapBody(CBinaryReader& file, int32_t version) {
    // The model information's records can be followed only by reading them.
    if (!g_pModelInfoManager) return false;
    g_pModelInfoManager->Load(file, version);
    int32_t count = 0;
    file.ReadCount(count, kMinElementRecordBytes);
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        file.NameRecord("map element", static_cast<size_t>(i));
        SPHEREELEMENT& element = m_elements.emplace_back();
        m_elementCount = static_cast<int32_t>(m_elements.size());
        if (!element.Load(file, version) && !file.IsShort()) return false;
    }
    // With nothing left to give the count, one level is still made.
    int32_t levels = 0;
    if (!file.ReadCount(levels, kMinLevelRecordBytes) && file.IsShort()) levels = 1;
    for (int32_t k = 0; k < levels; ++k) {
        file.NameRecord("level", static_cast<size_t>(k));
        const bool followed = ReadLevel(file, version);
        if (file.IsShort()) break;
        if (!followed) return false;
    }
    file.NameRecord("editor camera");
    ReadEditorCamera(file);
    int32_t ignored = 0;
    uint8_t ignoredByte = 0;
    file.ReadInt32(ignored);
    file.ReadByte(ignoredByte);
    file.ReadInt32(m_selectedNode);
    file.ReadInt32(m_selectedMapElement);
    file.ReadInt32(ignored);
    file.ReadInt32(m_uidCounter);
    return true;
}

bool CNewLevelEditor::ReadLevel(CBinaryReader& file, int32_t version) {
    AppendLevel(std::make_unique<CLevelMap>());
    CLevelMap& level = *m_currentLevel;
    if (!level.LoadNodes(file, version) && !file.IsShort()) return false;
    level.LoadSettings(file, version);
    SkipLegacyBlock(file, version);
    if (!ReadWaves(level, file, version) && !file.IsShort()) return false;
    CallPageHook(*this, &CEditorPage::OnActivate);
    ResetSelection();
    if (!ReadPostProcessSteps(level, file) && !file.IsShort()) return false;
    ReadTeamMatrix(level, file, version);
    return !file.IsShort();
}

// The camera looks from the stored eye at the stored target.
void CNewLevelEditor::ReadEditorCamera(CBinaryReader& file) {
    CVector3 eye{0, 0, 0}, target{0, 0, 0};
    file.ReadVector3(eye);
    file.ReadVector3(target);
    if (!g_pGameCamera) return;
    g_pGameCamera->SetPosition(eye);
    g_pGameCamera->SetFollowTarget(target);
    g_pGameCamera->BuildViewMatrix();
}
