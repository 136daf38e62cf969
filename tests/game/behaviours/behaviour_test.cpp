/*
 * Runs small hand-built graphs of instructions through CBehaviourManager and checks what they send
 * on or change in an entity. A test adds instructions by id, links output ports to input ports,
 * calls Run, and then reads the values left on the input links. Instructions of type Nothing end a
 * graph as sinks: whether one was executed tells whether its input arrived. Further tests cover
 * the ranges of variables and the search for a behaviour by its keys.
 */
#include <gtest/gtest.h>

#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "platform/os/crt_random.h"
#include "tests/game/entities/entity_frames.h"

namespace {

// Graphs built by hand: instructions by id, and links from an output port to an input port.
class Graph {
public:
    // The tests finish with the returned reference before they add the next instruction, so they
    // do not depend on the container keeping its elements in place as it grows.
    Instruction& Add(int32_t id, InstructionType type, int32_t subtype = 0, float constant = 0) {
        Instruction& instruction = instance.instructions.emplace_back();
        instruction.id = id;
        instruction.type = static_cast<int32_t>(type);
        instruction.subtype = subtype;
        instruction.constant = constant;
        return instruction;
    }
    // Records the link at both ends: the output holds the target's id and ports, while the input
    // holds its port and receives the value during a run. Both instructions must have been added
    // first, or Find throws.
    void Link(int32_t from, int32_t outputPort, int32_t to, int32_t inputPort) {
        Find(from).outputs.push_back({to, inputPort, outputPort});
        Find(to).inputs.push_back({0, inputPort, 0});
    }
    Instruction& Find(int32_t id) {
        for (Instruction& instruction : instance.instructions) {
            if (instruction.id == id) return instruction;
        }
        throw std::out_of_range("no instruction");
    }
    // What reached an instruction's input port in the last run.
    const InstructionLink& Arrived(int32_t id, int32_t port) {
        // Gives the first link with this port, so where two links share a port the second is not
        // seen.
        for (const InstructionLink& link : Find(id).inputs) {
            if (link.inputPort == port) return link;
        }
        throw std::out_of_range("no link");
    }
    BehaviourInstance instance;
};

class Behaviours : public frames::EntityFrames {
protected:
    void Run() { manager.RunBehaviour(&graph.instance, nullptr, nullptr); }
    // A sink that only counts as run when its one input arrives.
    void Sink(int32_t id) { graph.Add(id, InstructionType::Nothing); }
    bool Ran(int32_t id) { return graph.Find(id).executed != 0; }
    CBehaviourManager manager;
    Graph graph;
};

TEST_F(Behaviours, AValueRunsOnceAllItsInputsHaveArrived) {
    // Subtype 3 sends its constant and subtype 7 the sum of its inputs, so 2 and 5 reach the sink
    // as 7. Had instruction 3 run on its first input alone, the sum would be wrong.
    graph.Add(1, InstructionType::Value, 3, 2.0f);
    graph.Add(2, InstructionType::Value, 3, 5.0f);
    graph.Add(3, InstructionType::Value, 7);
    Sink(4);
    graph.Link(1, 0, 3, 0);
    graph.Link(2, 0, 3, 1);
    graph.Link(3, 0, 4, 0);
    Run();
    EXPECT_TRUE(Ran(4));
    EXPECT_FLOAT_EQ(graph.Arrived(4, 0).value, 7.0f);
}

TEST_F(Behaviours, APortDrivesOnlyItsLastLinkAndTwoLinksToOnePortNeverBothFire) {
    graph.Add(1, InstructionType::Value, 3, 1.0f);
    Sink(2);
    Sink(3);
    // Both links leave port 0 of instruction 1, and the one added later wins, so the order of
    // these two lines decides which sink runs.
    graph.Link(1, 0, 2, 0);
    graph.Link(1, 0, 3, 0);
    graph.Add(4, InstructionType::Value, 3, 1.0f);
    graph.Add(5, InstructionType::Value, 3, 1.0f);
    Sink(6);
    // Instructions 4 and 5 both feed port 0 of instruction 6. Its two input links never both count
    // as arrived, so it keeps waiting.
    graph.Link(4, 0, 6, 0);
    graph.Link(5, 0, 6, 0);
    Run();
    EXPECT_FALSE(Ran(2));
    EXPECT_TRUE(Ran(3));
    EXPECT_FALSE(Ran(6));
}

TEST_F(Behaviours, TheValueOperations) {
    // A comparison sends 1 from the port of its outcome: 0 for equal, 1 for B greater, 2 for A
    // greater. The bit operations work on whole numbers, so 6 and 3 give 2 for and, 5 for xor.
    // Dividing by 0 gives 0.
    struct Case {
        const char* what;
        int32_t subtype;
        float constant, a, b;
        int32_t port;  // where the result leaves
        float expected;
    } cases[] = {
        {"equal", 2, 0, 3, 3, 0, 1},        {"B greater", 2, 0, 2, 5, 1, 1}, {"A greater", 2, 0, 5, 2, 2, 1},
        {"divide by 0", 10, 0, 6, 0, 0, 0}, {"divide", 10, 0, 6, 3, 0, 2},   {"remainder", 15, 0, 7, 4, 0, 3},
        {"and", 17, 0, 6, 3, 0, 2},         {"xor", 19, 0, 6, 3, 0, 5},      {"B above 0", 20, 0, 0, 0.5f, 0, 1},
        {"subtract", 8, 0, 2, 5, 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graph = Graph{};
        graph.Add(1, InstructionType::Value, 3, c.a);
        graph.Add(2, InstructionType::Value, 3, c.b);
        graph.Add(3, InstructionType::Value, c.subtype, c.constant);
        Sink(4);
        graph.Link(1, 0, 3, 0);
        graph.Link(2, 0, 3, 1);
        // Linking the case's own port makes the sink's run a check of the port as well as of the
        // value.
        graph.Link(3, c.port, 4, 0);
        Run();
        ASSERT_TRUE(Ran(4));
        EXPECT_FLOAT_EQ(graph.Arrived(4, 0).value, c.expected);
    }
}

TEST_F(Behaviours, ARandomValueStaysWithinItsRange) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        os::SeedRandom(seed);
        graph = Graph{};
        graph.Add(1, InstructionType::Value, 3, 10.0f);
        // Subtype 5 adds a whole random number below its constant to its input, so 10 with a
        // constant of 4 gives 10 to 13 and not 14.
        graph.Add(2, InstructionType::Value, 5, 4.0f);
        Sink(3);
        graph.Link(1, 0, 2, 0);
        graph.Link(2, 0, 3, 0);
        Run();
        const float value = graph.Arrived(3, 0).value;
        EXPECT_TRUE(value == 10 || value == 11 || value == 12 || value == 13) << value;
    }
}

TEST_F(Behaviours, APropertyInstructionChangesByItsTagAndSendsTheValue) {
    auto& npc = Create<probe::NPC>(2).Place(7);
    struct Case {
        const char* what;
        int32_t tagSubtype;  // the value operation that carries A
        float a;
        int32_t expected;
    } cases[] = {{"assign", 21, 40, 40}, {"add", 11, 5, 105}, {"subtract", 12, 5, 95}, {"divide by 0", 14, 0, 100}};
    // Health starts at 100 in each round: assigning 40 gives 40, adding 5 gives 105, subtracting 5
    // gives 95, and dividing by 0 leaves 100. The sink has to receive the health as it is after
    // the change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        npc.health = 100;
        graph = Graph{};
        graph.Add(1, InstructionType::Value, 3, c.a);
        graph.Add(2, InstructionType::Value, c.tagSubtype, c.a);
        Instruction& property = graph.Add(3, InstructionType::Property);
        property.target.entityUID = 7;
        property.target.propertyIndex = 1;  // the probe's "Health"
        Sink(4);
        graph.Link(1, 0, 2, 0);
        graph.Link(2, 0, 3, 0);
        graph.Link(3, 0, 4, 0);
        Run();
        EXPECT_EQ(npc.health, c.expected);
        EXPECT_FLOAT_EQ(graph.Arrived(4, 0).value, static_cast<float>(c.expected));
    }
    // With nothing linked into it, a property instruction has no operation to carry out: it sends
    // the health of 33 and leaves it as it was.
    graph = Graph{};
    Instruction& reader = graph.Add(1, InstructionType::Property);
    reader.target.entityUID = 7;
    reader.target.propertyIndex = 1;
    Sink(2);
    graph.Link(1, 0, 2, 0);
    npc.health = 33;
    Run();
    EXPECT_EQ(npc.health, 33);
    EXPECT_FLOAT_EQ(graph.Arrived(2, 0).value, 33.0f);
}

TEST_F(Behaviours, EnableAndDisableGoByTheirTags) {
    auto& npc = Create<probe::NPC>(2).Place(7);
    for (auto [subtype, enabled] : {std::pair{1, true}, {0, true}}) {
        graph = Graph{};
        // This instruction has no input; its subtype travels on as the tag that Enable goes by.
        // With subtype 1, an NPC that starts disabled ends enabled.
        graph.Add(1, InstructionType::Value, subtype);
        Instruction& enable = graph.Add(2, InstructionType::Enable);
        enable.target.entityUID = 7;
        graph.Link(1, 0, 2, 0);
        npc.SetEnabled(!enabled);
        Run();
        EXPECT_EQ(npc.IsEnabled(), subtype == 1 ? enabled : !enabled);
    }
}

TEST_F(Behaviours, ALinkToAMissingInstructionIsLoggedAndDropped) {
    // The output is added by hand because Link would throw on id 99, which names no instruction.
    graph.Add(1, InstructionType::Value, 3, 1.0f).outputs.push_back({99, 0, 0});
    Run();
    EXPECT_NE(log.find("Error: Unable to find Instruction.\n"), std::string::npos) << log;
}

TEST_F(Behaviours, VariablesKeepToTheirRangesAtEachUpdate) {
    // This reference and the slot's pointer to floatValue are still in use after the second Add,
    // so the list has to keep its variables in place.
    Variable& ranged = variables.Add(1, u"Fuel");
    ranged.slot.dataType = DataType::Float;
    ranged.slot.value = &ranged.floatValue;
    ranged.slot.minimum = 0;
    ranged.slot.maximum = 10;
    ranged.floatValue = 12;
    Variable& open = variables.Add(2, u"Free");
    // A minimum and maximum that are both 0 set no range, so 500 is not pulled down to 0, whereas
    // 12 above is cut to its maximum of 10.
    open.slot.minimum = open.slot.maximum = 0;
    open.intValue = 500;
    EXPECT_TRUE(manager.Update());
    EXPECT_FLOAT_EQ(ranged.floatValue, 10.0f);
    EXPECT_EQ(open.intValue, 500);
}

TEST_F(Behaviours, AMovementStepInstructionRewritesAStepOfTheCurrentState) {
    CEntityManager game{GameEntityKinds()};
    // This test needs the game's own NPC with its movement, so the global points to a local
    // manager for a while. The checks below do not end the test when they fail, so the line that
    // puts the fixture's manager back is still reached.
    g_pEntityManager = &game;
    auto& npc = static_cast<NPC&>(*game.CreateEntity(KindNumber(EntityKind::NPC)));
    npc.SetUID(7);
    npc.Movement().GetState(1).steps[2].type = AITypeCode(AIType::Chase);
    // Step 0 of the starting state changes to state 1, so the Update below makes state 1 the
    // current one, whose steps the instruction then rewrites.
    npc.Movement().GetStep(0).type = AITypeCode(AIType::ChangeState);
    npc.Movement().GetStep(0).target = 1;
    npc.Movement().Update();
    struct Case {
        float step;
        bool weighted;
        int32_t changedStep;
    } cases[] = {{2, true, 2}, {3, false, 3}, {4, true, -1}, {-1, true, -1}};
    // Step 2 gets the new type and a weighting of 0.25. Step 3 has no weighting linked and keeps
    // 1. Steps 4 and -1 lie outside the state, so nothing changes, which a changedStep of -1
    // stands for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Clears what the previous round wrote, so a changed step can come from this run alone.
        for (MovementStep& step : npc.Movement().GetState(1).steps) step = MovementStep{};
        graph = Graph{};
        graph.Add(1, InstructionType::SendParameter).target.entityUID = 7;
        graph.Add(2, InstructionType::Value, 3, c.step);
        Instruction& rewrite = graph.Add(4, InstructionType::MovementStep);
        rewrite.parameter = AITypeCode(AIType::MoveZ);
        // Port 0 takes the entity, port 1 the step number and port 2 the weighting. Port 2 may
        // stay unlinked, and the instruction still runs.
        graph.Link(1, 0, 4, 0);
        graph.Link(2, 0, 4, 1);
        if (c.weighted) {
            graph.Add(3, InstructionType::Value, 3, 0.25f);
            graph.Link(3, 0, 4, 2);
        }
        Run();
        for (int32_t i = 0; i < kStepsPerState; ++i) {
            const MovementStep& step = npc.Movement().GetState(1).steps[i];
            EXPECT_EQ(step.type, i == c.changedStep ? AITypeCode(AIType::MoveZ) : 0) << i;
            EXPECT_EQ(step.weighting, i == c.changedStep && c.weighted ? 0.25f : 1.0f) << i;
        }
        // State 0 is no longer the current state, so its step 2 or 3 must not have received the
        // type meant for state 1.
        EXPECT_EQ(npc.Movement().GetState(0).steps[c.step == 2 ? 2 : 3].type, 0);
    }
    // The entities are destroyed while the global still points to the manager that created them.
    game.DestroyAll();
    g_pEntityManager = &entities;
}

TEST_F(Behaviours, FindsAnInstanceByItsThreeKeys) {
    BehaviourInstance& first = manager.Behaviours().emplace_back();
    first.ownerKind = 3;
    first.ownerUID = 7;
    first.slot = 1;
    EXPECT_EQ(manager.FindBehaviour(3, 7, 1), &first);
    // Owner kind and UID match here; a different slot is enough for nothing to be found.
    EXPECT_EQ(manager.FindBehaviour(3, 7, 2), nullptr);
}

}  // namespace
