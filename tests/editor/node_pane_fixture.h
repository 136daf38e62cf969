#pragma once
// The level nodes' panes hosted with the definitions their rows name: an NPC definition, two
// weapons (one on an entity template firing a bullet that steers at a chosen target, one on
// none firing a bullet that does not), a model description with two tag points and an entity
// template; and the ways a test finds the rows of a pane by their labels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/model_info/model_info.h"
#include "game/definitions/entity_library.h"
#include "tests/editor/pane_host.h"
#include "tests/support/entity_file_writer.h"

namespace zovk::test {

constexpr int32_t kTargetingWeapon = 70;
constexpr int32_t kPlainWeapon = 71;
constexpr int32_t kTargetingBullet = 501;
constexpr int32_t kPlainBullet = 502;
constexpr int32_t kLibraryTemplate = 3;

class NodePaneHost : public PaneHost {
protected:
    void SetUp() override {
        PaneHost::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        tagged.m_tagPointCount = 2;
        std::copy_n(u"Gun", 4, tagged.m_tagPoints[0].m_name);
        std::copy_n(u"Nose", 5, tagged.m_tagPoints[1].m_name);
        testsupport::EntityFileFields entities;
        for (int32_t id = 0; id <= kLibraryTemplate; ++id) {
            testsupport::EntityTemplateFields entity;
            entity.id = id;
            entity.name = id == kLibraryTemplate ? u"Cruiser" : u"Saucer";
            entities.templates.push_back(entity);
        }
        project.WriteProjectFile("zve", testsupport::EntityFile(entities));
        ASSERT_GT(library.Load(project.ProjectFile(u"zve")), 0);
    }

    // One level of these nodes, then the weapons above in place of the fixtures' one.
    void LoadNodes(const std::vector<testsupport::NodeRecordFields>& nodes) {
        Load(nodes);
        testsupport::DefinitionsFileFields file = levelnodes::Definitions();
        file.weapons = {Weapon(kTargetingWeapon, u"Lance", 9, kTargetingBullet),
                        Weapon(kPlainWeapon, u"Pea", 0, kPlainBullet)};
        file.bullets = {Bullet(kTargetingBullet, 4), Bullet(kPlainBullet, 3)};
        project.WriteProjectFile("zvd", testsupport::DefinitionsFile(file));
        definitions.Reset(project.ProjectFile(u"zvd"));
    }

    std::vector<testsupport::ControlFacts> NodeControls() { return testsupport::ControlsOf(Windows().NodePaneWindow); }

    CModelInfo tagged{0};

private:
    static testsupport::BinaryWriter Weapon(int32_t uid, const char16_t* name, int32_t templateId, int32_t bullet) {
        testsupport::WeaponDefFields weapon;
        weapon.base.uid = uid;
        weapon.name = name;
        weapon.templateId = templateId;
        weapon.bulletId = bullet;
        return testsupport::WeaponDefRecord(weapon, levelnodes::kDefinitionsVersion);
    }
    static testsupport::BinaryWriter Bullet(int32_t uid, int32_t homing) {
        testsupport::BulletRecordFields bullet;
        bullet.homingType = homing;
        testsupport::EntityRecordFields entity;
        entity.uid = uid;
        return testsupport::BulletRecord(levelnodes::kDefinitionsVersion, bullet, entity);
    }
};

// The controls of a window between the first label of that text and the next label of the
// other text (the end when none): the rows of one run.
inline std::vector<testsupport::ControlFacts> Between(const std::vector<testsupport::ControlFacts>& controls,
                                                      std::u16string_view from, std::u16string_view to) {
    std::vector<testsupport::ControlFacts> run;
    bool inside = false;
    for (const testsupport::ControlFacts& control : controls) {
        const bool label = control.kind == ControlKind::StaticText;
        if (label && control.caption == from && !inside) inside = true;
        else if (label && control.caption == to && inside) break;
        if (inside) run.push_back(control);
    }
    return run;
}

// The first control of the kind with that caption, none when there is none.
inline std::optional<testsupport::ControlFacts> Find(const std::vector<testsupport::ControlFacts>& controls,
                                                     ControlKind kind, std::u16string_view caption) {
    for (const testsupport::ControlFacts& control : controls) {
        if (control.kind == kind && control.caption == caption) return control;
    }
    return std::nullopt;
}

inline int Count(const std::vector<testsupport::ControlFacts>& controls, ControlKind kind, std::u16string_view caption) {
    int count = 0;
    for (const testsupport::ControlFacts& control : controls) count += control.kind == kind && control.caption == caption;
    return count;
}

}  // namespace zovk::test
