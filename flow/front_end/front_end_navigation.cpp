/*
 * Turns the players' sticks and first button into moves of the selection and fire flags.
 * BuildSelectables has to run for a page first, because it fills the list and the starting
 * selections that Navigate works from. ReadPlayerInput then compares each player's controls with
 * the previous ones, and m_directionLatch makes one push or press act once until the stick is back
 * near its centre. The results stay in m_selection, m_selectionActive and m_fire, which Fires and
 * GetElementLook read.
 */
#include <algorithm>
#include <cmath>

#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/front_end/front_end_game.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/player.h"

namespace {

constexpr float kAxisPushed = 0.5f;
constexpr float kFirePressed = 0.2f;
// Elements in a line differ by less than this much of the screen across the move.
constexpr float kLineWidth = 20.0f;

bool Playing() { return g_pGameState && g_pGameState->GetMode() == ModeNumber(GameMode::Play); }

bool UsableBy(const FrontEndElement& element, int32_t playerNumber) {
    return element.playerFilter == 0 || element.playerFilter == playerNumber;
}

// The active, enabled player in the slot, or null.
Player* MenuPlayer(CEntity* entity) {
    // The kind test is what makes the cast below valid.
    if (!entity || entity->GetKind() != KindNumber(EntityKind::Player)) return nullptr;
    if (!entity->IsActive() || !entity->IsEnabled()) return nullptr;
    return static_cast<Player*>(entity);
}

template <typename Visit>
void ForEachMenuPlayer(Visit visit) {
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        Player* player = MenuPlayer(g_pEntityManager->GetEntity(slot));
        const int32_t n = player ? player->GetPlayerNumber() : 0;
        // Player numbers start at 1 and index arrays of four as n - 1, so a player with any other
        // number is left out.
        if (n >= 1 && n <= kFrontEndPlayers) visit(n, *player);
    }
}

// True only in the step that crosses the threshold: with 0.5, going from 0.4 to 0.6 counts, but
// 0.6 to 0.7 does not.
bool ReachedUp(float now, float before, float threshold) { return now >= threshold && before < threshold; }
bool ReachedDown(float now, float before, float threshold) { return now <= -threshold && before > -threshold; }

}  // namespace

bool CFrontEnd::IsInteractive() const {
    if (EditorModeFlag) return true;
    if (Playing()) return false;
    const FrontEndPage& page = m_pages[m_currentPage];
    return std::any_of(page.elements, page.elements + page.elementCount,
                       [](const FrontEndElement& element) { return element.action > 0; });
}

void CFrontEnd::BuildSelectables() {
    if (EditorModeFlag || Playing()) return;
    m_selectables.clear();
    std::fill(std::begin(m_selection), std::end(m_selection), nullptr);
    std::fill(std::begin(m_selectionActive), std::end(m_selectionActive), false);
    std::fill(std::begin(m_fire), std::end(m_fire), false);
    FrontEndPage& page = m_pages[m_currentPage];
    for (int32_t i = 0; i < page.elementCount; ++i) {
        FrontEndElement& element = page.elements[i];
        if (element.action <= 0) continue;
        m_selectables.push_back(&element);
        for (int32_t k = 0; k < kFrontEndPlayers; ++k) {
            // Until the loop ends the active flag means that the player already has a selection,
            // so each player gets the first usable element in page order.
            if (m_selectionActive[k] || !UsableBy(element, k + 1)) continue;
            m_selectionActive[k] = true;
            m_selection[k] = &element;
        }
    }
    bool present[kFrontEndPlayers] = {};
    ForEachMenuPlayer([&](int32_t n, Player&) { present[n - 1] = true; });
    // An absent player's flag is cleared, but the selection itself remains.
    for (int32_t k = 0; k < kFrontEndPlayers; ++k) m_selectionActive[k] = m_selectionActive[k] && present[k];
}

void CFrontEnd::ReadPlayerInput() {
    std::fill(std::begin(m_fire), std::end(m_fire), false);
    m_playersSeen = 0;
    // No controls are read while a name is typed. The fire flags are cleared above this line, so
    // an earlier press does not stay set.
    if (g_pFrontEndGame && g_pFrontEndGame->GetNameEntryIndex() >= 0) return;
    ForEachMenuPlayer([this](int32_t n, Player& player) { ReadPlayer(n, player); });
}

void CFrontEnd::ReadPlayer(int32_t n, Player& player) {
    player.ReadInput();
    const ControlState& now = player.Controls();
    const ControlState& before = player.PreviousControls();
    const float x = now.sticks[0], y = now.sticks[1];
    if (ReachedUp(y, before.sticks[1], kAxisPushed)) Step(n, 0);
    if (ReachedDown(y, before.sticks[1], kAxisPushed)) Step(n, 1);
    if (ReachedDown(x, before.sticks[0], kAxisPushed)) Step(n, 2);
    if (ReachedUp(x, before.sticks[0], kAxisPushed)) Step(n, 3);
    if (ReachedUp(now.buttons[0], before.buttons[0], kFirePressed)) {
        // The stick is handled first, so a push in the same step has already closed the latch and
        // the press does not fire.
        if (!m_directionLatch[n - 1]) m_fire[n - 1] = true;
        m_directionLatch[n - 1] = true;
    } else if (std::fabs(x) < kAxisPushed && std::fabs(y) < kAxisPushed) {
        m_directionLatch[n - 1] = false;
    }
    player.KeepMenuControls();
    ++m_playersSeen;
}

void CFrontEnd::Step(int32_t n, int32_t direction) {
    if (!m_directionLatch[n - 1]) m_selection[n - 1] = Navigate(n - 1, direction);
    m_directionLatch[n - 1] = true;
}

FrontEndElement* CFrontEnd::Navigate(int32_t k, int32_t direction) const {
    if (k < 0 || k >= kFrontEndPlayers) return nullptr;
    FrontEndElement* from = m_selection[k];
    if (!from || !m_selectionActive[k]) return from;
    const CVector3& a = from->position;
    // Starting from the current element means the selection stays put when nothing lies in that
    // direction.
    FrontEndElement* nearest = from;
    float nearestDistance = INFINITY;
    for (FrontEndElement* candidate : m_selectables) {
        if (candidate == from || !UsableBy(*candidate, k + 1)) continue;
        const CVector3& b = candidate->position;
        const bool vertical = direction == 0 || direction == 1;
        const float along = vertical ? b.y - a.y : b.x - a.x;
        const float across = vertical ? b.x - a.x : b.y - a.y;
        // Positions grow to the right and downwards, so up and left look for smaller values.
        const bool ahead = (direction == 0 || direction == 2) ? along < 0 : along > 0;
        // From (50, 40) going up, (75, 35) is dropped because it is 25 off the line. Of (55, 30)
        // and (50, 20) the first wins, at a distance of about 11.2 against 20.
        if (!ahead || std::fabs(across) >= kLineWidth) continue;
        const float distance =
            std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        // At equal distances the element that comes first on the page is kept.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}
