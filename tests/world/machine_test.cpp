/*
 * Drives the global machine with faked mouse and keyboard input and checks its steering, width,
 * weapons, tilting and blast. Input takes two stages: a test moves or presses a faked device and
 * polls g_input, and then Update acts on what was polled. Where input is not the point, tests
 * write the machine's fields directly, for example to give it a full charge or to start a tilt.
 * Update runs with a step of 0.02 throughout, and the expected key distances are worked out from
 * that.
 */
#include "ball_fixture.h"
#include "platform/input/key_codes.h"

namespace {

using MachineTest = BallWorldTest;

TEST_F(MachineTest, WidthStepsStopOneStepPastTheLimits) {
    struct Case {
        bool wider;
        float half_widths[4];
    };
    // From a half width of 15 each step adds or takes 2. Wider gives 17, 19, 21 and then stays at
    // 21; narrower gives 13, 11, 9 and stays at 9.
    const Case cases[] = {{true, {17, 19, 21, 21}}, {false, {13, 11, 9, 9}}};
    for (const Case& c : cases) {
        ResetMachine();
        for (float expected : c.half_widths) {
            g_machine.StepWidth(c.wider);
            g_machine.AnimateWidth(0.02f);
            EXPECT_FLOAT_EQ(g_machine.half_width, expected) << (c.wider ? "wider" : "narrower");
            // The pad is scaled against the normal half width of 15, so the widest machine, 21,
            // has a scale of 1.4.
            EXPECT_FLOAT_EQ(g_machine.pad_scale, expected / 15.0f);
        }
    }
}

TEST_F(MachineTest, ReleaseTwiceThenTheDestructorFreesEverythingOnce) {
    // A local machine, so that its destructor runs at the end of the test, after both calls of
    // Release.
    Machine machine;
    machine.emitter.Add(nullptr, {0, 0, 0}, 0xFFFFFFFFu, kExplosionBurst, 0);
    machine.Release();
    machine.Release();
    EXPECT_EQ(machine.shots, nullptr);
    EXPECT_EQ(machine.emitter.count, 0);
    // ClearShots must cope with the null shots that Release left.
    machine.ClearShots();
}

TEST_F(MachineTest, ControlSlidersSetSpeedAndMouseFactor) {
    struct Case {
        int key;
        int mouse;
        float key_speed;
        float mouse_factor;
    };
    // The key slider maps 0..100 to 100..300, so 50 gives 100 + 50 x 2 = 200. The mouse slider
    // maps to 0.2..1.0, so 37 gives 0.2 + 0.8 x 0.37 = 0.496.
    const Case cases[] = {{0, 0, 100, 0.2f}, {100, 100, 300, 1.0f}, {50, 37, 200, 0.496f}};
    for (const Case& c : cases) {
        g_machine.ApplyControlSettings(c.key, c.mouse);
        EXPECT_FLOAT_EQ(g_machine.key_speed, c.key_speed);
        EXPECT_FLOAT_EQ(g_machine.mouse_factor, c.mouse_factor);
    }
}

TEST_F(MachineTest, RocketsIniValuesThatWouldDivideByZeroKeepTheirDefaults) {
    // Sizes in the file are ten times the stored ones: a height of 20 becomes 2 and a max_width of
    // 300 becomes 30. The two zeros are refused, which leaves 15 and 2 in place.
    WriteIni("rockets.ini", "[config]\nheight = 20\nbase_width = 0\ndelta_width = 0\nmax_width = 300\n");
    g_machine.ReadConfig();
    EXPECT_FLOAT_EQ(g_machine.half_height, 2.0f);
    EXPECT_FLOAT_EQ(g_machine.base_half_width, 15.0f);
    EXPECT_FLOAT_EQ(g_machine.width_step, 2.0f);
    EXPECT_FLOAT_EQ(g_machine.max_half_width, 30.0f);
    EXPECT_FLOAT_EQ(g_machine.delta_time, 10.0f) << "a missing key keeps its default";
    // The step kept from the defaults is the one in use: 15 + 2 = 17.
    g_machine.StepWidth(true);
    g_machine.AnimateWidth(0.02f);
    EXPECT_FLOAT_EQ(g_machine.half_width, 17.0f);
}

TEST_F(MachineTest, MouseMovementOfAPassSteersEveryStepOfIt) {
    mouse->Move(10, 0);
    g_input.PollMouse();
    const float x = g_machine.position.x;
    for (int step = 0; step < 3; ++step) {
        g_machine.Update(0.02f);
    }
    // One poll serves three steps, and each applies the full 10 counts instead of sharing or using
    // them up, so the machine moves by 30 times the mouse factor.
    EXPECT_FLOAT_EQ(g_machine.position.x, x + 3 * 10 * g_machine.mouse_factor);
    EXPECT_LT(g_machine.steer_tilt, 0.0f);
}

TEST_F(MachineTest, TheRightButtonLooksInsteadOfSteeringButTheKeysStillSteer) {
    mouse->Press(1);
    mouse->Move(10, 0);
    keyboard->Press(DIK_LEFT);
    g_input.PollMouse();
    g_input.PollKeyboard();
    const float x = g_machine.position.x;
    g_machine.Update(0.02f);
    // Only the key's share is left: had the mouse steered too, its 10 counts to the right would
    // show in the position.
    EXPECT_FLOAT_EQ(g_machine.position.x, x - 0.02f * g_machine.key_speed);
    EXPECT_FLOAT_EQ(g_machine.move_x, -0.02f * g_machine.key_speed);
}

TEST_F(MachineTest, TheMachineStaysInsideTheFrame) {
    keyboard->Press(DIK_RIGHT);
    g_input.PollKeyboard();
    for (int step = 0; step < 200; ++step) {
        g_machine.Update(0.02f);
    }
    EXPECT_FLOAT_EQ(g_machine.position.x, g_playfieldFrame.half_width - g_machine.half_width);
    // move_x holds the distance really moved, not the one asked for, so it is 0 at the wall
    // although the key is still down.
    EXPECT_FLOAT_EQ(g_machine.move_x, 0.0f);
}

TEST_F(MachineTest, NothingSteersDuringTheCameraIntro) {
    g_currentGame.camera_intro = 2;
    keyboard->Press(DIK_RIGHT);
    g_input.PollKeyboard();
    const float x = g_machine.position.x;
    g_machine.Update(0.02f);
    EXPECT_FLOAT_EQ(g_machine.position.x, x);
}

TEST_F(MachineTest, OneClickFiresTheChargedShotAndLaunchesHeldBalls) {
    g_machine.charge_pieces = 3;
    g_machine.weapon = WeaponKind::MissileLauncher;
    g_machine.ammo = 5;
    g_ballManager.AddBall({-0.05f, 1, 0}, {g_machine.position.x, g_machine.position.y + 4.2f, 0}, true);
    mouse->Press(0);
    g_input.PollMouse();
    g_machine.Update(0.02f);
    EXPECT_EQ(g_machine.charge_pieces, 0);
    // Firing uses up all three pieces and gives the shot 12 bounces.
    EXPECT_EQ(g_machine.charge_bounces, 12);
    EXPECT_EQ(g_machine.ammo, 5) << "a full charge blocks the weapon";
    EXPECT_FALSE(g_ballManager.balls.head->value->held);
    // The button still held is no new press.
    g_machine.charge_pieces = 3;
    g_machine.Update(0.02f);
    // The charge was refilled without letting go of the button, so a drop to 0 here would mean a
    // second shot from the same press.
    EXPECT_EQ(g_machine.charge_pieces, 3);
}

TEST_F(MachineTest, TheLastMissileLeavesTheMachineWithoutAWeapon) {
    g_machine.weapon = WeaponKind::MissileLauncher;
    g_machine.ammo = 1;
    keyboard->Press(DIK_SPACE);
    g_input.PollKeyboard();
    g_machine.Update(0.02f);
    EXPECT_EQ(g_machine.ammo, 0);
    // The launcher is taken away in the same Update that fires its last missile.
    EXPECT_EQ(g_machine.weapon, WeaponKind::None);
    EXPECT_EQ(g_machine.emitter.count, 1) << "the launcher's flame";
}

TEST_F(MachineTest, TheIonCannonKeepsItsAmmunitionWithoutATarget) {
    g_machine.weapon = WeaponKind::IonCannon;
    g_machine.ammo = 3;
    // 1000 means no block above. It is written by hand because this test draws nothing, and the
    // click must then cost no ammunition.
    g_machine.ion_target_height = 1000.0f;
    mouse->Press(0);
    g_input.PollMouse();
    g_machine.Update(0.02f);
    EXPECT_EQ(g_machine.ammo, 3);
}

TEST_F(MachineTest, TheBlastClearsTheNearestLayersUntilEightyAreCounted) {
    struct Case {
        int layer_0;
        int layer_1;
        int counted;
    };
    // 30 + 60 stop after layer 1; 10 + 10 go on to layer 7, and one block in each of layers 2..8.
    const Case cases[] = {{30, 60, 90}, {10, 10, 26}};
    // 30 + 60 = 90 passes eighty, so the blast ends there. 10 + 10 never reaches it, so the blast
    // runs to its last layer, 7, and counts six single blocks more: 26.
    for (const Case& c : cases) {
        g_playField.Clear();
        for (int i = 0; i < c.layer_0; ++i) {
            AddCellBlock(i % 10, i / 10, 0);
        }
        for (int i = 0; i < c.layer_1; ++i) {
            AddCellBlock(i % 10, i / 10, 1);
        }
        for (int layer = 2; layer <= 8; ++layer) {
            AddCellBlock(0, 0, layer);
        }
        EXPECT_EQ(BlastNearestLayers(), c.counted);
        // Blocks are appended to the list, so its tail is the one added last, in layer 8. Its hits
        // still at 1 shows that the blast passed it by.
        const Block& deepest = *[] {
            ListNode<Block>* node = g_playField.blocks.head;
            while (node->next != nullptr) {
                node = node->next;
            }
            return node->value;
        }();
        EXPECT_EQ(deepest.hits, 1) << "layer 8 is never reached";
    }
}

TEST_F(MachineTest, ABallAtAnEndTiltsItThenDipsTheMachine) {
    // A direction of -1 starts the movement. The end then swings out and back without further
    // input, and the direction returns to 0 when it is done.
    g_machine.right_tilt_direction = -1;
    for (int step = 0; step < 100; ++step) {
        g_machine.Update(0.02f);
    }
    EXPECT_FLOAT_EQ(g_machine.right_tilt, 0.0f) << "the end comes back";
    EXPECT_EQ(g_machine.right_tilt_direction, 0);
    g_machine.dip_direction = -1;
    g_machine.Update(0.02f);
    EXPECT_LT(g_machine.dip_offset, 0.0f);
    for (int step = 0; step < 100; ++step) {
        g_machine.Update(0.02f);
    }
    EXPECT_FLOAT_EQ(g_machine.dip_offset, 0.0f);
}

}  // namespace
