/*
 * Lets tests place capsules on the machine and see what a catch leaves behind. The setup builds
 * the ball world first and then reads the capsule settings, and the teardown goes the opposite way
 * round. The helpers walk the game's global lists directly, so they also see capsules and messages
 * that the tested code added itself.
 */
#pragma once
// The ball world with the game's capsules and messages emptied before and after each test.
#include "ball_fixture.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/floating_messages.h"

class BonusWorldTest : public BallWorldTest {
public:
    void SetUp() override {
        BallWorldTest::SetUp();
        g_bonusManager.ReadConfig();
        g_bonusManager.Clear();
        g_messages.Clear();
    }
    void TearDown() override {
        g_bonusManager.Clear();
        g_messages.Clear();
        BallWorldTest::TearDown();
    }

    static int CapsuleCount() {
        int n = 0;
        for (ListNode<BonusCapsule>* node = g_bonusManager.capsules->head; node != nullptr;
             node = node->next) {
            ++n;
        }
        return n;
    }
    // Index 0 is the head of the list; an index past the end gives null.
    static BonusCapsule* CapsuleAt(int index) {
        ListNode<BonusCapsule>* node = g_bonusManager.capsules->head;
        for (; node != nullptr && index > 0; --index) {
            node = node->next;
        }
        return node != nullptr ? node->value : nullptr;
    }
    static int MessageCount() {
        int n = 0;
        for (ListNode<FloatingMessage>* node = g_messages.messages->head; node != nullptr;
             node = node->next) {
            ++n;
        }
        return n;
    }
    // A capsule of `kind` standing on the machine.
    static BonusCapsule& CapsuleOnMachine(int kind) {
        g_bonusManager.AddCapsule(nullptr, g_machine.position.x, g_machine.position.y, 0.0f,
                                  static_cast<std::uint8_t>(kind), false);
        // The new capsule is read back as the last node, so this relies on AddCapsule appending at
        // the tail.
        return *CapsuleAt(CapsuleCount() - 1);
    }
    // A ball in play, far above the machine.
    static Ball& BallInPlay() {
        return AddMovingBall(gfx::Vec3(0.0f, 40.0f, 0.0f), gfx::Vec3(0.3f, 1.0f, 0.0f));
    }
};
