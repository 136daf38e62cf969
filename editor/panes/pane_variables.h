/*
 * Gathers the panes' records into one struct that can be cleared with one call. The records are
 * held by value, so their full types are needed here and forward declarations would not do. A
 * control added to an existing pane needs no change here, but a new pane needs three: its include,
 * its member and its line in ForgetAll.
 */
#pragma once
// Every pane variable of the editors: one record a pane, each declared in its pane's own header,
// so a pane adds the controls it keeps without touching this file.
#include "editor/panes/action_pane.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/background_pane.h"
#include "editor/panes/camera_shot_pane.h"
#include "editor/panes/checkpoint_pane.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/effects_pane.h"
#include "editor/panes/formation_pane.h"
#include "editor/panes/light_pane.h"
#include "editor/panes/line_pane.h"
#include "editor/panes/material_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/npc_generator_pane.h"
#include "editor/panes/npc_pane.h"
#include "editor/panes/object_pane.h"
#include "editor/panes/particle_pane.h"
#include "editor/panes/physics_pane.h"
#include "editor/panes/player_pane.h"
#include "editor/panes/position_pane.h"
#include "editor/panes/scenery_pane.h"
#include "editor/panes/shader_windows_pane.h"
#include "editor/panes/sound_pane.h"
#include "editor/panes/spline_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/tag_pane.h"
#include "editor/panes/timer_pane.h"
#include "editor/panes/trigger_pane.h"

// ForgetAll works on the members of this one object, so a copy taken earlier keeps its old
// pointers.
struct PaneVariables {
    // Every record forgotten; the controls themselves belong to the toolkit.
    void ForgetAll() {
        // Each member is reset by its own Forget, so the list has to match the members below. A
        // record left out would go on pointing at controls of a pane since rebuilt.
        action.Forget();
        aiRows.Forget();
        background.Forget();
        cameraShot.Forget();
        checkpoint.Forget();
        collision.Forget();
        effects.Forget();
        formation.Forget();
        light.Forget();
        line.Forget();
        material.Forget();
        model.Forget();
        npcGenerator.Forget();
        npc.Forget();
        object.Forget();
        particle.Forget();
        physics.Forget();
        player.Forget();
        position.Forget();
        scenery.Forget();
        shaderWindows.Forget();
        sound.Forget();
        spline.Forget();
        sprite.Forget();
        tag.Forget();
        timer.Forget();
        trigger.Forget();
    }

    ActionPaneVariables action;
    AIRowsPaneVariables aiRows;
    BackgroundPaneVariables background;
    CameraShotPaneVariables cameraShot;
    CheckpointPaneVariables checkpoint;
    CollisionPaneVariables collision;
    EffectsPaneVariables effects;
    FormationPaneVariables formation;
    LightPaneVariables light;
    LinePaneVariables line;
    MaterialPaneVariables material;
    ModelPaneVariables model;
    NPCGeneratorPaneVariables npcGenerator;
    NPCPaneVariables npc;
    ObjectPaneVariables object;
    ParticlePaneVariables particle;
    // Its fields have null initialisers, so this record starts out empty even when PaneVariables
    // is declared without braces. Destroying it deletes no control.
    PhysicsPaneVariables physics;
    PlayerPaneVariables player;
    PositionPaneVariables position;
    SceneryPaneVariables scenery;
    ShaderWindowsPaneVariables shaderWindows;
    SoundPaneVariables sound;
    SplinePaneVariables spline;
    SpritePaneVariables sprite;
    TagPaneVariables tag;
    TimerPaneVariables timer;
    TriggerPaneVariables trigger;
};
